// Feeds arbitrary bytes to the PNG gate in front of the decoder: each input is refused with a
// reason or has a header of at most 4096 pixels a side, and a small picture whose chunks are whole
// is decoded as the art loader decodes it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/png.h"
#include "platform/render/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    zh::PngHeader header;
    if (!zh::readPngHeader(std::span<const std::uint8_t>(data, size), header, error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (header.width < 1 || header.height < 1 || header.width > zh::maxPngSide || header.height > zh::maxPngSide)
        __builtin_trap();
    // Larger pictures only cost the decoder's time here, not new paths.
    if (header.width > 512 || header.height > 512) return 0;
    if (!zh::checkPngChunks(std::span<const std::uint8_t>(data, size), error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    zh::decodePng(std::vector<std::uint8_t>(data, data + size), error);
    return 0;
}
