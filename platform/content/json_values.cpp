/*
 * Converts single JSON values into the types that fields use. A reader checks the kind of value
 * first, then its size or range, and throws through fail() instead of coercing or clamping.
 * Vectors and colour lists share readNumbers, which passes its elements to readFloat, so the
 * numeric limits hold for them too. Nothing is kept between calls.
 */
#include "platform/content/json_values.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/layer_names.h"

namespace zh::content {

namespace {

using json = nlohmann::json;

// Reading 1 as a bool, for instance, reports "expected true or false, found a number".
[[noreturn]] void wrongKind(const json& value, const char* expected, const Where& where) {
    fail(where, fmt::format("expected {}, found {}", expected, kindName(value)));
}

std::string rangeText(Range r) {
    if (std::isinf(r.min)) return fmt::format("at most {}", r.max);
    if (std::isinf(r.max)) return fmt::format("at least {}", r.min);
    return fmt::format("{} to {}", r.min, r.max);
}

// No number of a scene is larger than this unless its field declares a range of its own: world
// units, pixels and seconds of a level never come near it, and a larger value only breaks the
// physics (a speed of 3e38 leaves the character unable to move at all).
constexpr double sceneNumberLimit = 1e6;

// Both ends are inclusive, and an infinite end is replaced on its own. A field declared with just
// a minimum of 0 accepts 0 to 1e6, while one declared {0, 2e6} accepts 1.5e6. `r` is a copy, so
// the message shows the limits actually applied.
void checkRange(double v, Range r, const Where& where) {
    if (std::isinf(r.min)) r.min = -sceneNumberLimit;
    if (std::isinf(r.max)) r.max = sceneNumberLimit;
    if (v < r.min || v > r.max) fail(where, fmt::format("{} is out of range ({})", v, rangeText(r)));
}

// Every element of a short list of numbers, as floats.
template <std::size_t N>
std::array<float, N> readNumbers(const json& value, std::size_t least, const char* expected, const Where& where) {
    if (!value.is_array() || value.size() < least || value.size() > N) wrongKind(value, expected, where);
    // Elements not written stay 0, so a caller with optional elements must look at value.size() to
    // tell a missing one from a written 0.
    std::array<float, N> out{};
    for (std::size_t i = 0; i < value.size(); ++i) {
        // readFloat would refuse this as well, but could not say which element is wrong; places
        // count from 1.
        if (!value[i].is_number())
            fail(where, fmt::format("expected {}, found {} in place {}", expected, kindName(value[i]), i + 1));
        out[i] = readFloat(value[i], {}, where);
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color parseHexColor(const std::string& text, const Where& where) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        fail(where, fmt::format("'{}' is not a colour: write \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", text));
    // Alpha starts at 1, so a colour with six digits is opaque.
    float channel[4] = {1, 1, 1, 1};
    // Each step reads two digits: seven characters give i = 1, 3, 5 and fill three channels, nine
    // fill four. In "#FF8000", FF is 15 * 16 + 15 = 255, giving 1.0, and 80 is 128, giving about
    // 0.502.
    for (std::size_t i = 1, c = 0; i + 1 < text.size(); i += 2, ++c) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) fail(where, fmt::format("'{}' is not a colour: bad hexadecimal digit", text));
        channel[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

}  // namespace

float readFloat(const json& value, Range range, const Where& where) {
    if (!value.is_number()) wrongKind(value, "a number", where);
    double v = value.get<double>();
    // Comes before the cast because converting a double beyond float's range is undefined, and a
    // field's declared range might be wider than a float.
    if (std::fabs(v) > std::numeric_limits<float>::max()) fail(where, fmt::format("{} does not fit a float", v));
    checkRange(v, range, where);
    return static_cast<float>(v);
}

int readInt(const json& value, Range range, const Where& where) {
    if (!value.is_number()) wrongKind(value, "a whole number", where);
    double v;
    // Must precede the signed test, because is_number_integer() is also true for unsigned values.
    // Read as signed, 18446744073709551615 would turn into -1 and pass.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            fail(where, fmt::format("{} does not fit a 32-bit whole number", u));
        v = static_cast<double>(u);
    } else if (value.is_number_integer()) {
        auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            fail(where, fmt::format("{} does not fit a 32-bit whole number", i));
        v = static_cast<double>(i);
    } else {
        v = value.get<double>();
        // A number written with a fraction or exponent is accepted if its value is whole: 3.0
        // gives 3, 3.5 is refused.
        if (v != std::floor(v)) fail(where, fmt::format("expected a whole number, found {}", v));
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            fail(where, fmt::format("{} does not fit a 32-bit whole number", v));
    }
    checkRange(v, range, where);
    // The value is whole and within int's limits on each path above, and a double holds every
    // 32-bit integer exactly, so the cast loses nothing.
    return static_cast<int>(v);
}

bool readBool(const json& value, const Where& where) {
    if (!value.is_boolean()) wrongKind(value, "true or false", where);
    return value.get<bool>();
}

std::string readText(const json& value, const Where& where) {
    if (!value.is_string()) wrongKind(value, "a string", where);
    return value.get<std::string>();
}

Vec2 readVec2(const json& value, const Where& where) {
    auto n = readNumbers<2>(value, 2, "a vector [x, y]", where);
    return {n[0], n[1]};
}

Vec3 readVec3(const json& value, Vec3 current, const Where& where) {
    auto n = readNumbers<3>(value, 2, "a vector [x, y, z] or [x, y]", where);
    // With a current value of (0, 1, -10), [4, 5] gives (4, 5, -10) and [4, 5, 0] gives (4, 5, 0).
    return {n[0], n[1], value.size() == 3 ? n[2] : current.z};
}

Color readColor(const json& value, const Where& where) {
    if (value.is_string()) return parseHexColor(value.get<std::string>(), where);
    auto n = readNumbers<4>(value, 3, "a colour [r, g, b, a] or \"#RRGGBBAA\"", where);
    // readNumbers applied just the general limit, so channels are checked again here; [255, 128,
    // 0] fails at its first element.
    for (std::size_t i = 0; i < value.size(); ++i) checkRange(n[i], {0, 1}, where);
    return {n[0], n[1], n[2], value.size() == 4 ? n[3] : 1.0f};
}

LayerMask readLayerMask(const json& value, const LayerNames& layers, const Where& where) {
    if (!value.is_array()) wrongKind(value, "a list of layer names", where);
    LayerMask mask;
    for (const json& entry : value) {
        if (!entry.is_string()) wrongKind(entry, "a layer name", where);
        auto layer = layers.indexOf(entry.get_ref<const std::string&>());
        if (!layer) fail(where, fmt::format("unknown layer '{}'", entry.get_ref<const std::string&>()));
        // indexOf yields 0 to 31, so the shift stays within 32 bits. Layers 0 and 3 set 1 | 8 = 9;
        // a name listed twice sets the same bit again.
        mask.bits |= 1u << *layer;
    }
    return mask;
}

std::string readObjectPath(const json& value, const Where& where) {
    if (value.is_null()) return {};
    if (!value.is_string()) wrongKind(value, "an object path or null", where);
    const auto& path = value.get_ref<const std::string&>();
    // Rules out empty names between slashes and keeps an empty result for null alone. This checks
    // the form; whether the object exists is not looked at here.
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != path.npos)
        fail(where, fmt::format("'{}' is not an object path: write names from a root joined by '/'", path));
    return path;
}

}  // namespace zh::content
