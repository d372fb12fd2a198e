#include "platform/ui/rect_transform.h"

#include <algorithm>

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
