#pragma once
// A short text built in place, for labels written every frame without allocating.
#include <array>
#include <cstddef>
#include <string_view>

#include <fmt/format.h>

namespace zh::game {

class TextBuffer {
public:
    TextBuffer() = default;
    explicit TextBuffer(std::string_view text) { append(text); }

    // Adds text; what does not fit in the 64 characters is cut off.
    TextBuffer& append(std::string_view text) {
        size_ += text.copy(chars_.data() + size_, chars_.size() - size_);
        return *this;
    }
    // Adds formatted text (fmt syntax), cut off the same way.
    template <class... Args>
    TextBuffer& format(fmt::format_string<Args...> pattern, Args&&... args) {
        auto r = fmt::format_to_n(chars_.data() + size_, chars_.size() - size_, pattern, std::forward<Args>(args)...);
        size_ = std::min(chars_.size(), size_ + r.size);
        return *this;
    }
    std::string_view view() const { return {chars_.data(), size_}; }
    operator std::string_view() const { return view(); }

private:
    std::array<char, 64> chars_{};
    std::size_t size_ = 0;
};

// The general number format: a whole number as its plain digits, otherwise the shortest
// decimal that reads back as the same float (12.5 stays "12.5").
inline TextBuffer generalNumberText(float value) { return TextBuffer().format("{}", value == 0 ? 0.0f : value); }

}  // namespace zh::game
