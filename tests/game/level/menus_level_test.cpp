/*
 * Calls the button methods of the menu components directly and checks what they do to the engine:
 * time scale, active scene, visible panels, shared flags and log. A paused game is one with time
 * scale 0. Scene changes are looked at after one more frame, so a test steps the world between
 * pressing a button and asking for the active scene. The pause tests share a fixture with a hidden
 * panel in Level 3; the others build their own world.
 */
#include <gtest/gtest.h>

#include "../progress/run_world.h"
#include "game/level/menus_navigation.h"
#include "game/level/menus_pause.h"
#include "game/level/menus_tutorial.h"

namespace zh::game::testing {
namespace {

// The level is loaded before the panel and the menu are created, because objects go into the scene
// that is active at that moment. The panel starts hidden, so a test that finds it visible knows
// the menu opened it.
struct PausePanel : ::testing::Test {
    RunWorld world;
    PauseMenu* menu = nullptr;
    Ref<GameObject> panel;
    PausePanel() {
        world.engine.scenes().loadNow("Level 3");
        panel = world.object("PausePanel").ref();
        panel->setActive(false);
        menu = &world.add<PauseMenu>("PauseButton");
        menu->pauseMenuUI = panel;
    }
};

TEST_F(PausePanel, PauseAndResumeStopAndRestartTime) {
    menu->Pause();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(world.engine.time().timeScale(), 0);
    EXPECT_TRUE(shared.PauseMenu.GameIsPaused);
    float before = world.engine.time().time();
    world.frames(5);
    // Exact comparison is right here: at scale 0 a frame adds nothing at all to the game time.
    EXPECT_EQ(world.engine.time().time(), before);  // nothing that counts frame time moves
    menu->Resume();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(world.engine.time().timeScale(), 1);
    EXPECT_FALSE(shared.PauseMenu.GameIsPaused);
}

// The time scale belongs to the engine and survives a scene change, as the Home test below shows.
// Leaving a paused level therefore has to set it back to 1, or the start scene would stand still.
TEST_F(PausePanel, LoadMenuReachesTheStartSceneRunning) {
    menu->Pause();
    menu->LoadMenu();
    EXPECT_EQ(world.engine.time().timeScale(), 1);
    world.frames(1);
    EXPECT_EQ(world.engine.scenes().active()->name(), "Start Scene");
}

TEST_F(PausePanel, FocusLossDuringPlayOpensThePanelUnlessTurnedOff) {
    struct Case {
        bool setting;
        float timeScale;  // 0: already paused, finished or in the tutorial
        bool opens;
    };
    // Panel, flag, setting and scale are set anew for each row, since the first row leaves the
    // game paused. The last row expects the flag to stay false: with time already stopped, a focus
    // loss must not open the pause panel on top.
    for (Case c : {Case{true, 1, true}, Case{false, 1, false}, Case{true, 0, false}}) {
        panel->setActive(false);
        shared.PauseMenu.GameIsPaused = false;
        world.engine.pauseOnFocusLoss = c.setting;
        world.engine.time().setTimeScale(c.timeScale);
        world.frames(1);
        EXPECT_FALSE(panel->activeSelf()) << "nothing happens without a focus loss";
        world.engine.notifyFocusLost();
        world.frames(1);
        EXPECT_EQ(panel->activeSelf(), c.opens) << c.setting << " " << c.timeScale;
        EXPECT_EQ(shared.PauseMenu.GameIsPaused, c.opens);
    }
}

TEST_F(PausePanel, QuitLogsAndEndsTheApplication) {
    // Quitting raises a request that the engine reports; the process goes on, which lets the test
    // read it.
    menu->QuitGame();
    EXPECT_TRUE(log().contains("Quitting game..."));
    EXPECT_TRUE(world.engine.quitRequested());
}

// The second opener and the plain way back leave the time scale as they find it.
TEST_F(PausePanel, HomeAndBackToStartSceneKeepTheTimeScale) {
    // Both scales are tried because with one alone, a button that sets that very value would go
    // unnoticed.
    for (float scale : {1.0f, 0.0f}) {
        world.engine.time().setTimeScale(scale);
        Home& home = world.add<Home>("HomeButton");
        home.pauseMenu = panel;
        home.GoToPauseMenu();
        EXPECT_TRUE(panel->activeSelf());
        world.add<LevelSceneBack>("Back").BackToStartScene();
        world.frames(1);
        EXPECT_EQ(world.engine.scenes().active()->name(), "Start Scene");
        EXPECT_EQ(world.engine.time().timeScale(), scale);
        world.engine.scenes().loadNow("Level 3");
        // The old panel went with the scene it was created in, so the next pass needs a new one
        // and `panel` must refer to it.
        panel = world.object("PausePanel").ref();
        panel->setActive(false);
    }
}

TEST(TutorialPage, LastButtonShowsTheControlsAndStartsTheLevel) {
    RunWorld world;
    world.engine.scenes().loadNow("Level 1");
    world.engine.time().setTimeScale(0);
    Tutorial& tutorial = world.add<Tutorial>("TutorialPage4");
    // Pointers to the reference members let one loop fill, hide and later check them all. A
    // further object that the last page reveals has to be added here to be covered.
    Ref<GameObject>* fields[] = {&tutorial.Joystick,     &tutorial.JumpButton,    &tutorial.Score,
                                 &tutorial.Score2,       &tutorial.MilliDisplay,  &tutorial.SecondDisplay,
                                 &tutorial.MinuteDisplay, &tutorial.button};
    for (Ref<GameObject>* field : fields) {
        *field = world.object("Hidden").ref();
        (*field)->setActive(false);
    }
    for (int closing = 0; closing < 2; ++closing) {  // closing it again changes nothing more
        tutorial.Tutorial4ButtonGetsPressed();
        for (Ref<GameObject>* field : fields) EXPECT_TRUE((*field)->activeSelf());
        EXPECT_EQ(shared.Tutorial.TutorialFinished, 1);
        EXPECT_EQ(world.engine.time().timeScale(), 1);
        // Stopping time again makes the second closing prove that it sets the scale to 1 itself.
        // The objects are not hidden again, so for them the second pass shows that they stay
        // visible.
        world.engine.time().setTimeScale(0);
    }
}

TEST(SceneSwitcher, SpaceLogsOnceThenLoadsTheScene) {
    RunWorld world;
    SceneSwitcher& switcher = world.add<SceneSwitcher>("Switcher");
    switcher.LevelToLoad = "Level 7";
    world.frames(2);
    EXPECT_FALSE(log().contains("Space key was pressed."));
    world.engine.input().pressKey(Key::space);
    world.frames(1);
    EXPECT_EQ(world.engine.scenes().active()->name(), "Level 7");
    // This counts the whole log, so a repeated message fails the test, and so does any unrelated
    // one.
    ASSERT_EQ(log().lines().size(), 1u);
    EXPECT_EQ(log().lines().front(), "Space key was pressed.");
}

}  // namespace
}  // namespace zh::game::testing
