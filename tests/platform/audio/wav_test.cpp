/*
 * Builds small WAV files in memory, breaks them in one way at a time and checks what the parser
 * and the audio system make of them. makeWav produces the sound starting point, and put16 and
 * put32 patch single header fields of it by byte offset. The parser tests pass those bytes
 * straight to parseWav; the folder tests write them to disk, so that AudioSystem finds them as
 * files and reports refusals through the shared log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/wav_reader.h"
#include "platform/core/log.h"

namespace zh {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF requires: 24 is stored as 18 00 in hex. The caller must keep at + 1
// inside the buffer, since nothing here grows it.
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = v & 0xff;
    b[at + 1] = v >> 8;
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xff;
}

// A well-formed 16-bit PCM file: header (44 bytes: fmt at 20, data size at 40) and the samples.
Bytes makeWav(const std::vector<std::int16_t>& samples, int channels = 1) {
    // The vector starts zeroed and at its final length, so the fields below can be written in any
    // order.
    Bytes b(44 + samples.size() * 2);
    std::copy_n("RIFF", 4, b.begin());
    std::copy_n("WAVEfmt ", 8, b.begin() + 8);
    std::copy_n("data", 4, b.begin() + 36);
    // The RIFF size leaves out its own 8-byte tag and size: four mono samples make 52 bytes, so 44
    // is stored.
    put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    put32(b, 16, 16);
    put16(b, 20, 1);
    put16(b, 22, static_cast<std::uint16_t>(channels));
    put32(b, 24, 44100);
    put32(b, 28, 44100u * 2 * channels);
    put16(b, 32, static_cast<std::uint16_t>(2 * channels));
    put16(b, 34, 16);
    put32(b, 40, static_cast<std::uint32_t>(samples.size() * 2));
    // The cast keeps the two's complement bits, so -100 goes out as 9C FF. Stereo samples are
    // expected already interleaved, left then right.
    for (std::size_t i = 0; i < samples.size(); ++i) put16(b, 44 + 2 * i, static_cast<std::uint16_t>(samples[i]));
    return b;
}

// Stereo pairs are averaged: 100 and 300 give 200. The second pair sums to -65536, which does not
// fit 16 bits, so the mix has to add in a wider type to return -32768.
TEST(Wav, ReadsMonoAndMixesStereoDown) {
    std::string error;
    auto mono = parseWav("a", makeWav({0, 100, -100, 0}), error);
    ASSERT_TRUE(mono) << error;
    EXPECT_EQ(mono->samples, (std::vector<std::int16_t>{0, 100, -100, 0}));
    auto stereo = parseWav("b", makeWav({100, 300, -32768, -32768}, 2), error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->samples, (std::vector<std::int16_t>{200, -32768}));
}

TEST(Wav, RefusesBrokenFiles) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* reason;
    };
    // Most rows change one field and leave the fields that depend on it, so the expected reason
    // also pins which mismatch is reported: 8-bit keeps a block size of 2, yet the bit depth must
    // be named. Rows that shorten the file also correct the RIFF size where the length check would
    // otherwise answer first.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "not a RIFF WAVE"},
        {"not RIFF", [](Bytes& b) { b[0] = 'X'; }, "not a RIFF WAVE"},
        {"not WAVE", [](Bytes& b) { b[8] = 'A'; }, "not a RIFF WAVE"},
        {"truncated", [](Bytes& b) { b.resize(b.size() - 3); }, "shorter than its header"},
        {"huge RIFF size", [](Bytes& b) { put32(b, 4, 0xFFFFFFFF); }, "shorter than its header"},
        {"data past the end", [](Bytes& b) { put32(b, 40, 0x7FFFFFF0); }, "runs past the end"},
        {"fmt past the end", [](Bytes& b) { put32(b, 16, 0xFFFFFFFF); }, "runs past the end"},
        {"short fmt",
         [](Bytes& b) {
             // An 8-byte fmt chunk ends at 20 + 8 = 28, so bytes 28 to 35 are cut out to bring the
             // data chunk right behind it.
             put32(b, 16, 8);
             b.erase(b.begin() + 28, b.begin() + 36);
             put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
         },
         "fmt chunk is too short"},
        {"no fmt", [](Bytes& b) { b[12] = 'x'; }, "no fmt chunk"},
        {"no data", [](Bytes& b) { b[36] = 'x'; }, "no data chunk"},
        {"float samples", [](Bytes& b) { put16(b, 20, 3); }, "not integer PCM"},
        {"8-bit", [](Bytes& b) { put16(b, 34, 8); }, "only 16-bit"},
        {"six channels", [](Bytes& b) { put16(b, 22, 6); }, "only 1 or 2"},
        {"no channels", [](Bytes& b) { put16(b, 22, 0); }, "only 1 or 2"},
        {"48 kHz", [](Bytes& b) { put32(b, 24, 48000); }, "Hz"},
        {"wrong block size", [](Bytes& b) { put16(b, 32, 4); }, "block size"},
        {"wrong byte rate", [](Bytes& b) { put32(b, 28, 1); }, "byte rate"},
        {"half a sample", [](Bytes& b) { put32(b, 40, 7); b.resize(51); put32(b, 4, 43); }, "whole number"},
        {"no samples", [](Bytes& b) { put32(b, 40, 0); b.resize(44); put32(b, 4, 36); }, "no samples"},
    };
    for (const Case& c : cases) {
        Bytes bytes = makeWav({1, 2, 3, 4});
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(parseWav("x", bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// A sound folder as content ships it: one replacement, one broken file, one file that is no sound.
class SoundFolderTest : public ::testing::TestWithParam<bool> {
protected:
    // 441 samples at 44100 Hz last 0.01 s, the length the test later recognises the replacement
    // by.
    void SetUp() override {
        std::filesystem::create_directories(folder);
        write("jump.wav", makeWav(std::vector<std::int16_t>(441, 0)));
        Bytes broken = makeWav({1, 2});
        put16(broken, 34, 24);
        write("Broken.WAV", broken);
        write("readme.txt", {'h', 'i'});
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void write(const char* name, const Bytes& bytes) {
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
    }
    // The name of a parameterised test holds a slash, as in ".../Silent", so each variant gets its
    // own nested folder and SetUp has to create the parents too.
    std::filesystem::path folder = std::filesystem::path(ZH_BINARY_DIR) / "audio-test-sounds" /
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_P(SoundFolderTest, ReplacesSynthesisedClipsAndRefusesBrokenOnes) {
    AudioSystem audio(GetParam());
    log().clear();
    // Playing before loading makes the folder replace a clip that has already been asked for.
    audio.playClipAtPoint("jump", {}, 1);
    // Only jump.wav counts: the broken file and the text file add nothing to the result.
    EXPECT_EQ(audio.loadSoundFolder(folder), 1);
    ASSERT_NE(audio.findClip("jump"), nullptr);
    EXPECT_FLOAT_EQ(audio.findClip("jump")->length(), 0.01f);
    EXPECT_EQ(audio.findClip("Broken"), nullptr);
    EXPECT_TRUE(log().contains("Broken.WAV refused: 24-bit"));
    EXPECT_EQ(audio.findClip("readme"), nullptr);
    EXPECT_EQ(audio.loadSoundFolder(folder / "missing"), 0);
}

INSTANTIATE_TEST_SUITE_P(Device, SoundFolderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithDevice" : "Silent"; });

}  // namespace
}  // namespace zh
