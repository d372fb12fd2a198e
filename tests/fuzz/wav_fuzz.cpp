// Feeds arbitrary bytes to the WAV reader: each input is refused with a reason or becomes a clip,
// and never crashes, leaks or reads out of bounds.
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto clip = zh::parseWav("fuzz", std::span<const std::uint8_t>(data, size), error);
    if (!clip && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
