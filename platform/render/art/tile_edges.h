#pragma once
// The sides of a tile where no other ground touches it: a tiled sprite with edge pieces (SpriteDef::
// edgePieces) shows, in each tile, the piece for those sides, so a block of ground reads with its
// rim, sides and rounded corners instead of one repeated picture.
namespace zh::art {

inline constexpr unsigned tileEdgeTop = 1, tileEdgeRight = 2, tileEdgeBottom = 4, tileEdgeLeft = 8;
inline constexpr unsigned tileEdgeCombinations = 16;  // every set of the four sides

}  // namespace zh::art
