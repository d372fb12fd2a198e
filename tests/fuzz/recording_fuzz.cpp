// Feeds arbitrary bytes to the recording reader: each input is refused with a message or read, and a
// recording that was read plays its first frames into an engine without a scene.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/input_recording.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zh::Engine* engine = [] {
        zh::log().setEcho(false);
        return new zh::Engine({.sound = false, .seed = 1});
    }();
    std::string error;
    auto recording = zh::parseRecording(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.rec", error);
    if (recording) {
        if (recording->frames.size() > 32) recording->frames.resize(32);  // the reader is the target, not the frame
        zh::InputReplay replay(std::move(*recording));
        replay.playAll(*engine);
    }
    zh::log().clear();
    return 0;
}
