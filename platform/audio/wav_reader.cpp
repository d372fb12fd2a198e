/*
 * Turns the bytes of a WAV file into a mono 16-bit clip, or into a refusal with its reason. A file
 * on disk is checked for size, loaded whole and handed to the byte parser, which checks the RIFF
 * header, cuts the body into chunks, checks the format and then mixes the samples down. The error
 * string doubles as the success flag between these steps, so it has to be empty when the format
 * check starts.
 */
#include "platform/audio/wav_reader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>

#include <fmt/format.h>

namespace zh {
namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// Little-endian: the bytes 44 AC 00 00 (hex) give 44100. The caller makes sure that four bytes
// exist at `at`. The top byte is widened before the shift because a value of 0x80 or more would
// otherwise reach the sign bit of an int.
std::uint32_t read32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t read16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Compares without a bounds check, so the caller ensures that the whole tag fits at `at`.
bool tagIs(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char c, std::uint8_t byte) { return static_cast<std::uint8_t>(c) == byte; });
}

// Views into the caller's bytes, valid as long as those are. The flags are kept apart from the
// spans because a chunk may be present and empty: an empty data chunk ends as "no samples", not
// "no data chunk".
struct Chunks {
    std::span<const std::uint8_t> format, data;
    bool hasFormat = false, hasData = false;
};

// Splits the RIFF body into its chunks; only the first fmt and data chunks count.
bool findChunks(std::span<const std::uint8_t> body, Chunks& chunks, std::string& error) {
    std::size_t at = 0;
    while (body.size() - at >= 8) {
        std::uint32_t size = read32(body, at + 4);
        // The loop condition leaves at least 8 bytes after `at`, so this subtraction cannot wrap.
        // The body starts at byte 12 of the file, hence at + 12 in the message.
        if (size > body.size() - at - 8) {
            error = fmt::format("chunk at byte {} runs past the end of the file", at + 12);
            return false;
        }
        auto content = body.subspan(at + 8, size);
        if (tagIs(body, at, "fmt ") && !chunks.hasFormat) {
            chunks.format = content;
            chunks.hasFormat = true;
        } else if (tagIs(body, at, "data") && !chunks.hasData) {
            chunks.data = content;
            chunks.hasData = true;
        }
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);  // chunks are padded to even sizes
        // A last chunk of odd size may lack its padding byte, which puts `at` one past the end;
        // without this break the unsigned subtraction in the loop condition would wrap and reading
        // would go on outside the body.
        if (at > body.size()) break;
    }
    if (!chunks.hasFormat) error = "no fmt chunk";
    else if (!chunks.hasData) error = "no data chunk";
    return chunks.hasFormat && chunks.hasData;
}

// Accepts only what the game plays: PCM, 16-bit, mono or stereo, 44.1 kHz, consistent sizes.
bool checkFormat(std::span<const std::uint8_t> f, int& channels, std::string& error) {
    if (f.size() < 16) {
        error = "fmt chunk is too short";
        return false;
    }
    std::uint16_t tag = read16(f, 0);
    // An extensible header shorter than 40 bytes keeps its own tag and is refused below as not
    // integer PCM.
    if (tag == formatExtensible && f.size() >= 40) tag = read16(f, 24);  // the sub-format's first field
    channels = read16(f, 2);
    std::uint32_t rate = read32(f, 4), byteRate = read32(f, 8);
    std::uint16_t blockAlign = read16(f, 12), bits = read16(f, 14);
    // The first mismatch gives the reason. Stereo at 44.1 kHz passes with a block of 4 bytes and a
    // byte rate of 176400.
    if (tag != formatPcm) error = fmt::format("format {} is not integer PCM", tag);
    else if (bits != 16) error = fmt::format("{}-bit samples; only 16-bit is played", bits);
    else if (channels != 1 && channels != 2) error = fmt::format("{} channels; only 1 or 2 are played", channels);
    else if (rate != static_cast<std::uint32_t>(AudioClip::sampleRate))
        error = fmt::format("{} Hz; only {} Hz is played", rate, AudioClip::sampleRate);
    else if (blockAlign != channels * 2 || byteRate != rate * blockAlign)
        error = "block size or byte rate does not match the format";
    return error.empty();
}

}  // namespace

std::optional<AudioClip> parseWav(std::string name, std::span<const std::uint8_t> bytes, std::string& error) {
    error.clear();
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    std::uint32_t riffSize = read32(bytes, 4);
    // The RIFF size counts from byte 8 and includes the four bytes of WAVE, so the body is
    // riffSize - 4 bytes from byte 12; bytes after it are ignored.
    if (riffSize < 4 || riffSize > bytes.size() - 8) {
        error = "the file is shorter than its header says";
        return std::nullopt;
    }
    Chunks chunks;
    int channels = 0;
    if (!findChunks(bytes.subspan(12, riffSize - 4), chunks, error) || !checkFormat(chunks.format, channels, error))
        return std::nullopt;
    // checkFormat has left 1 or 2 channels, so the divisor below is 2 or 4, not zero.
    auto frameBytes = static_cast<std::size_t>(channels) * 2;
    std::size_t frames = chunks.data.size() / frameBytes;
    if (chunks.data.size() % frameBytes != 0) error = "data size is not a whole number of samples";
    else if (frames == 0) error = "no samples";
    else if (static_cast<double>(frames) / AudioClip::sampleRate > maximumWavSeconds)
        error = fmt::format("longer than {} seconds", maximumWavSeconds);
    if (!error.empty()) return std::nullopt;

    AudioClip clip{std::move(name), {}};
    clip.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += static_cast<std::int16_t>(read16(chunks.data, i * frameBytes + static_cast<std::size_t>(c) * 2));
        // The average of two 16-bit values fits 16 bits, and the division truncates toward zero:
        // left 5 and right -2 give 1.
        clip.samples[i] = static_cast<std::int16_t>(sum / channels);
    }
    return clip;
}

std::optional<AudioClip> readWavFile(const std::filesystem::path& path, std::string name, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        error = "not a readable file";
        return std::nullopt;
    }
    // Tested before the buffer is allocated. At 4 bytes a frame, stereo reaches this limit after
    // about 380 seconds, before maximumWavSeconds applies.
    if (size > maximumWavBytes) {
        error = fmt::format("larger than {} bytes", maximumWavBytes);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened, or that shrank since its size was taken, fails here.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "could not be read";
        return std::nullopt;
    }
    return parseWav(std::move(name), bytes, error);
}

std::vector<std::filesystem::path> wavFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A missing folder or a failed step ends the loop through `ec` instead of an exception, and
    // the files found so far are returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string extension = it->path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".wav" && it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace zh
