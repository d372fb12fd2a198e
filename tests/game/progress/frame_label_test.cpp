#include "game/progress/frame_label.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace zh::game {
namespace {

struct Labels {
    Engine engine{{.sound = false, .seed = 1}};
    Scene scene{engine, "Labels"};
    GameObject& first = scene.create("First");
    Text& firstText = first.add<Text>();
    GameObject& second = scene.create("Second");
    Text& secondText = second.add<Text>();
};

// The kept number text follows the rounded number whatever the order of values, and a kind or
// separator change is a change too.
TEST(FrameLabel, KeptTextsFollowTheNumberShown) {
    FrameLabel label;
    struct Step {
        float whole;
        const char* text;
    };
    for (Step s : {Step{4.2f, "4"}, {4.4f, "4"}, {4.6f, "5"}, {-0.3f, "0"}, {0, "0"}, {-2.5f, "-3"}, {1e9f, "1000000000"}})
        EXPECT_EQ(label.wholeNumber(s.whole), s.text) << s.whole;
    EXPECT_EQ(label.clockField(7, ':'), "07:");
    EXPECT_EQ(label.clockField(7, '.'), "07.");
    EXPECT_EQ(label.clockField(123, '.'), "123.");
    EXPECT_EQ(label.wholeNumber(123), "123");
}

// The Text found once is kept for that object only: the reference naming another object writes
// there, and a gone object takes nothing (its handle answers gone, nothing dangles).
TEST(FrameLabel, WritesTheTextOfTheObjectTheReferenceNamesNow) {
    Labels labels;
    FrameLabel label;
    Ref<GameObject> target = labels.first.ref();
    label.write(target, "one");
    EXPECT_EQ(labels.firstText.text(), "one");
    target = labels.second.ref();
    label.write(target, "two");
    EXPECT_EQ(labels.secondText.text(), "two");
    EXPECT_EQ(labels.firstText.text(), "one");
    labels.second.destroy();
    labels.scene.removeDestroyed();
    label.write(target, "three");  // gone: no write, no crash
    label.write(labels.first.ref(), "four");
    EXPECT_EQ(labels.firstText.text(), "four");
    label.write(Ref<GameObject>{}, "five");  // no object at all
    EXPECT_EQ(labels.firstText.text(), "four");
}

}  // namespace
}  // namespace zh::game
