/*
 * Draws sprites on helper threads and hands each image over once. The constructor fixes the list
 * before the helpers start; they and take() then claim entries under one mutex by moving them from
 * waiting to drawing. The drawing itself runs unlocked, so several proceed together.
 */
#include "platform/render/art/drawn_ahead.h"

#include <algorithm>

namespace zh::art {

namespace {
// Each sprite once, none of `drawn`, the largest first: the slowest drawing starts at once
// instead of last.
std::vector<const SpriteDef*> inOrder(std::vector<const SpriteDef*> sprites, const std::vector<const SpriteDef*>& drawn) {
    std::erase(sprites, nullptr);
    // Sorting by address puts duplicates side by side for unique. `drawn` must be sorted by
    // address too, for the binary search.
    std::sort(sprites.begin(), sprites.end());
    sprites.erase(std::unique(sprites.begin(), sprites.end()), sprites.end());
    std::erase_if(sprites, [&](const SpriteDef* s) { return std::binary_search(drawn.begin(), drawn.end(), s); });
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteDef* a, const SpriteDef* b) {
        return a->designWidth * a->designHeight > b->designWidth * b->designHeight;
    });
    return sprites;
}
}  // namespace

DrawnAhead::DrawnAhead(std::vector<const SpriteDef*> sprites, float density, std::vector<const SpriteDef*> later)
    : density_(density) {
    std::vector<const SpriteDef*> first = inOrder(std::move(sprites), {});
    for (const SpriteDef* s : first) drawings_.push_back({s, {}});
    // inOrder left the list sorted by size, so the address order is restored for the next call's
    // search.
    std::sort(first.begin(), first.end());
    for (const SpriteDef* s : inOrder(std::move(later), first)) drawings_.push_back({s, {}});
    // hardware_concurrency() may return 0, hence at least one helper.
    unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 8);
    for (unsigned i = 0; i < helpers && i < drawings_.size(); ++i) helpers_.emplace_back([this] { help(); });
}

DrawnAhead::~DrawnAhead() {
    stop();
    for (std::thread& helper : helpers_) helper.join();
}

void DrawnAhead::stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
}

// Marking the entry before unlocking keeps other threads from drawing it again.
void DrawnAhead::drawAt(std::size_t i, std::unique_lock<std::mutex>& lock) {
    drawings_[i].state = State::drawing;
    lock.unlock();
    SpriteImage image = drawSprite(*drawings_[i].sprite, density_);
    lock.lock();
    drawings_[i].image = std::move(image);
    drawings_[i].state = State::done;
    // Waiters for different sprites share this condition, so all must wake and check their own
    // entry.
    done_.notify_all();
}

void DrawnAhead::help() {
    std::unique_lock lock(mutex_);
    for (std::size_t i = 0; i < drawings_.size() && !stopping_; ++i)
        if (drawings_[i].state == State::waiting) drawAt(i, lock);
}

std::optional<SpriteImage> DrawnAhead::take(const SpriteDef& sprite) {
    std::unique_lock lock(mutex_);
    // Sprites match by address, not by name.
    auto at = std::find_if(drawings_.begin(), drawings_.end(), [&](const Drawing& d) { return d.sprite == &sprite; });
    if (at == drawings_.end()) return std::nullopt;
    std::size_t i = static_cast<std::size_t>(at - drawings_.begin());
    if (drawings_[i].state == State::waiting) drawAt(i, lock);
    done_.wait(lock, [&] { return drawings_[i].state != State::drawing; });
    // An entry already taken, even by another thread during the wait, gives nothing.
    if (drawings_[i].state != State::done) return std::nullopt;
    drawings_[i].state = State::taken;
    return std::move(drawings_[i].image);
}

}  // namespace zh::art
