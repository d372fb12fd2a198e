/*
 * Copies, blends and fills rectangles of 32-bit pixels that hold alpha in the top byte, then red,
 * green and blue. For blending, draw picks one row function per call from the alpha flags of both
 * pictures and the tint, so these choices are settled before the pixel loops run, and then feeds
 * it row by row. The blend exists in scalar, SSE2 and AVX2 forms with the same rounding. Nothing
 * is clipped here: callers must pass areas that lie inside the pictures.
 */
#include "platform/render/pixel_loops.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace zh::pixels {

namespace {

// x / 255, rounded, for x up to 255 * 255.
inline std::uint32_t div255(std::uint32_t x) { return ((x + 128) * 257) >> 16; }

constexpr std::uint32_t alphaMask = 0xff000000u;

inline std::uint32_t channel(std::uint32_t p, int shift) { return (p >> shift) & 255; }

// The scalar loops keep to plain arithmetic on 32-bit lanes, with no branch per pixel; where SSE2
// is there, blending takes four pixels at a time in 16-bit lanes, and skips groups of four that
// are wholly clear or copies groups that are wholly solid.

template <bool SourceAlpha, bool TargetAlpha, bool Coloured>
void blendScalar(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n, Tint t) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t sp = s[i], dp = d[i];
        // A source alpha of 128 with a tint alpha of 128 gives div255(16384) = 64, which leaves
        // keep at 191.
        std::uint32_t a = div255((SourceAlpha ? sp >> 24 : 255u) * t.a), keep = 255 - a;
        std::uint32_t sr = channel(sp, 16), sg = channel(sp, 8), sb = channel(sp, 0);
        if constexpr (Coloured) {
            sr = div255(sr * t.r);
            sg = div255(sg * t.g);
            sb = div255(sb * t.b);
        }
        // The weights a and keep add up to 255, so each sum stays within the range of div255. With
        // a = 64, a red of 200 over 100 gives div255(12800 + 19100) = 125.
        std::uint32_t r = div255(sr * a + channel(dp, 16) * keep);
        std::uint32_t g = div255(sg * a + channel(dp, 8) * keep);
        std::uint32_t b = div255(sb * a + channel(dp, 0) * keep);
        // Coverage adds up: a = 64 over a target alpha of 128 gives 64 + div255(128 * 191) = 160.
        // A target without alpha keeps its top byte as it was.
        std::uint32_t top = TargetAlpha ? (a + div255(channel(dp, 24) * keep)) << 24 : dp & alphaMask;
        d[i] = top | r << 16 | g << 8 | b;
    }
}

#if defined(__SSE2__)
template <bool SourceAlpha, bool TargetAlpha, bool Coloured>
void blendRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n, Tint t) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
    const __m128i opacity = _mm_set1_epi16(t.a);
    // The lanes are listed from the lowest, which is the blue byte of a pixel here. The 255 in the
    // alpha lane lets alpha pass through the tint unchanged.
    const __m128i colour = _mm_setr_epi16(t.b, t.g, t.r, 255, t.b, t.g, t.r, 255);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(alphaMask));
    // Adding x >> 8 and shifting by 8 equals multiplying by 257 and shifting by 16, but stays
    // inside 16 bits: the largest input, 65025, becomes 65153 and then 65407.
    auto div = [&](__m128i x) {  // div255 in each 16-bit lane
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    // Two pixels in 16-bit lanes (blue, green, red, alpha each); the source's alpha lane counts as
    // full, so the target's alpha comes out as a + its own times (1 - a).
    auto mix = [&](__m128i src, __m128i dst) {
        // The selector 0xff takes lane 3 four times, so each pixel's alpha is spread over all four
        // of its lanes.
        __m128i a = SourceAlpha ? _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xff), 0xff) : full;
        a = div(_mm_mullo_epi16(a, opacity));
        if constexpr (Coloured) src = div(_mm_mullo_epi16(src, colour));
        src = _mm_or_si128(src, alphaLanes);
        // The low halves of the products are enough, because neither they nor their sum can pass
        // 65025.
        return div(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, _mm_sub_epi16(full, a))));
    };
    bool plain = !Coloured && t.a == 255;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if constexpr (SourceAlpha) {
            __m128i alpha = _mm_and_si128(sp, alphaBytes);
            // A source alpha of zero leaves the target as it is under any tint, so neither a load
            // nor a store is needed.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;  // all clear
            // Copying is allowed only when the tint would change neither colour nor alpha.
            if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);  // all solid
                continue;
            }
        }
        __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i out = _mm_packus_epi16(mix(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero)),
                                       mix(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero)));
        // Takes the colours from the blend and the top byte from the old target.
        if constexpr (!TargetAlpha) out = _mm_or_si128(_mm_andnot_si128(alphaBytes, out), _mm_and_si128(dp, alphaBytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
    // The up to three pixels left over go through the scalar loop, whose equal rounding keeps the
    // row's end from looking different. For n = 10 it gets the last two.
    blendScalar<SourceAlpha, TargetAlpha, Coloured>(d + i, s + i, n - i, t);
}

// The same eight pixels at a time, where the processor has AVX2 (checked once when first asked).
#define ZH_AVX2 __attribute__((target("avx2")))
// The target attribute allows AVX2 instructions in these functions alone, so they may run only
// after hasAvx2 has returned true.
ZH_AVX2 inline __m256i div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// With SourceAlpha set, Faded = false leaves the tint's opacity out of the sum, so that form is
// right only for a tint alpha of 255; draw sets the flag accordingly.
template <bool SourceAlpha, bool Coloured, bool Faded>
ZH_AVX2 inline __m256i mixAvx2(__m256i src, __m256i dst, __m256i opacity, __m256i colour) {
    const __m256i full = _mm256_set1_epi16(255);
    // Without source alpha the pixel counts as 255, and div255(255 * t.a) is t.a itself, so the
    // opacity can serve directly.
    __m256i a = SourceAlpha ? _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xff), 0xff) : opacity;
    if (SourceAlpha && Faded) a = div255x16(_mm256_mullo_epi16(a, opacity));
    if constexpr (Coloured) src = div255x16(_mm256_mullo_epi16(src, colour));
    src = _mm256_or_si256(src, _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255));
    return div255x16(_mm256_add_epi16(_mm256_mullo_epi16(src, a), _mm256_mullo_epi16(dst, _mm256_sub_epi16(full, a))));
}

template <bool SourceAlpha, bool TargetAlpha, bool Coloured, bool Faded>
ZH_AVX2 void blendRowAvx2(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n, Tint t) {
    const __m256i zero = _mm256_setzero_si256(), opacity = _mm256_set1_epi16(t.a);
    const __m256i colour =
        _mm256_setr_epi16(t.b, t.g, t.r, 255, t.b, t.g, t.r, 255, t.b, t.g, t.r, 255, t.b, t.g, t.r, 255);
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(alphaMask));
    bool plain = !Coloured && t.a == 255;
    // Eight pixels; the last few of a row go through the same steps in the lanes of `lanes`
    // (masked loads read nothing, and masked stores write nothing, outside them).
    auto eight = [&](int i, __m256i lanes, bool whole) ZH_AVX2 {
        __m256i sp = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i))
                           : _mm256_maskload_epi32(reinterpret_cast<const int*>(s + i), lanes);
        auto store = [&](__m256i v) ZH_AVX2 {
            if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), v);
            else _mm256_maskstore_epi32(reinterpret_cast<int*>(d + i), lanes, v);
        };
        if constexpr (SourceAlpha) {
            // Lanes left out by a masked load read as zero, so they do not stand in the way of
            // this skip at the end of a row.
            if (_mm256_testz_si256(sp, alphaBytes)) return;  // all clear
            // In a partial group the zero lanes make this test fail. Its solid pixels then take
            // the blend, where a = 255 gives back their own colours.
            if (plain && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sp, alphaBytes), alphaBytes)) == -1)
                return store(sp);  // all solid
        }
        __m256i dp = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i))
                           : _mm256_maskload_epi32(reinterpret_cast<const int*>(d + i), lanes);
        // Unpacking and packing both work within each half, so the pixels come back in order.
        __m256i out =
            _mm256_packus_epi16(mixAvx2<SourceAlpha, Coloured, Faded>(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), opacity, colour),
                                mixAvx2<SourceAlpha, Coloured, Faded>(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), opacity, colour));
        // The blend instruction looks at the top bit of each mask byte, so exactly the alpha bytes
        // come from dp.
        if constexpr (!TargetAlpha) out = _mm256_blendv_epi8(out, dp, alphaBytes);
        store(out);
    };
    const __m256i all = _mm256_set1_epi32(-1);
    int i = 0;
    for (; i + 8 <= n; i += 8) eight(i, all, true);
    // With three pixels left, 3 is greater than 0, 1 and 2, which switches on the first three
    // lanes and leaves five off.
    if (i < n) eight(i, _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)), false);
}
#undef ZH_AVX2

bool hasAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#else
// Carries the name and template parameters of the SSE2 form, so blendFor can pick it in the same
// way.
template <bool SourceAlpha, bool TargetAlpha, bool Coloured>
void blendRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n, Tint t) {
    blendScalar<SourceAlpha, TargetAlpha, Coloured>(d, s, n, t);
}
#endif

template <bool Coloured>
void copyRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n, std::uint32_t setAlpha, Tint t) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t sp = s[i];
        if constexpr (Coloured)
            sp = (sp & alphaMask) | div255(channel(sp, 16) * t.r) << 16 | div255(channel(sp, 8) * t.g) << 8 |
                 div255(channel(sp, 0) * t.b);
        // The source's alpha comes through the tint unchanged; a setAlpha of zero leaves it so,
        // and alphaMask makes the pixel opaque.
        d[i] = sp | setAlpha;
    }
}

using RowFn = void (*)(std::uint32_t*, const std::uint32_t*, int, Tint);

// Turns run-time flags into template arguments. The faded flag matters to the AVX2 form alone, as
// blendRow multiplies by the opacity in any case.
template <bool SourceAlpha, bool TargetAlpha>
RowFn blendFor(bool coloured, bool faded) {
#if defined(__SSE2__)
    if (hasAvx2()) {
        if (faded)
            return coloured ? blendRowAvx2<SourceAlpha, TargetAlpha, true, true>
                            : blendRowAvx2<SourceAlpha, TargetAlpha, false, true>;
        return coloured ? blendRowAvx2<SourceAlpha, TargetAlpha, true, false>
                        : blendRowAvx2<SourceAlpha, TargetAlpha, false, false>;
    }
#endif
    return coloured ? blendRow<SourceAlpha, TargetAlpha, true> : blendRow<SourceAlpha, TargetAlpha, false>;
}

}  // namespace

// Source and target rows must not overlap, since both memcpy and the __restrict pointers of the
// row loops rely on that.
void draw(const Picture& target, int x, int y, const Picture& source, Rect from, bool blend, Tint tint, bool flipX,
          bool flipY) {
    // Must come before the widths below are cast to std::size_t, where a negative one would turn
    // into a huge count.
    if (from.w <= 0 || from.h <= 0) return;
    bool coloured = !tint.plainColour();
    // A mirrored row is first turned round into a row of its own, so the loops read forwards.
    static thread_local std::vector<std::uint32_t> turned;
    // The buffer keeps its memory between calls on a thread. Each sourceRow call overwrites it, so
    // a turned row has to be used before the next is fetched.
    if (flipX) turned.resize(static_cast<std::size_t>(from.w));
    auto sourceRow = [&](int row) -> const std::uint32_t* {
        // With flipY, from.y = 10 and from.h = 4, the rows are read in the order 13, 12, 11, 10.
        const std::uint32_t* s = source.row(flipY ? from.y + from.h - 1 - row : from.y + row) + from.x;
        if (!flipX) return s;
        std::reverse_copy(s, s + from.w, turned.begin());
        return turned.data();
    };
    // An opaque source at full tint alpha hides the target's colours completely, so it can take
    // the cheaper copy even when blending was asked for.
    if (!blend || (!source.alpha && tint.a == 255)) {
        // Replacing: the target's alpha becomes the source's, or opaque where the source has none.
        std::uint32_t setAlpha = target.alpha && !source.alpha ? alphaMask : 0;
        for (int row = 0; row < from.h; ++row) {
            std::uint32_t* d = target.row(y + row) + x;
            const std::uint32_t* s = sourceRow(row);
            if (!coloured && setAlpha == 0) std::memcpy(d, s, static_cast<std::size_t>(from.w) * 4);
            else if (coloured) copyRow<true>(d, s, from.w, setAlpha, tint);
            else copyRow<false>(d, s, from.w, setAlpha, tint);
        }
        return;
    }
    bool faded = tint.a != 255;
    RowFn rowFn = source.alpha ? (target.alpha ? blendFor<true, true>(coloured, faded) : blendFor<true, false>(coloured, faded))
                               : (target.alpha ? blendFor<false, true>(coloured, faded) : blendFor<false, false>(coloured, faded));
    for (int row = 0; row < from.h; ++row) rowFn(target.row(y + row) + x, sourceRow(row), from.w, tint);
}

void fill(const Picture& target, Rect area, Tint c, bool blend) {
    if (area.w <= 0 || area.h <= 0) return;
    if (!blend || c.a == 255) {
        std::uint32_t value = alphaMask | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
        for (int row = 0; row < area.h; ++row) std::fill_n(target.row(area.y + row) + area.x, area.w, value);
        return;
    }
    // The fill's share is equal for all pixels and is multiplied once, outside the loops. A red of
    // 255 at a = 51 over 100 gives div255(13005 + 20400) = 131.
    std::uint32_t a = c.a, keep = 255 - a, r = c.r * a, g = c.g * a, b = c.b * a;
    for (int row = 0; row < area.h; ++row) {
        std::uint32_t* d = target.row(area.y + row) + area.x;
        for (int i = 0; i < area.w; ++i) {
            std::uint32_t dp = d[i];
            std::uint32_t top = target.alpha ? (a + div255(channel(dp, 24) * keep)) << 24 : dp & alphaMask;
            d[i] = top | div255(r + channel(dp, 16) * keep) << 16 | div255(g + channel(dp, 8) * keep) << 8 |
                   div255(b + channel(dp, 0) * keep);
        }
    }
}

}  // namespace zh::pixels
