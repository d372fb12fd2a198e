/*
 * Keeps each sprite renderer in the roster from its adding to its destruction, and decides whether
 * it draws.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/content/fields.h"
#include "platform/core/game_object.h"
#include "platform/render/roster.h"

namespace zh {

// Harmless for a renderer that never joined: nothing matches, so nothing is erased.
SpriteRenderer::~SpriteRenderer() { Roster<SpriteRenderer>::leave(this); }

void SpriteRenderer::onAdded() { Roster<SpriteRenderer>::join(this); }

bool SpriteRenderer::visible() const {
    // An object awaiting destruction stops drawing at once, though its renderer is still in the
    // roster.
    return enabled && !sprite.empty() && gameObject().activeInHierarchy() && !gameObject().destroyPending();
}

void SpriteRenderer::describe(Fields& f) {
    f.field("sprite", sprite)
        .field("sortingOrder", sortingOrder, {-32768, 32767})
        .field("color", color)
        .field("flipX", flipX)
        .field("flipY", flipY)
        .field("enabled", enabled)
        .field("size", size)
        .field("tiled", tiled);
}

}  // namespace zh
