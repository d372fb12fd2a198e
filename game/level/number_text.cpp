#include "game/level/number_text.h"

#include <cmath>

#include <fmt/format.h>

namespace zh::game {

ShortText wholeNumberText(float value) {
    ShortText t;
    double whole = std::round(static_cast<double>(value));
    if (whole == 0) whole = 0;  // no "-0" for small negative values
    auto r = fmt::format_to_n(t.chars_.data(), t.chars_.size(), "{:.0f}", whole);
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
