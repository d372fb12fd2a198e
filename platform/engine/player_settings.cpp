#include "platform/engine/player_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_system.h"
#include "platform/content/strict_json.h"
#include "platform/core/log.h"
#include "platform/core/small_file.h"
#include "platform/engine/engine.h"

namespace zh {

namespace {

constexpr int largestResolutionSide = 16384;  // pixels: no display mode is larger

// Read as the services' reader of the same file reads it: a regular file only (a FIFO must not
// block the start), at most 64 KiB.
bool readObject(const std::filesystem::path& file, nlohmann::json& json, std::string& problem) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return (json = nlohmann::json::object(), true);
    std::string text, error;
    if (!readSmallFile(file, 64 * 1024, text, error)) {
        problem = error.substr(std::min(error.size(), file.string().size() + 2));  // without "<file>: "
        return false;
    }
    content::JsonProblem p;
    if (!content::parseStrictJson(text, json, p)) return (problem = p.message, false);
    if (!json.is_object()) return (problem = "not a JSON object", false);
    return true;
}

// A new file beside the old one, flushed to the disk, then moved over it: a reader sees the old
// file or the new one, never half of one.
bool writeAtomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::filesystem::path temporary = file;
    temporary += ".new";
    // A new file of our own: whatever a crash or someone else left under that name (a link, a
    // FIFO that would block the open) goes first.
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return (error = std::strerror(errno), false);
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), file.c_str()) == 0) return true;
    error = std::strerror(errno);
    std::filesystem::remove(temporary);
    return false;
}

PlayerSettings fromEngine(Engine& engine) {
    PlayerSettings s;
    engine.audio().mixer().getFloat("Volume", s.volumeDb);
    const Screen& screen = engine.screen();
    s.width = screen.width;
    s.height = screen.height;
    s.quality = screen.qualityLevel;
    s.fullScreen = screen.fullScreen;
    return s;
}

}  // namespace

bool isPlayerSettingKey(std::string_view key) {
    return key == "volume" || key == "resolution" || key == "quality" || key == "fullScreen";
}

std::optional<PlayerSettings> parsePlayerSettings(std::string_view text, std::string& problem) {
    nlohmann::json json;
    content::JsonProblem p;
    if (!content::parseStrictJson(text, json, p)) return (problem = p.message, std::nullopt);
    if (!json.is_object()) return (problem = "not a JSON object", std::nullopt);
    PlayerSettings s;
    if (auto v = json.find("volume"); v != json.end()) {
        if (!v->is_number() || !(v->get<double>() >= -80 && v->get<double>() <= 0))
            return (problem = "'volume' must be a number from -80 to 0", std::nullopt);
        s.volumeDb = v->get<float>();
    }
    if (auto v = json.find("resolution"); v != json.end()) {
        bool ok = v->is_array() && v->size() == 2 && (*v)[0].is_number_integer() && (*v)[1].is_number_integer();
        long long w = ok ? (*v)[0].get<long long>() : 0, h = ok ? (*v)[1].get<long long>() : 0;
        if (!ok || w < 1 || h < 1 || w > largestResolutionSide || h > largestResolutionSide)
            return (problem = "'resolution' must be [width, height] in pixels", std::nullopt);
        s.width = static_cast<int>(w);
        s.height = static_cast<int>(h);
    }
    if (auto v = json.find("quality"); v != json.end()) {
        if (!v->is_number_integer() || v->get<long long>() < 0 || v->get<long long>() > Screen::highestQuality)
            return (problem = fmt::format("'quality' must be a whole number from 0 to {}", Screen::highestQuality),
                    std::nullopt);
        s.quality = v->get<int>();
    }
    if (auto v = json.find("fullScreen"); v != json.end()) {
        if (!v->is_boolean()) return (problem = "'fullScreen' must be true or false", std::nullopt);
        s.fullScreen = v->get<bool>();
    }
    return s;
}

void PlayerSettingsKeeper::load(Engine& engine) {
    std::filesystem::path file = folder_ / PlayerSettings::fileName;
    nlohmann::json json;
    std::string problem;
    std::optional<PlayerSettings> read;
    if (readObject(file, json, problem)) read = parsePlayerSettings(json.dump(), problem);
    if (!read) {
        log().warning(fmt::format("Settings: {}: {}; the screen and sound settings start from their defaults",
                                  file.string(), problem));
        read = PlayerSettings{};
    }
    engine.audio().mixer().setFloat("Volume", read->volumeDb);
    Screen& screen = engine.screen();
    if (read->quality >= 0) screen.qualityLevel = read->quality;
    // A game started with --fullscreen stays so; a kept resolution is a display mode, so it
    // applies in full screen, while a window opens at the size it is asked for.
    screen.fullScreen = screen.fullScreen || read->fullScreen;
    if (screen.fullScreen && read->width > 0) {
        screen.width = read->width;
        screen.height = read->height;
    }
    // What the engine holds now is what the file says: only a later change is written.
    kept_ = fromEngine(engine);
}

bool PlayerSettingsKeeper::keep(Engine& engine) {
    PlayerSettings now = fromEngine(engine);
    if (now == kept_) return true;  // unchanged: no disk work
    std::filesystem::path file = folder_ / PlayerSettings::fileName;
    nlohmann::json json;
    std::string problem;
    if (!readObject(file, json, problem)) json = nlohmann::json::object();  // a broken file is replaced
    json["volume"] = now.volumeDb;
    json["resolution"] = {now.width, now.height};
    json["quality"] = now.quality;
    json["fullScreen"] = now.fullScreen;
    std::string error;
    if (!writeAtomically(file, json.dump(2) + "\n", error)) {
        log().warning(fmt::format("Settings: cannot write {}: {}", file.string(), error));
        return false;
    }
    kept_ = now;
    return true;
}

}  // namespace zh
