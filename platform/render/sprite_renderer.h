#pragma once
// Draws one sprite of the sprite library at its object's transform. A negative scale on an axis
// mirrors the sprite along it, as flipX and flipY do.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zh {

class SpriteRenderer : public Component {
public:
    static constexpr const char* componentTypeName = "SpriteRenderer";
    ~SpriteRenderer() override;

    std::string sprite;   // name in the sprite library (a PNG in content/art/ of that name wins)
    int sortingOrder = 0; // higher draws later, over lower; equal orders keep creation order
    Color color;          // tint multiplied into the sprite's pixels (alpha too)
    bool flipX = false;   // mirror left-right
    bool flipY = false;   // mirror top-bottom
    bool enabled = true;  // a disabled renderer draws nothing
    Vec2 size;            // drawn size in world units before scaling; 0 = the sprite's own size
    bool tiled = false;   // repeat the sprite at its own size over `size` instead of stretching it

    // For a tiled sprite with edge pieces (ground): the piece of each tile, chosen by the renderer
    // from the ground round it before it first draws the sprite (tile_edges.h). Not a scene field.
    struct TileEdges {
        bool chosen = false;
        const std::vector<std::string>* pieces = nullptr;  // by open sides; nullptr: one look
        int columns = 0, rows = 0;
        std::vector<std::uint8_t> open;  // per tile, row by row from the top-left
        unsigned used = 0;               // bit n set: some tile shows piece n
    };
    TileEdges edges;

    // Draws this frame: enabled, with a sprite, and its object active in the hierarchy.
    bool visible() const;

    void describe(Fields& fields) override;
    void onAdded() override;
};

}  // namespace zh
