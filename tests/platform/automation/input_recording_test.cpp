/*
 * Writes input recordings to temporary files, reads them back and replays them on an engine
 * without sound. The recorder takes frames with their events, readRecording turns the text into a
 * seed, a scene name and frames, and InputReplay feeds those frames to the engine. The refusal
 * test writes faulty text by hand instead and checks the reported reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/automation/input_recording.h"
#include "platform/engine/engine.h"

namespace zh {
namespace {

// The process id keeps test processes that run at the same time from overwriting each other's
// files.
std::filesystem::path tempFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("zh-") + std::to_string(::getpid()) + name);
}

TEST(InputRecording, WrittenFramesReadBackExactly) {
    auto path = tempFile("roundtrip.rec");
    {
        // The inner block destroys the recorder before the file is read, so the result does not
        // depend on when it flushes.
        InputRecorder recorder(path, 4242, "Level 1");
        ASSERT_TRUE(recorder.ok());
        recorder.frame(1.0f / 60, {{InputEvent::Type::screenSize, 0, {1280, 720}, Key::unknown},
                                   {InputEvent::Type::touchDown, 3, {100.25f, 200.5f}, Key::unknown}});
        recorder.frame(0.0171f, {{InputEvent::Type::keyDown, 0, {}, Key::space}});
    }
    std::string error;
    auto recording = readRecording(path, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->seed, 4242u);
    EXPECT_EQ(recording->scene, "Level 1");
    ASSERT_EQ(recording->frames.size(), 2u);
    EXPECT_EQ(recording->frames[0].seconds, 1.0f / 60);  // shortest round-trip text: exact
    EXPECT_EQ(recording->frames[0].events[1].position, (Vec2{100.25f, 200.5f}));
    EXPECT_EQ(recording->frames[1].events[0].key, Key::space);

    Engine engine({.sound = false, .seed = 1});
    // The recording is moved from here, so every check on its contents has to come before.
    InputReplay replay(std::move(*recording));
    replay.step(engine);
    EXPECT_EQ(engine.input().screenWidth(), 1280);
    // playAll carries on after the frame that step played: 1 + 1 gives the frame count of 2.
    replay.playAll(engine);
    EXPECT_TRUE(replay.done());
    EXPECT_EQ(engine.time().frameCount(), 2);
    std::filesystem::remove(path);
}

TEST(InputRecording, OddFilesAreRefusedWithTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"hello\n", "not a zonehop input recording"},
        {"zonehop-input 1\ndown 1 2 3\n", "line 2: an event before the first frame"},
        {"zonehop-input 1\nframe 0.016\ndown 1 nan 3\n", "line 3: bad event"},
        {"zonehop-input 1\nframe -1\n", "line 2: bad frame time"},
        {"zonehop-input 1\nframe 0.01\nkey banana\n", "bad event"},
        {"zonehop-input 1\nframe 0.01\nscreen 0 720\n", "bad event"},
    };
    auto path = tempFile("odd.rec");
    for (const Case& c : cases) {
        std::ofstream(path) << c.text;
        std::string error;
        EXPECT_FALSE(readRecording(path, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace zh
