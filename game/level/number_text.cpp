/*
 * Formats numbers into a fixed buffer held inside the returned value, so the text lives only as
 * long as the ShortText it came from.
 */
#include "game/level/number_text.h"

#include <cmath>

#include <fmt/format.h>

namespace zh::game {

double wholeNumberOf(float value) {
    double whole = std::round(static_cast<double>(value));
    return whole == 0 ? 0 : whole;  // no "-0" for small negative values
}

ShortText wholeNumberText(float value) {
    ShortText t;
    auto r = fmt::format_to_n(t.chars_.data(), t.chars_.size(), "{:.0f}", wholeNumberOf(value));
    // format_to_n reports the untruncated length, so the cap keeps view() inside the buffer.
    t.size_ = std::min(r.size, t.chars_.size());
    return t;
}

ShortText clockFieldText(int value, char separator) {
    ShortText t;
    auto r = value < 10 ? fmt::format_to_n(t.chars_.data(), t.chars_.size(), "0{}{}", value, separator)
                        : fmt::format_to_n(t.chars_.data(), t.chars_.size(), "{}{}", value, separator);
    t.size_ = std::min(r.size, t.chars_.size());
    return t;
}

}  // namespace zh::game
