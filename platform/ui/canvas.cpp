/*
 * Registers the canvas with the interface system while it exists, and turns a screen size into the
 * scale and centre position of its object. One fit sets both scale_ and size_, so their product
 * gives back the screen in pixels.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/content/fields.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"

namespace zh {

namespace {
float ratio(int pixels, float reference) { return reference > 0 ? static_cast<float>(pixels) / reference : 1.0f; }
}  // namespace

Canvas::~Canvas() {
    if (ui_) ui_->remove(*this);
}

void Canvas::onAdded() {
    ui_ = &engine().ui();
    ui_->add(*this);
}

// A 2400×1080 screen against the 1920×1080 reference gives byWidth 1.25 and byHeight 1: match 0
// yields scale 1.25 and size 1920×864, match 0.5 a scale of about 1.118.
void Canvas::fit(int width, int height) {
    float byWidth = ratio(width, referenceResolution.x);
    float byHeight = ratio(height, referenceResolution.y);
    float match = clamp01(matchWidthOrHeight);
    // The ends are taken as they are, so following the width gives exactly width ÷ reference.
    if (match <= 0) scale_ = byWidth;
    else if (match >= 1) scale_ = byHeight;
    else scale_ = std::exp2((1 - match) * std::log2(byWidth) + match * std::log2(byHeight));
    // A screen of zero width can give scale 0; falling back to 1 keeps the divisions below finite.
    if (!(scale_ > 0) || !std::isfinite(scale_)) scale_ = 1;
    size_ = {width / scale_, height / scale_};
    float z = transform().localPosition().z;
    transform().setLocalPosition({width * 0.5f, height * 0.5f, z});
    transform().setLocalScale({scale_, scale_, 1});
}

void Canvas::describe(Fields& f) {
    f.field("sortOrder", sortOrder, {-32768, 32767})
        .field("referenceResolution", referenceResolution)
        .field("matchWidthOrHeight", matchWidthOrHeight, {0, 1});
}

}  // namespace zh
