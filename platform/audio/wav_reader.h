#pragma once
// Reads sound files that replace or add clips: RIFF WAVE, integer PCM, 16-bit, one or two channels
// (two are mixed down), 44.1 kHz. Anything else, and any size that does not add up, is refused with
// the reason, so a broken file in the content folder never turns into noise or a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zh {

constexpr std::size_t maximumWavBytes = 64u << 20;  // bytes: larger files are refused unread
constexpr double maximumWavSeconds = 600;           // seconds: longer clips are refused

// The clip held by a WAV file's bytes; nullopt with the reason in `error` when it is refused.
std::optional<AudioClip> parseWav(std::string name, std::span<const std::uint8_t> bytes, std::string& error);
// The same for a file on disk.
std::optional<AudioClip> readWavFile(const std::filesystem::path& path, std::string name, std::string& error);
// The `*.wav` files directly inside `folder`, sorted by name; none when it is not a folder.
std::vector<std::filesystem::path> wavFilesIn(const std::filesystem::path& folder);

}  // namespace zh
