#pragma once
// One stored value: a float or a 32-bit signed integer, kept as its 32 bits so that comparing two
// values is exact (NaN equals NaN, -0 differs from 0) and costs one integer compare.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zh {

enum class ValueKind : std::uint8_t {
    floating = 0,  // a 32-bit float
    integer = 1,   // a 32-bit signed integer
};

struct StoredValue {
    ValueKind kind = ValueKind::floating;
    std::uint32_t bits = 0;  // the float's or the integer's bit pattern

    // NaNs collapse to one pattern: the file keeps NaN as NULL, so any other payload could not come back.
    static StoredValue ofFloat(float value) {
        if (std::isnan(value)) value = std::numeric_limits<float>::quiet_NaN();
        return {ValueKind::floating, std::bit_cast<std::uint32_t>(value)};
    }
    static StoredValue ofInt(std::int32_t value) { return {ValueKind::integer, std::bit_cast<std::uint32_t>(value)}; }
    float asFloat() const { return std::bit_cast<float>(bits); }          // meaningful for floats
    std::int32_t asInt() const { return std::bit_cast<std::int32_t>(bits); }  // meaningful for integers
    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

}  // namespace zh
