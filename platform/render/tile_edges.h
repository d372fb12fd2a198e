#pragma once
// Chooses the edge pieces of ground (art/tile_edges.h): for every tiled sprite whose picture has
// pieces, the sides of each tile that no ground of the scene touches. Ground stands still, so this
// runs once when a scene's ground is first drawn, never per frame.
namespace zh {

class Engine;

// Chooses for every tiled sprite of `engine` (SpriteRenderer::edges), whether shown or not.
void chooseTileEdges(Engine& engine);

}  // namespace zh
