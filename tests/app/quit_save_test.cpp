// The last save of a window session: a failure keeps the window and asks; the answer decides.
#include "app/quit_save.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace zh::app {
namespace {

// An engine with a trivial "Menu" scene and a SaveOnQuit whose save is scripted. The engine is
// declared first because lastSave is built from it and must be destroyed before it.
struct QuitFixture {
    Engine engine{{.sound = false, .seed = 1}};
    std::deque<bool> saves;  // the results the save gives, in turn
    int saveCalls = 0;
    SaveOnQuit lastSave{engine, [this](std::string& why) {
                            ++saveCalls;
                            // Once the script is used up, saves succeed. An unexpected extra save
                            // therefore shows in saveCalls, not as a failure.
                            bool ok = saves.empty() || saves.front();
                            if (!saves.empty()) saves.pop_front();
                            if (!ok) why = "database or disk is full";
                            return ok;
                        }};
    QuitFixture() {
        engine.scenes().setBuildOrder({"Menu"});
        engine.scenes().setBuilders([](const std::string&) -> SceneManager::Builder {
            return [](Scene&, std::string&) { return true; };
        });
        EXPECT_TRUE(engine.scenes().loadNow("Menu"));
    }
    Scene& scene() { return *engine.scenes().active(); }
    // Clicks a button of the notice and runs one frame. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void press(const char* button) {
        GameObject* object = scene().find(std::string("Notice/Shade/Panel/") + button);
        ASSERT_NE(object, nullptr) << button;
        ASSERT_TRUE(engine.ui().click(*object->get<Button>()));
        engine.frame(1.0f / 60);
    }
};

TEST(SaveOnQuit, AFailedLastSaveAsksAndTheAnswerDecides) {
    struct Case {
        const char* name;
        std::deque<bool> saves;
        const char* answer;  // a button of the question, or nullptr: the window is closed again
        int savesTried;
        bool lost;
    };
    // The answer in the first row is never used, because a save that works asks nothing. In the
    // last two rows savesTried stays 1: leaving after the question must not try the save again.
    const Case cases[] = {
        {"the save works", {true}, "", 1, false},
        {"it works on the second try", {false, true}, "Try again", 2, false},
        {"the player leaves without it", {false}, "Quit anyway", 1, true},
        {"the window is closed again", {false}, nullptr, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuitFixture f;
        f.saves = c.saves;
        f.engine.quit();
        bool first = f.lastSave.mayQuit();
        if (c.saves.front()) {
            EXPECT_TRUE(first);
        } else {
            ASSERT_FALSE(first) << "the window stays while the player is asked";
            // The refused quit must also be withdrawn, so that the later check of quitRequested()
            // proves the answer raised it anew.
            EXPECT_FALSE(f.engine.quitRequested());
            f.engine.frame(1.0f / 60);
            std::string text = f.scene().find("Notice/Shade/Panel/Message")->get<Text>()->text();
            EXPECT_NE(text.find("could not be saved (database or disk is full)"), std::string::npos) << text;
            if (c.answer) f.press(c.answer);
            else f.engine.quit();
            ASSERT_TRUE(f.engine.quitRequested());
            // For "Try again" this call runs the second save; for the other two answers it lets
            // the window go with the changes lost.
            EXPECT_TRUE(f.lastSave.mayQuit());
        }
        EXPECT_EQ(f.saveCalls, c.savesTried);
        EXPECT_EQ(f.lastSave.lostChanges(), c.lost);
    }
}

TEST(SaveOnQuit, ASaveThatFailsAgainAsksAgain) {
    QuitFixture f;
    // Two failures and then a success: each failure must bring up a fresh question whose button
    // works, and the late success must leave nothing marked as lost.
    f.saves = {false, false, true};
    f.engine.quit();
    ASSERT_FALSE(f.lastSave.mayQuit());
    f.press("Try again");
    ASSERT_FALSE(f.lastSave.mayQuit());
    f.press("Try again");
    EXPECT_TRUE(f.lastSave.mayQuit());
    EXPECT_FALSE(f.lastSave.lostChanges());
}

}  // namespace
}  // namespace zh::app
