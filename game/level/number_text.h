#pragma once
// The texts of amounts and clock fields, built without allocating so labels can be written every
// frame.
#include <array>
#include <cstddef>
#include <string_view>

namespace zh::game {

class ShortText {
public:
    std::string_view view() const { return {chars_.data(), size_}; }
    operator std::string_view() const { return view(); }

private:
    friend ShortText wholeNumberText(float value);
    friend ShortText clockFieldText(int value, char separator);
    std::array<char, 48> chars_{};  // the widest float written out whole fits
    std::size_t size_ = 0;
};

// The value rounded to a whole number (halves away from zero), no separators: 2.5 -> "3".
ShortText wholeNumberText(float value);
// The whole number that text shows (a small negative value gives 0, not -0).
double wholeNumberOf(float value);
// A clock field: "0" in front below 10, then the separator: (7, ':') -> "07:", (123, '.') -> "123.".
ShortText clockFieldText(int value, char separator);

}  // namespace zh::game
