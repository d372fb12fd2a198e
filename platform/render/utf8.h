#pragma once
// Decodes UTF-8 one code point at a time; a broken sequence gives U+FFFD and moves on one byte,
// so text from a scene or a save file can never make the decoder read past the end.
#include <string_view>

namespace zh {

char32_t nextCodePoint(std::string_view text, std::size_t& at);  // at moves past the code point

}  // namespace zh
