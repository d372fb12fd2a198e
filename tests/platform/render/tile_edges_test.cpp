// Ground shows a rim where no other ground touches it: the pieces are chosen once from the
// neighbours, and a part tile on an open side keeps its rim at the edge.
#include <gtest/gtest.h>

#include "platform/render/art/sprite_library.h"
#include "platform/render/art/tile_edges.h"
#include "platform/render/render.h"
#include "platform/render/renderer.h"
#include "platform/render/tile_edges.h"
#include "render_fixture.h"

namespace zh {
namespace {

using art::findSprite;
using art::tileEdgeBottom;
using art::tileEdgeCombinations;
using art::tileEdgeLeft;
using art::tileEdgeRight;
using art::tileEdgeTop;

struct TileEdgesTest : testing::Test, test::RenderFixture {
    SpriteRenderer& block(const char* picture, Vec2 centre, Vec2 size) {
        return sprite(picture, picture, centre, size, true);
    }
    static unsigned open(const SpriteRenderer& s, int column, int row) {
        return s.edges.open.at(static_cast<std::size_t>(row * s.edges.columns + column));
    }
};

TEST_F(TileEdgesTest, EachTileIsOpenWhereNoGroundTouchesIt) {
    // A low block (x 0..3, y 0..2) against a tall one (x 3..5, y 0..4), with its grass strip on top,
    // and a plain sprite that is no ground.
    SpriteRenderer& low = block("ground_fill", {1.5f, 1}, {3, 2});
    SpriteRenderer& grass = block("ground", {1.5f, 1.5f}, {3, 1});
    SpriteRenderer& tall = block("ground_heavy_fill", {4, 2}, {2, 4});
    SpriteRenderer& other = block("platform", {-3, 0}, {3, 1});
    chooseTileEdges(engine);

    ASSERT_EQ(low.edges.pieces, &findSprite("ground_fill")->edgePieces);
    ASSERT_EQ(low.edges.columns, 3);
    ASSERT_EQ(low.edges.rows, 2);
    EXPECT_EQ(open(low, 0, 0), tileEdgeTop | tileEdgeLeft);
    EXPECT_EQ(open(low, 1, 0), tileEdgeTop);
    EXPECT_EQ(open(low, 2, 0), tileEdgeTop) << "the tall block covers its right side";
    EXPECT_EQ(open(low, 0, 1), tileEdgeBottom | tileEdgeLeft);
    EXPECT_EQ(open(low, 2, 1), tileEdgeBottom);
    EXPECT_EQ(open(grass, 0, 0), tileEdgeTop | tileEdgeLeft);
    EXPECT_EQ(open(grass, 2, 0), tileEdgeTop);
    // The tall block: open on its left only above the low block.
    EXPECT_EQ(open(tall, 0, 0), tileEdgeTop | tileEdgeLeft);
    EXPECT_EQ(open(tall, 0, 1), tileEdgeLeft);
    EXPECT_EQ(open(tall, 0, 2), 0u);
    EXPECT_EQ(open(tall, 1, 3), tileEdgeBottom | tileEdgeRight);
    EXPECT_TRUE(other.edges.chosen);
    EXPECT_EQ(other.edges.pieces, nullptr) << "a sprite without pieces keeps one look";

    // A top tile shows its top whatever lies above, so its pieces ignore the top side.
    const auto& pieces = findSprite("ground")->edgePieces;
    ASSERT_EQ(pieces.size(), tileEdgeCombinations);
    EXPECT_EQ(pieces[tileEdgeTop], "ground");
    EXPECT_EQ(pieces[tileEdgeTop | tileEdgeLeft], pieces[tileEdgeLeft]);
    for (const std::string& name : findSprite("ground_light_fill")->edgePieces) EXPECT_NE(findSprite(name), nullptr) << name;
}

struct TileDrawing : testing::Test, test::SoftwareScreen {};

TEST_F(TileDrawing, APartTileOnAnOpenRightSideShowsTheRimAtTheEdge) {
    // 10 pixels per unit: a block 2.5 tiles wide whose last tile is half a tile, on white.
    camera->backgroundColor = {1, 1, 1, 1};
    GameObject& o = scene.create("Block");
    auto& s = o.add<SpriteRenderer>();
    s.sprite = "ground_fill";
    s.size = {2.5f, 3};
    s.tiled = true;
    auto luma = [&](int x, int yUp) { return at(x, yUp)[0] + at(x, yUp)[1] + at(x, yUp)[2]; };
    // The first frame draws the tiles scaled, later ones from copies at the shown size.
    for (int frame = 0; frame < 3; ++frame) {
        s.color.a = frame % 2 ? 0.999f : 1;  // a change, so each frame is drawn anew
        renderer->draw(engine);
        // The block spans x 87.5..112.5 pixels; its right rim is darker than the fill just inside it.
        int rim = luma(111, 50), inside = luma(105, 50);
        EXPECT_LT(rim, inside - 60) << "frame " << frame << ": rim " << rim << ", inside " << inside;
        EXPECT_EQ(luma(114, 50), 255 * 3) << "frame " << frame << ": nothing beyond the block";
    }
}

}  // namespace
}  // namespace zh
