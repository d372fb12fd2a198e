/*
 * Writes a session's input as text and plays it back into an engine. The recorder puts down the
 * header once and then, per frame, its time and its events; the parser rebuilds the same list of
 * frames, and the replay applies a frame's events before running that frame. Writer and parser
 * share one set of words, so a change to either needs the other changed with it. The replay leaves
 * the seed and the scene alone: whoever starts it has to set the engine up from them first.
 */
#include "platform/automation/input_recording.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

#include "platform/core/small_file.h"
#include "platform/engine/engine.h"

namespace zh {

namespace {
using Type = InputEvent::Type;

// fmt writes floats in the shortest form that reads back to the same value, so positions survive
// the trip through text. A type outside the switch gives an empty line, which the parser skips.
std::string eventLine(const InputEvent& e) {
    switch (e.type) {
        case Type::touchDown: return fmt::format("down {} {} {}", e.finger, e.position.x, e.position.y);
        case Type::touchMove: return fmt::format("move {} {} {}", e.finger, e.position.x, e.position.y);
        case Type::touchUp: return fmt::format("up {}", e.finger);
        case Type::keyDown: return fmt::format("key {}", keyName(e.key));
        case Type::keyUp: return fmt::format("keyup {}", keyName(e.key));
        case Type::screenSize: return fmt::format("screen {} {}", e.position.x, e.position.y);
    }
    return {};
}

// The bound also keeps out huge but finite values, such as 1e9.
bool finite(float v) { return std::isfinite(v) && std::fabs(v) < 1e7f; }

// One event line; false when it is not one.
bool parseEvent(const std::string& word, std::istringstream& in, InputEvent& e) {
    std::string name;
    if (word == "down" || word == "move") {
        e.type = word == "down" ? Type::touchDown : Type::touchMove;
        return static_cast<bool>(in >> e.finger >> e.position.x >> e.position.y) && finite(e.position.x) &&
               finite(e.position.y);
    }
    if (word == "up") {
        e.type = Type::touchUp;
        return static_cast<bool>(in >> e.finger);
    }
    if (word == "key" || word == "keyup") {
        e.type = word == "key" ? Type::keyDown : Type::keyUp;
        in >> name;
        // A name that keyFromName does not know makes the line a bad event instead of a silent gap
        // in the replay.
        e.key = keyFromName(name);
        return e.key != Key::unknown;
    }
    if (word == "screen") {
        e.type = Type::screenSize;
        // Both sides have to lie in 1..16384; comparisons with NaN are false, so that is refused
        // too.
        return static_cast<bool>(in >> e.position.x >> e.position.y) && e.position.x >= 1 && e.position.y >= 1 &&
               e.position.x <= 16384 && e.position.y <= 16384;
    }
    return false;
}
}  // namespace

std::optional<InputRecording> parseRecording(std::string_view text, const std::string& name, std::string& error) {
    InputRecording recording;
    int number = 0;
    // `number` is captured by reference, so the message uses its value at the time of the call.
    // Returning nullopt lets the parser report and leave in one statement.
    auto fail = [&](const std::string& what) {
        error = fmt::format("{}: line {}: {}", name, number, what);
        return std::nullopt;
    };
    // Cuts one line off the front of `text`. A newline at the very end adds no extra empty line: a
    // text of `a` and a newline gives `a`, then false.
    auto nextLine = [&text](std::string& line) {
        if (text.empty()) return false;
        std::size_t end = text.find('\n');
        line.assign(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        return true;
    };
    std::string line;
    if (!nextLine(line) || line != "zonehop-input 1") return fail("not a zonehop input recording");
    ++number;
    while (nextLine(line)) {
        ++number;
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        if (word == "seed") {
            if (!(in >> recording.seed)) return fail("bad seed");
        } else if (word == "scene") {
            // The rest of the line is the name, since a scene such as `Level 1` contains a space;
            // std::ws drops the gap after the word.
            std::getline(in >> std::ws, recording.scene);
        } else if (word == "frame") {
            RecordedFrame frame;
            // Times from 0 to 10 seconds pass; the negated test also refuses NaN.
            if (!(in >> frame.seconds) || !(frame.seconds >= 0) || frame.seconds > 10) return fail("bad frame time");
            recording.frames.push_back(std::move(frame));
        } else {
            InputEvent e;
            if (!parseEvent(word, in, e)) return fail("bad event '" + line + "'");
            // Events belong to the frame line above them: `frame`, `down`, `up`, `frame` gives two
            // events to the first frame and none to the second.
            if (recording.frames.empty()) return fail("an event before the first frame");
            recording.frames.back().events.push_back(e);
        }
    }
    return recording;
}

std::optional<InputRecording> readRecording(const std::filesystem::path& path, std::string& error) {
    std::string text;
    if (!readSmallFile(path, maxRecordingBytes, text, error)) return std::nullopt;
    return parseRecording(text, path.string(), error);
}

// These lines have to match what parseRecording expects, the first one to the letter.
InputRecorder::InputRecorder(const std::filesystem::path& path, std::uint32_t seed, const std::string& scene)
    : out_(path) {
    out_ << "zonehop-input 1\nseed " << seed << "\nscene " << scene << '\n';
}

void InputRecorder::frame(float seconds, const std::vector<InputEvent>& events) {
    // The frame line goes first because the parser attaches events to the latest frame.
    out_ << fmt::format("frame {}\n", seconds);
    for (const InputEvent& e : events) out_ << eventLine(e) << '\n';
    out_.flush();  // a crash still leaves a playable recording up to the last frame
}

void InputReplay::step(Engine& engine) {
    if (done()) return;
    // The position moves on before the engine runs; a call after the last frame does nothing.
    const RecordedFrame& frame = recording_.frames[next_++];
    for (const InputEvent& e : frame.events) engine.input().apply(e);
    engine.frame(frame.seconds);
}

// Stops early when the game asks to quit, which leaves done() false if frames remain.
void InputReplay::playAll(Engine& engine) {
    while (!done() && !engine.quitRequested()) step(engine);
}

}  // namespace zh
