#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/effects.h"
#include "platform/ui/ui.h"

namespace zh {
namespace {

constexpr BurstStyle style{.count = 10, .speed = 3, .lifetime = 0.5f, .size = 0.2f, .color = {1, 1, 1, 1},
                           .endColor = {1, 1, 1, 0}, .flash = 1};

TEST(Effects, PiecesMoveInGameTimeAndAreGoneAfterTheirLifetime) {
    Effects effects;
    effects.burst({5, 2}, style);
    EXPECT_EQ(effects.liveCount(), 11);  // ten pieces and the flash
    effects.update(0, 1);                // paused: a second of real time changes nothing
    EXPECT_EQ(effects.liveCount(), 11);
    effects.update(0.25f, 0.25f);
    EXPECT_EQ(effects.liveCount(), 10);  // the flash lasts half as long
    for (const Effects::Piece& p : effects.pieces()) {
        if (!p.live()) continue;
        EXPECT_GT(std::hypot(p.position.x - 5, p.position.y - 2), 0.3f);  // flown outwards
    }
    effects.update(0.26f, 0.26f);
    EXPECT_EQ(effects.liveCount(), 0);
}

TEST(Effects, AFullPoolGivesTheOldestPiecesToTheNewestBurst) {
    Effects effects;
    const auto* storage = effects.pieces().data();
    for (int i = 0; i < 100; ++i) {
        effects.burst({static_cast<float>(i), 0}, style);
        effects.update(0.01f, 0.01f);
    }
    EXPECT_EQ(effects.liveCount(), static_cast<int>(Effects::capacity));
    EXPECT_EQ(effects.pieces().data(), storage);
    int newest = 0;
    for (const Effects::Piece& p : effects.pieces())
        if (p.live() && p.age < 0.015f) ++newest;
    EXPECT_EQ(newest, 11);  // the latest burst is whole
    effects.clear();
    EXPECT_EQ(effects.liveCount(), 0);
}

// Scene "A" holds a button that loads "B"; "B" holds a button that counts its clicks.
class SceneFade : public ::testing::Test {
protected:
    SceneFade() {
        engine.input().setScreenSize(1920, 1080);
        engine.scenes().setBuildOrder({"A", "B"});
        engine.scenes().setBuilders([this](const std::string& name) -> SceneManager::Builder {
            return [this, name](Scene& scene, std::string&) {
                GameObject& canvas = scene.create("Canvas");
                canvas.add<Canvas>();
                GameObject& object = scene.create("Button", &canvas);
                object.add<RectTransform>().sizeDelta = {400, 400};
                Button& button = object.add<Button>();
                if (name == "A") button.onClick.add([this] { engine.scenes().load("B"); });
                else button.onClick.add([this] { ++clicksInB; });
                return true;
            };
        });
        engine.scenes().loadNow("A");
    }
    void tap() {
        engine.input().touchDown(1, {960, 540});
        engine.frame(1.0f / 60);
        engine.input().touchUp(1);
        engine.frame(1.0f / 60);
    }
    Engine engine{{.sound = false, .seed = 1}};
    int clicksInB = 0;
};

TEST_F(SceneFade, StartsAtALoadClearsInAQuarterSecondOfRealTimeAndTakesNoTouch) {
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.effects().fadeAlpha(), 0);  // the first scene of a run is shown at once
    engine.effects().burst({0, 0}, style);
    engine.time().setTimeScale(0);  // a paused game changes screens too
    tap();
    ASSERT_EQ(engine.scenes().active()->name(), "B");
    EXPECT_GT(engine.effects().fadeAlpha(), 0.5f);
    EXPECT_EQ(engine.effects().liveCount(), 0);  // the old scene's pieces went with it
    tap();                                       // during the fade
    EXPECT_EQ(clicksInB, 1);
    for (int i = 0; i < 13; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(engine.effects().fadeAlpha(), 0);
}

}  // namespace
}  // namespace zh
