#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace zh {
namespace {

// Sounds pan around the listener, so it has to go where the player looks: a level is far wider
// than the view, and a coin picked up at x 90 must not sound from the far right.
TEST(Listener, FollowsTheMainCameraEveryFrame) {
    Engine engine{{.sound = false, .seed = 1}};
    Scene scene{engine, "test"};
    GameObject& eye = scene.create("Main Camera");
    eye.setTag("MainCamera");
    eye.add<Camera>();
    GameObject& other = scene.create("Minimap");
    other.add<Camera>();
    other.transform().setPosition({-40, 0, -10});
    for (Vec3 at : {Vec3{0, 0, -10}, Vec3{90, 3, -10}, Vec3{12.5f, -4, -10}}) {
        eye.transform().setPosition(at);
        engine.frame(0.02f);
        EXPECT_EQ(engine.audio().listenerPosition(), at);
    }
    eye.setActive(false);  // the next camera takes over
    engine.frame(0.02f);
    EXPECT_EQ(engine.audio().listenerPosition(), (Vec3{-40, 0, -10}));
}

TEST(Listener, StaysWhereItWasWithoutACamera) {
    Engine engine{{.sound = false, .seed = 1}};
    engine.audio().setListenerPosition({5, 5, 0});
    engine.frame(0.02f);
    EXPECT_EQ(engine.audio().listenerPosition(), (Vec3{5, 5, 0}));
}

}  // namespace
}  // namespace zh
