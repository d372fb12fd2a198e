/*
 * Gives each tile of the ground sprites a mask of its open sides, found by probing just past each
 * side for other ground. One pass collects the sprites not yet chosen, a second gathers the areas
 * that count as cover, and a third fills each new sprite's edges. Everything is compared in world
 * units, so sprites of different scale can still meet.
 */
#include "platform/render/tile_edges.h"

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/render/art/sprite_library.h"
#include "platform/render/art/tile_edges.h"
#include "platform/render/roster.h"
#include "platform/render/sprite_renderer.h"

namespace zh {

namespace {

struct Area {
    Vec2 min, max;  // world units
    bool holds(Vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
};

// The ground's world area: upright and unmirrored only (anything else keeps one look).
bool areaOf(const SpriteRenderer& s, Area& area) {
    Affine m = s.transform().localToWorld();
    // Any rotation, skew or mirroring leaves an axis-aligned box unable to describe the sprite, so
    // it is refused.
    if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f || m.a <= 0 || m.d <= 0) return false;
    Vec2 centre = m.apply({0, 0});
    Vec2 half{m.a * s.size.x / 2, m.d * s.size.y / 2};
    area = {centre - half, centre + half};
    return true;
}

}  // namespace

void chooseTileEdges(Engine& engine) {
    struct Ground {
        SpriteRenderer* sprite;
        const art::SpriteDef* def;
        Area area;
    };
    std::vector<Ground> ground;
    for (SpriteRenderer* s : Roster<SpriteRenderer>::members()) {
        if (&s->engine() != &engine || s->edges.chosen) continue;
        s->edges = {};
        // Set before the checks below, so a sprite that fails them is not examined again on later
        // calls.
        s->edges.chosen = true;
        const art::SpriteDef* def = s->tiled ? art::findSprite(s->sprite) : nullptr;
        Area area;
        if (!def || def->edgePieces.size() != art::tileEdgeCombinations || s->size.x <= 0 || s->size.y <= 0 ||
            !areaOf(*s, area))
            continue;
        ground.push_back({s, def, area});
    }
    // Neighbours are any ground already chosen too, so a sprite shown later joins its block.
    std::vector<Area> solid;
    for (SpriteRenderer* s : Roster<SpriteRenderer>::members()) {
        Area area;
        if (&s->engine() == &engine && s->edges.pieces && areaOf(*s, area)) solid.push_back(area);
    }
    // A sprite's own area is cover too, which closes the sides between its own tiles.
    for (const Ground& g : ground) solid.push_back(g.area);
    auto covered = [&solid](Vec2 p) {
        for (const Area& a : solid)
            if (a.holds(p)) return true;
        return false;
    };
    // Needed because holds() excludes the border itself. With a side at x = 3 the probe is at
    // 3.05: ground from 3 to 6 covers it, ground starting at 3.1 does not.
    constexpr float probe = 0.05f;  // world units beyond a tile's side
    for (const Ground& g : ground) {
        const art::SpriteDef& def = *g.def;
        Vec2 tile{def.designWidth / def.designPerUnit, def.designHeight / def.designPerUnit};
        Vec2 size = g.area.max - g.area.min;
        Vec2 scale{size.x / g.sprite->size.x, size.y / g.sprite->size.y};  // world units per local unit
        tile = {tile.x * scale.x, tile.y * scale.y};
        SpriteRenderer::TileEdges& e = g.sprite->edges;
        // The slack absorbs rounding: 3.00005 tiles make 3 columns, while 2.5 make 3 with the last
        // one cut short.
        e.columns = static_cast<int>(std::ceil(size.x / tile.x - 1e-4f));
        e.rows = static_cast<int>(std::ceil(size.y / tile.y - 1e-4f));
        // Skipped ground keeps null pieces, so later calls do not count it as cover.
        if (e.columns <= 0 || e.rows <= 0 || static_cast<long>(e.columns) * e.rows > 1 << 20) continue;
        e.open.assign(static_cast<std::size_t>(e.columns) * e.rows, 0);
        for (int row = 0; row < e.rows; ++row)
            for (int col = 0; col < e.columns; ++col) {
                float left = g.area.min.x + col * tile.x, right = std::min(g.area.max.x, left + tile.x);
                // Rows run downwards from the top, against world y.
                float top = g.area.max.y - row * tile.y, bottom = std::max(g.area.min.y, top - tile.y);
                Vec2 mid{(left + right) / 2, (top + bottom) / 2};
                unsigned open = 0;
                if (!covered({mid.x, top + probe})) open |= art::tileEdgeTop;
                if (!covered({right + probe, mid.y})) open |= art::tileEdgeRight;
                if (!covered({mid.x, bottom - probe})) open |= art::tileEdgeBottom;
                if (!covered({left - probe, mid.y})) open |= art::tileEdgeLeft;
                e.open[static_cast<std::size_t>(row) * e.columns + col] = static_cast<std::uint8_t>(open);
                // Bit n records that some tile has mask n.
                e.used |= 1u << open;
            }
        e.pieces = &def.edgePieces;
    }
}

}  // namespace zh
