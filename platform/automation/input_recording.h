#pragma once
// Recorded input: every frame's real frame time and raw input events, so that a window session
// can be played back headlessly frame for frame. The file is text, one item per line:
//   zonehop-input 1          the format and its version
//   seed 12345               the engine's random seed during the recording
//   scene Level 1            the scene the recording starts in
//   frame 0.016667           a frame and its real time in seconds, followed by its events:
//   down 1 640 360 | move 1 650 360 | up 1 | key space | keyup space | screen 1280 720
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

namespace zh {

class Engine;

struct RecordedFrame {
    float seconds = 0;  // real frame time
    std::vector<InputEvent> events;
};

struct InputRecording {
    std::uint32_t seed = 0;
    std::string scene;
    std::vector<RecordedFrame> frames;
};

// Recordings longer than this are refused unread: an hour of play is well under a tenth of it.
constexpr std::size_t maxRecordingBytes = 8u << 20;

// Reads a recording's text; nullopt with `error` set ("NAME: line 12: ...") when it is odd.
std::optional<InputRecording> parseRecording(std::string_view text, const std::string& name, std::string& error);
// Reads a recording file (a regular file up to maxRecordingBytes); nullopt with `error` set when
// the file is refused, unreadable or odd.
std::optional<InputRecording> readRecording(const std::filesystem::path& path, std::string& error);

class InputRecorder {
public:
    // Starts the file; ok() is false when it cannot be written.
    InputRecorder(const std::filesystem::path& path, std::uint32_t seed, const std::string& scene);
    bool ok() const { return static_cast<bool>(out_); }
    // Writes one frame: call it after the platform fed this frame's events, before Engine::frame.
    void frame(float seconds, const std::vector<InputEvent>& events);

private:
    std::ofstream out_;
};

// Feeds a recording's frames to the engine one by one, then says it is done.
class InputReplay {
public:
    explicit InputReplay(InputRecording recording) : recording_(std::move(recording)) {}
    bool done() const { return next_ >= recording_.frames.size(); }
    void step(Engine& engine);  // the next frame's events, then the frame itself
    void playAll(Engine& engine);
    const InputRecording& recording() const { return recording_; }

private:
    InputRecording recording_;
    std::size_t next_ = 0;
};

}  // namespace zh
