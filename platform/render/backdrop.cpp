/*
 * Keeps a backdrop in the roster, where the renderer finds it, from its adding to its destruction,
 * and supplies its visibility test, scene fields and scroll origin.
 */
#include "platform/render/backdrop.h"

#include "platform/content/fields.h"
#include "platform/core/game_object.h"
#include "platform/render/roster.h"

namespace zh {

Backdrop::~Backdrop() { Roster<Backdrop>::leave(this); }

void Backdrop::onAdded() { Roster<Backdrop>::join(this); }

bool Backdrop::visible() const {
    return enabled && !sprite.empty() && gameObject().activeInHierarchy() && !gameObject().destroyPending();
}

Vec2 Backdrop::restingView(Vec2 viewNow) {
    // The first call fixes the origin; later calls ignore viewNow.
    if (!rested_) restingView_ = viewNow;
    rested_ = true;
    return restingView_;
}

void Backdrop::describe(Fields& f) {
    f.field("sprite", sprite)
        .field("sortingOrder", sortingOrder, {-32768, 32767})
        .field("scroll", scroll)
        .field("height", height, {0.01, 4})
        .field("bottom", bottom, {-4, 4})
        .field("fill", fill)
        .field("base", base)
        .field("enabled", enabled);
}

}  // namespace zh
