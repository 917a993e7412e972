#include "imaging/region/colour_lift.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <immintrin.h>

#include "imaging/ops/hls.h"

namespace mq {

std::uint32_t LiftedColour(std::uint32_t colour) {
    const Hls hls = ColorRGBToHLS(colour);
    const int luminance = std::clamp(hls.luminance - hls.saturation / 10 + 25, 10, 255);
    return ColorHLSToRGB(hls.hue, luminance, hls.saturation);
}

namespace {

// The AVX2 form works on eight pixels in 32-bit lanes. Every division of the
// colour model has a numerator below 2^24 in magnitude and a divisor of at
// most 510, where the correctly rounded single-float quotient, truncated, is
// the integer quotient: its error stays below the distance 1 / divisor to
// the next whole number.
[[gnu::target("avx2")]] inline __m256i Quotient(__m256i n, __m256i d) {
    return _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(n), _mm256_cvtepi32_ps(d)));
}
[[gnu::target("avx2")]] inline __m256i QuotientBy(__m256i n, float d) {
    return _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(n), _mm256_set1_ps(d)));
}
[[gnu::target("avx2")]] inline __m256i Const(int v) { return _mm256_set1_epi32(v); }
[[gnu::target("avx2")]] inline __m256i Select(__m256i when, __m256i yes, __m256i no) {
    return _mm256_blendv_epi8(no, yes, when);
}
[[gnu::target("avx2")]] inline __m256i Less(__m256i a, __m256i b) { return _mm256_cmpgt_epi32(b, a); }
[[gnu::target("avx2")]] inline __m256i Clamp(__m256i v, int lo, int hi) {
    return _mm256_min_epi32(_mm256_max_epi32(v, Const(lo)), Const(hi));
}

// How far channel c lies below the largest, in sixths of the hue circle.
[[gnu::target("avx2")]] inline __m256i Delta(__m256i hi, __m256i c, __m256i spread) {
    const __m256i below = _mm256_mullo_epi32(_mm256_sub_epi32(hi, c), Const(kHlsMax / 6));
    return Quotient(_mm256_add_epi32(below, _mm256_srli_epi32(spread, 1)), spread);
}

// Hue h wrapped into 0 .. kHlsMax once either way.
[[gnu::target("avx2")]] inline __m256i Wrapped(__m256i h) {
    h = _mm256_add_epi32(h, _mm256_and_si256(Less(h, Const(0)), Const(kHlsMax)));
    return _mm256_sub_epi32(h, _mm256_and_si256(_mm256_cmpgt_epi32(h, Const(kHlsMax)), Const(kHlsMax)));
}

struct Hls8 {
    __m256i hue, luminance, saturation;
};

// ColorRGBToHLS on eight colours.
[[gnu::target("avx2")]] Hls8 ToHls(__m256i r, __m256i g, __m256i b) {
    const __m256i hi = _mm256_max_epi32(r, _mm256_max_epi32(g, b));
    const __m256i lo = _mm256_min_epi32(r, _mm256_min_epi32(g, b));
    const __m256i sum = _mm256_add_epi32(hi, lo);
    const __m256i luminance = QuotientBy(_mm256_add_epi32(_mm256_mullo_epi32(sum, Const(kHlsMax)), Const(255)), 510.0f);
    const __m256i grey = _mm256_cmpeq_epi32(hi, lo);
    // Grey lanes divide by 1 and are replaced below.
    const __m256i spread = _mm256_max_epi32(_mm256_sub_epi32(hi, lo), Const(1));
    const __m256i darkSide = _mm256_cmpgt_epi32(Const(kHlsMax / 2 + 1), luminance);
    const __m256i divisor = _mm256_max_epi32(Select(darkSide, sum, _mm256_sub_epi32(Const(510), sum)), Const(1));
    const __m256i saturation = Quotient(
        _mm256_add_epi32(_mm256_mullo_epi32(spread, Const(kHlsMax)), _mm256_srli_epi32(divisor, 1)), divisor);
    const __m256i dr = Delta(hi, r, spread), dg = Delta(hi, g, spread), db = Delta(hi, b, spread);
    __m256i hue = Select(_mm256_cmpeq_epi32(g, hi), _mm256_add_epi32(Const(kHlsMax / 3), _mm256_sub_epi32(dr, db)),
                         _mm256_add_epi32(Const(kHlsMax * 2 / 3), _mm256_sub_epi32(dg, dr)));
    hue = Select(_mm256_cmpeq_epi32(r, hi), _mm256_sub_epi32(db, dg), hue);
    hue = Wrapped(hue);
    return {Select(grey, Const(kHlsUndefinedHue), hue), luminance, _mm256_andnot_si256(grey, saturation)};
}

// Low + range * along / sixth of the circle, rounded, along a hue sextant.
[[gnu::target("avx2")]] inline __m256i Ramp(__m256i low, __m256i range, __m256i along) {
    return _mm256_add_epi32(
        low, QuotientBy(_mm256_add_epi32(_mm256_mullo_epi32(range, along), Const(kHlsMax / 12)), kHlsMax / 6));
}

// One channel of ColorHLSToRGB's chromatic case, on the RGB scale: rising
// along the first sextant, high up to the half circle, falling along the
// fourth sextant, low beyond.
[[gnu::target("avx2")]] inline __m256i Channel(__m256i low, __m256i high, __m256i hue) {
    hue = Wrapped(hue);
    const __m256i rising = Less(hue, Const(kHlsMax / 6));
    const __m256i along = Select(rising, hue, _mm256_sub_epi32(Const(kHlsMax * 2 / 3), hue));
    __m256i v = Select(Less(hue, Const(kHlsMax * 2 / 3)), Ramp(low, _mm256_sub_epi32(high, low), along), low);
    v = Select(_mm256_andnot_si256(rising, Less(hue, Const(kHlsMax / 2))), high, v);
    return Clamp(QuotientBy(_mm256_add_epi32(_mm256_mullo_epi32(v, Const(255)), Const(kHlsMax / 2)), kHlsMax), 0, 255);
}

// Byte shuffles between eight pixels of blue, green, red bytes (24 bytes:
// the first 16 and the last 8) and their channels, eight bytes each. -128
// leaves a byte zero.
struct ChannelShuffles {
    __m128i fromFirst[3], fromLast[3];  // channel c's bytes of the pixels
    __m128i toFirst[2], toLast[2];      // the pixels' bytes from blue | green and from red
};

ChannelShuffles MakeChannelShuffles() {
    alignas(16) std::int8_t masks[10][16];
    for (auto& m : masks) std::fill(std::begin(m), std::end(m), static_cast<std::int8_t>(-128));
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 8; ++k) {
            const int at = 3 * k + c;
            masks[at < 16 ? c : 3 + c][k] = static_cast<std::int8_t>(at < 16 ? at : at - 16);
        }
    for (int j = 0; j < 24; ++j) {
        const int k = j / 3, c = j % 3;
        const int part = j < 16 ? 0 : 1;
        std::int8_t* blueGreen = masks[6 + part];
        std::int8_t* red = masks[8 + part];
        if (c < 2)
            blueGreen[j - 16 * part] = static_cast<std::int8_t>(8 * c + k);
        else
            red[j - 16 * part] = static_cast<std::int8_t>(k);
    }
    ChannelShuffles out;
    const auto load = [&](int i) { return _mm_load_si128(reinterpret_cast<const __m128i*>(masks[i])); };
    for (int c = 0; c < 3; ++c) out.fromFirst[c] = load(c), out.fromLast[c] = load(3 + c);
    out.toFirst[0] = load(6), out.toLast[0] = load(7), out.toFirst[1] = load(8), out.toLast[1] = load(9);
    return out;
}

const ChannelShuffles& Shuffles() {
    static const ChannelShuffles shuffles = MakeChannelShuffles();
    return shuffles;
}

[[gnu::target("avx2")]] inline __m256i ChannelOf(__m128i first, __m128i last, const ChannelShuffles& sh, int c) {
    return _mm256_cvtepu8_epi32(
        _mm_or_si128(_mm_shuffle_epi8(first, sh.fromFirst[c]), _mm_shuffle_epi8(last, sh.fromLast[c])));
}

// The low bytes of eight lanes, in the low eight bytes.
[[gnu::target("avx2")]] inline __m128i LowBytes(__m256i lanes) {
    const __m256i picked = _mm256_shuffle_epi8(
        lanes, _mm256_setr_epi8(0, 4, 8, 12, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128,
                                0, 4, 8, 12, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128));
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(picked, _mm256_setr_epi32(0, 4, 1, 1, 1, 1, 1, 1)));
}

// Eight pixels of blue, green, red bytes lifted, from `in` into `out`.
[[gnu::target("avx2")]] void LiftEight(const std::uint8_t* in, std::uint8_t* out) {
    const ChannelShuffles& sh = Shuffles();
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + 16));
    const Hls8 hls = ToHls(ChannelOf(first, last, sh, 2), ChannelOf(first, last, sh, 1), ChannelOf(first, last, sh, 0));
    const __m256i l = Clamp(_mm256_add_epi32(_mm256_sub_epi32(hls.luminance, QuotientBy(hls.saturation, 10.0f)),
                                             Const(25)),
                            10, 255);
    const __m256i s = hls.saturation;
    const __m256i grey = Clamp(QuotientBy(_mm256_mullo_epi32(l, Const(255)), kHlsMax), 0, 255);
    const __m256i dark = _mm256_cmpgt_epi32(Const(kHlsMax / 2 + 1), l);
    const __m256i ls = _mm256_mullo_epi32(l, s);
    // Dark: (l (kHlsMax + s) + half) div kHlsMax; light: l + s - (l s + half) div kHlsMax.
    const __m256i share = QuotientBy(
        _mm256_add_epi32(_mm256_add_epi32(ls, Const(kHlsMax / 2)), _mm256_and_si256(dark, _mm256_mullo_epi32(l, Const(kHlsMax)))),
        kHlsMax);
    const __m256i high = Select(dark, share, _mm256_sub_epi32(_mm256_add_epi32(l, s), share));
    const __m256i low = _mm256_sub_epi32(_mm256_add_epi32(l, l), high);
    const __m256i unsaturated = _mm256_cmpeq_epi32(s, Const(0));
    const __m256i red = Select(unsaturated, grey, Channel(low, high, _mm256_add_epi32(hls.hue, Const(kHlsMax / 3))));
    const __m256i green = Select(unsaturated, grey, Channel(low, high, hls.hue));
    const __m256i blue = Select(unsaturated, grey, Channel(low, high, _mm256_sub_epi32(hls.hue, Const(kHlsMax / 3))));
    const __m128i blueGreen = _mm_unpacklo_epi64(LowBytes(blue), LowBytes(green)), reds = LowBytes(red);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_shuffle_epi8(blueGreen, sh.toFirst[0]),
                                                                    _mm_shuffle_epi8(reds, sh.toFirst[1])));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm_or_si128(_mm_shuffle_epi8(blueGreen, sh.toLast[0]),
                                                                        _mm_shuffle_epi8(reds, sh.toLast[1])));
}

[[gnu::target("avx2")]] void LiftWide(std::uint8_t* bgr, int count) {
    int k = 0;
    for (; k + 8 <= count; k += 8) LiftEight(bgr + 3 * k, bgr + 3 * k);
    if (k == count) return;
    std::uint8_t rest[24] = {};
    const std::size_t bytes = 3 * static_cast<std::size_t>(count - k);
    std::memcpy(rest, bgr + 3 * k, bytes);
    LiftEight(rest, rest);
    std::memcpy(bgr + 3 * k, rest, bytes);
}

}  // namespace

ColourLift::ColourLift(VectorWidth width) {
    if (std::min(width, WidestVectors()) == VectorWidth::Bytes16) cache_.emplace(LiftedColour);
}

void ColourLift::pixels(std::uint8_t* bgr, int count) {
    if (!cache_) {
        LiftWide(bgr, count);
        return;
    }
    for (std::uint8_t* p = bgr; p < bgr + 3 * count; p += 3) {
        const std::uint32_t rgb = (*cache_)(PackColour(p[2], p[1], p[0]));
        p[2] = static_cast<std::uint8_t>(rgb);
        p[1] = static_cast<std::uint8_t>(rgb >> 8);
        p[0] = static_cast<std::uint8_t>(rgb >> 16);
    }
}

}  // namespace mq
