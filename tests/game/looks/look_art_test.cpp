/*
 * Checks that the names built from the look tables and the drawings in the sprite catalogue agree,
 * and that the drawings can be told apart. The names come from the Character animation controller
 * and the flag looks, and each is looked up in the catalogue; other tests draw the sprites and
 * compare their pixels or size. All of it depends on registerLooks having run, which the fixture
 * sees to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <fmt/format.h>

#include "game/looks/look_art.h"
#include "game/looks/looks.h"
#include "platform/render/animation_controllers.h"
#include "tests/support/sprite_stats.h"

namespace zh::game {
namespace {

using art::drawSprite;
using art::findSprite;
using art::SpriteImage;

// The constructor runs for each test, so registerLooks is called repeatedly in one process and has
// to tolerate that.
struct LookArt : testing::Test {
    LookArt() { registerLooks(); }
};

// Every sprite the character's animator and the checkpoint flags name.
std::vector<std::string> lookSprites() {
    // Walks looks, then states, then the frames of each state. The controller is used without a
    // null check, so it must be registered before this is called.
    std::vector<std::string> names;
    const AnimationController* c = findAnimationController("Character");
    for (int look = 0; look < static_cast<int>(characterLooks.size()); ++look)
        for (int s = 0; s < static_cast<int>(c->states.size()); ++s)
            for (int f = 0; f < c->states[s].frames; ++f) names.push_back(animationFrameName(*c, look, s, f));
    for (std::string_view look : flagLooks) names.push_back(fmt::format("flag_{}", look));
    names.push_back(fmt::format("flag_{}", flagAfterLook));
    return names;
}

TEST_F(LookArt, EveryLookSpriteExistsAndIsAFinishedDrawing) {
    registerLooks();  // twice: nothing is added again
    ASSERT_NE(findAnimationController("Character"), nullptr);
    EXPECT_EQ(findAnimationController("Character")->looks.size(), characterLooks.size());
    std::set<std::string> unique;
    for (const std::string& name : lookSprites()) {
        const art::SpriteDef* def = findSprite(name);
        ASSERT_NE(def, nullptr) << name;
        test::expectFinishedDrawing(*def);
        EXPECT_TRUE(unique.insert(name).second) << "twice: " << name;
    }
    // Counts in the other direction, from the catalogue back to the names: a character_ or flag_
    // sprite that no look uses, or one listed twice, makes this larger than unique.
    std::size_t named = 0;
    for (const art::SpriteDef& def : art::spriteCatalogue())
        named += def.name.starts_with("character_") || def.name.starts_with("flag_");
    EXPECT_EQ(named, unique.size()) << "each look sprite is in the catalogue once";
}

TEST_F(LookArt, TheLookIndexPicksTheFrameNames) {
    const AnimationController& c = *findAnimationController("Character");
    struct Case {
        int look, state;
        const char* sprite;
    };
    // The look selects the middle of the name and the state its end: 0 is idle, 1 walk and 2 jump,
    // so look 6 in state 2 gives character_pirate_jump0.
    for (Case k : {Case{0, 0, "character_orange_idle0"}, Case{6, 2, "character_pirate_jump0"},
                   Case{12, 2, "character_frankenstein_blue_jump0"}, Case{13, 1, "character_frankenstein_bluegreen_walk0"}})
        EXPECT_EQ(animationFrameName(c, k.look, k.state, 0), k.sprite);
}

TEST_F(LookArt, TheFourteenCharacterLooksDiffer) {
    std::vector<SpriteImage> looks;
    for (std::string_view look : characterLooks)
        looks.push_back(drawSprite(*findSprite(fmt::format("character_{}_idle0", look)), 1));
    // Starting b after a compares each pair once and never a look with itself; 14 looks make 14 *
    // 13 / 2 = 91 pairs.
    for (std::size_t a = 0; a < looks.size(); ++a)
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            double diff = 0;
            // Indexes both images by the size of the first, so all looks must be drawn at the same
            // pixel size.
            for (std::size_t i = 0; i < looks[a].rgba.size(); ++i) diff += std::abs(looks[a].rgba[i] - looks[b].rgba[i]);
            // Turns the sum into a mean per byte between 0 and 1; the limit of 0.01 is an average
            // difference of about 2.55 out of 255.
            diff /= looks[a].rgba.size() * 255.0;
            EXPECT_GT(diff, 0.01) << characterLooks[a] << " and " << characterLooks[b] << " look alike";
        }
}

TEST_F(LookArt, FramesOfOneLookDifferFromEachOther) {
    // A set keeps equal pixel buffers once, so six entries remain only if all six frames differ.
    std::set<std::vector<std::uint8_t>> frames;
    for (const char* f : {"idle0", "idle1", "walk0", "walk1", "walk2", "jump0"})
        frames.insert(drawSprite(*findSprite(fmt::format("character_ghost_{}", f)), 1).rgba);
    EXPECT_EQ(frames.size(), 6u);
}

TEST_F(LookArt, TheCharacterIsFourWorldUnitsHighAtAnyScale) {
    const art::SpriteDef& def = *findSprite("character_orange_idle0");
    for (float scale : {1.0f, 2.0f}) {
        SpriteImage img = drawSprite(def, scale);
        // The pixel height and pixelsPerUnit must grow together with the scale, or the character
        // would change its size in the world when drawn more finely.
        EXPECT_FLOAT_EQ(img.height / img.pixelsPerUnit, 4.0f) << scale;
    }
}

}  // namespace
}  // namespace zh::game
