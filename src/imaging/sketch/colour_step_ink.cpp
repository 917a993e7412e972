#include "imaging/sketch/colour_step_ink.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <immintrin.h>

#include "imaging/ops/channel_math.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/row_bands.h"
#include "imaging/sketch/colour_step.h"

namespace mq {
namespace {

struct StepInk {
    int threshold, lightness;
    ByteTable inked, shifted;
};

StepInk StepInkOf(int threshold, int lightness) {
    StepInk ink{threshold, lightness, {}, {}};
    for (int v = 0; v < 256; ++v) {
        ink.inked[v] = static_cast<std::uint8_t>(v * 98 / 100);
        ink.shifted[v] = Clamp255(v + lightness);
    }
    return ink;
}

// The pixels whose first bytes lie from i up to `end`, one at a time.
void PlainPixels(const std::uint8_t* above, const std::uint8_t* here, std::uint8_t* out, int i, int end,
                 const StepInk& ink) {
    for (; i < end; i += 3) {
        const bool inked = ColourDifference(here + i - 3, here + i) >= ink.threshold ||
                           ColourDifference(above + i, here + i) >= ink.threshold;
        for (int c = i; c < i + 3; ++c) out[c] = inked ? ink.inked[here[c]] : ink.shifted[out[c]];
    }
}

// The AVX2 form, 32 bytes at a time. A pixel's summed difference is the sum
// of the byte differences from its first byte on, so a byte `place` bytes
// into its pixel takes the sum of three differences starting `place` bytes
// before it, saturated at 255 (the thresholds it serves are at most 255).
// Places repeat every three vectors, which start 0, 2 and 1 bytes into a
// pixel.
struct Places {
    __m256i second, third;  // bytes 1 and 2 into their pixels
};

[[gnu::target("avx2")]] Places PlacesFrom(int start) {
    alignas(32) std::uint8_t masks[2][32];
    for (int j = 0; j < 32; ++j) {
        masks[0][j] = (start + j) % 3 == 1 ? 0xFF : 0;
        masks[1][j] = (start + j) % 3 == 2 ? 0xFF : 0;
    }
    return {_mm256_load_si256(reinterpret_cast<const __m256i*>(masks[0])),
            _mm256_load_si256(reinterpret_cast<const __m256i*>(masks[1]))};
}

[[gnu::target("avx2")]] inline __m256i Load32(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
[[gnu::target("avx2")]] inline __m256i Apart(__m256i a, __m256i b) {
    return _mm256_sub_epi8(_mm256_max_epu8(a, b), _mm256_min_epu8(a, b));
}

// The pixel sums for the 32 bytes at p, of the differences between the
// bytes at p + k and at `other` + k.
[[gnu::target("avx2")]] __m256i PixelSums(const std::uint8_t* p, const std::uint8_t* other, const Places& places) {
    __m256i d[5];
    for (int k = -2; k <= 2; ++k) d[k + 2] = Apart(Load32(p + k), Load32(other + k));
    const __m256i first = _mm256_adds_epu8(_mm256_adds_epu8(d[2], d[3]), d[4]);
    const __m256i second = _mm256_adds_epu8(_mm256_adds_epu8(d[1], d[2]), d[3]);
    const __m256i third = _mm256_adds_epu8(_mm256_adds_epu8(d[0], d[1]), d[2]);
    return _mm256_blendv_epi8(_mm256_blendv_epi8(first, second, places.second), third, places.third);
}

// 98 percent of a byte, (98 v) div 100, as (98 v x 41944) shr 22.
constexpr int NinetyEightPercentOf(int v) { return (98 * v * 41944) >> 22; }
constexpr bool NinetyEightPercentIsExact() {
    for (int v = 0; v < 256; ++v)
        if (NinetyEightPercentOf(v) != v * 98 / 100) return false;
    return true;
}
static_assert(NinetyEightPercentIsExact());

[[gnu::target("avx2")]] inline __m256i NinetyEightPercentOfHalf(__m128i half) {
    const __m256i times98 = _mm256_mullo_epi16(_mm256_cvtepu8_epi16(half), _mm256_set1_epi16(98));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(times98, _mm256_set1_epi16(static_cast<short>(41944))), 6);
}

[[gnu::target("avx2")]] __m256i NinetyEightPercent(__m256i v) {
    const __m256i low = NinetyEightPercentOfHalf(_mm256_castsi256_si128(v));
    const __m256i high = NinetyEightPercentOfHalf(_mm256_extracti128_si256(v, 1));
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
}

[[gnu::target("avx2")]] void WideRow(const std::uint8_t* above, const std::uint8_t* here, std::uint8_t* out,
                                     int bytes, const StepInk& ink) {
    PlainPixels(above, here, out, 3, std::min(6, bytes), ink);
    const Places places[3] = {PlacesFrom(0), PlacesFrom(2), PlacesFrom(1)};
    const __m256i threshold = _mm256_set1_epi8(static_cast<char>(std::max(ink.threshold, 0)));
    const __m256i lift = _mm256_set1_epi8(static_cast<char>(std::min(std::abs(ink.lightness), 255)));
    int i = 6;
    for (; i + 98 <= bytes; i += 96)
        for (int v = 0; v < 3; ++v) {
            const int at = i + 32 * v;
            const __m256i left = PixelSums(here + at, here + at - 3, places[v]);
            const __m256i up = PixelSums(here + at, above + at, places[v]);
            const __m256i inked = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(left, threshold), left),
                                                  _mm256_cmpeq_epi8(_mm256_max_epu8(up, threshold), up));
            const __m256i was = Load32(out + at);
            const __m256i shifted = ink.lightness >= 0 ? _mm256_adds_epu8(was, lift) : _mm256_subs_epu8(was, lift);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at),
                                _mm256_blendv_epi8(shifted, NinetyEightPercent(Load32(here + at)), inked));
        }
    PlainPixels(above, here, out, std::max(i, 6), bytes, ink);
}

void PlainRow(const std::uint8_t* above, const std::uint8_t* here, std::uint8_t* out, int bytes,
              const StepInk& ink) {
    PlainPixels(above, here, out, 3, bytes, ink);
}

}  // namespace

void InkColourSteps(const Bitmap& src, Bitmap& dst, int threshold, int lightness, VectorWidth width,
                    TileTeam& team) {
    const StepInk ink = StepInkOf(threshold, lightness);
    const bool wide = std::min(width, WidestVectors()) != VectorWidth::Bytes16 && threshold <= 255;
    const auto row = wide ? WideRow : PlainRow;
    const int bytes = 3 * src.width();
    RunRowBands(team, 1, src.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) row(src.row(y - 1), src.row(y), dst.row(y), bytes, ink);
    });
}

}  // namespace mq
