#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/content/fields.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"

namespace zh {

Rect screenRectOf(const Transform& transform, const Rect& local) {
    Affine m = transform.localToWorld();
    Vec2 corners[] = {m.apply(local.min), m.apply(local.max), m.apply({local.min.x, local.max.y}),
                      m.apply({local.max.x, local.min.y})};
    Rect r{corners[0], corners[0]};
    for (Vec2 c : corners) {
        r.min = {std::min(r.min.x, c.x), std::min(r.min.y, c.y)};
        r.max = {std::max(r.max.x, c.x), std::max(r.max.y, c.y)};
    }
    return r;
}

RectTransform::~RectTransform() {
    if (ui_) ui_->remove(*this);
}

void RectTransform::onAdded() {
    ui_ = &engine().ui();
    ui_->add(*this);
}

void RectTransform::onActiveChanged(bool) {
    if (ui_) ui_->markLayoutDue();
}

RectTransform::Laid RectTransform::current() const {
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, transform().localPosition(), transform().parent()};
}

namespace {
// The numbers of a layout's record, in one row.
template <class Laid>
std::array<float, 13> numbersOf(const Laid& l) {
    return {l.anchorMin.x, l.anchorMin.y, l.anchorMax.x, l.anchorMax.y, l.pivot.x, l.pivot.y, l.anchoredPosition.x,
            l.anchoredPosition.y, l.sizeDelta.x, l.sizeDelta.y, l.position.x, l.position.y, l.position.z};
}
}  // namespace

void RectTransform::noteLaid() {
    laid_ = current();
    auto numbers = numbersOf(laid_);
    laidHasNaN_ = std::any_of(numbers.begin(), numbers.end(), [](float v) { return std::isnan(v); });
}

// Asked of every shown rectangle in every frame. Equal bits are equal numbers unless one is a
// NaN (noted when laid), so a plain comparison of the bits answers the common case; different
// bits may still be equal numbers (0 and -0), which the numbers' own comparison decides.
bool RectTransform::asLaid() const {
    Laid now = current();
    if (now.parent != laid_.parent) return false;
    auto a = numbersOf(now), b = numbersOf(laid_);
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differ |= std::bit_cast<std::uint32_t>(a[i]) ^ std::bit_cast<std::uint32_t>(b[i]);
    if (differ == 0 && !laidHasNaN_) return true;
    return now == laid_;
}

Rect RectTransform::screenRect() const { return screenRectOf(transform(), localRect()); }

void RectTransform::apply(const Rect& parent) {
    Vec2 span = parent.max - parent.min;
    Vec2 low{parent.min.x + anchorMin.x * span.x, parent.min.y + anchorMin.y * span.y};
    Vec2 high{parent.min.x + anchorMax.x * span.x, parent.min.y + anchorMax.y * span.y};
    // A rectangle squeezed past nothing has no size; a negative one would turn inside out.
    size_ = {std::max(0.0f, high.x - low.x + sizeDelta.x), std::max(0.0f, high.y - low.y + sizeDelta.y)};
    // The pivot follows the anchors' span at the pivot's fraction, so a stretched rectangle keeps
    // its pivot where the same fraction of the parent is.
    Vec2 reference{low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y};
    float z = transform().localPosition().z;
    transform().setLocalPosition({reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, z});
}

void RectTransform::describe(Fields& f) {
    f.field("anchorMin", anchorMin)
        .field("anchorMax", anchorMax)
        .field("pivot", pivot)
        .field("anchoredPosition", anchoredPosition)
        .field("sizeDelta", sizeDelta);
}

}  // namespace zh
