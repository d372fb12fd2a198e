#pragma once
// Sprites drawn before the renderer asks for them. At start-up the first screen's art is drawn
// on helpers while the window is still opening (app/window_start.cpp); the renderer's texture
// cache takes these drawings for its first frame instead of drawing them again. Drawings at
// another density than the renderer chose are not used.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/render/art/sprite_library.h"

namespace zh::art {

class DrawnAhead {
public:
    // Starts drawing `sprites` at `density` pixels per design unit (see drawSprite), several at
    // once, the largest first; then those of `later` (pictures that may be shown at once) that
    // are not among them, in the same way.
    DrawnAhead(std::vector<const SpriteDef*> sprites, float density, std::vector<const SpriteDef*> later = {});
    ~DrawnAhead();  // lets the helpers finish the drawing each has under way
    DrawnAhead(const DrawnAhead&) = delete;
    DrawnAhead& operator=(const DrawnAhead&) = delete;

    float density() const { return density_; }
    // The drawing of `sprite` if it is one of them, each handed out once: waits for one under
    // way, and draws one no helper has started on the asking thread.
    std::optional<SpriteImage> take(const SpriteDef& sprite);
    // No drawing is started any more, so what is not needed costs no more time; take() still
    // hands out those done and draws the others itself.
    void stop();

private:
    enum class State { waiting, drawing, done, taken };
    struct Drawing {
        const SpriteDef* sprite;
        SpriteImage image;
        State state = State::waiting;
    };
    void help();  // a helper's loop
    void drawAt(std::size_t i, std::unique_lock<std::mutex>& lock);  // state drawing, lock held on entry and exit

    float density_;
    std::vector<Drawing> drawings_;  // the list is fixed once the helpers run; states under mutex_
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<std::thread> helpers_;  // last: they start once everything above exists
};

}  // namespace zh::art
