#include "imaging/brush/simulated_recolour.h"

#include <algorithm>
#include <array>

#include "imaging/brush/simulated_pixel_draws.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace mq {

namespace {

// v clamped to 0..255 at index v + kLowest, for every byte plus an offset
// the strokes draw (-19 .. 25).
constexpr int kLowest = 19;
constexpr std::array<std::uint8_t, 256 + kLowest + 25> kClamped = [] {
    std::array<std::uint8_t, 256 + kLowest + 25> table{};
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        table[i] = static_cast<std::uint8_t>(std::clamp(i - kLowest, 0, 255));
    return table;
}();

// The three bytes of a colour plus an offset, each clamped to 0..255.
inline void SetOffset(std::uint8_t* to, const std::uint8_t* colour, int offset) {
    const std::uint8_t* clamped = kClamped.data() + kLowest + offset;
    to[0] = clamped[colour[0]], to[1] = clamped[colour[1]], to[2] = clamped[colour[2]];
}

void ColourPixels(std::uint8_t* to, const std::uint8_t* centre, const std::uint8_t* under, const std::int8_t* offsets,
                  const std::uint8_t* nearCentre, int from, int count) {
    for (int j = from; j < count; ++j) SetOffset(to + 3 * j, nearCentre[j] ? centre : under + 3 * j, offsets[j]);
}

// The colours of `count` pixels from the draws: the centre's colour where
// nearCentre, else the one under the pixel, plus the offset.
using ColourRun = void (*)(std::uint8_t* to, const std::uint8_t* centre, const std::uint8_t* under,
                           const std::int8_t* offsets, const std::uint8_t* nearCentre, int count);

void PlainColours(std::uint8_t* to, const std::uint8_t* centre, const std::uint8_t* under, const std::int8_t* offsets,
                  const std::uint8_t* nearCentre, int count) {
    ColourPixels(to, centre, under, offsets, nearCentre, 0, count);
}

#if defined(__x86_64__)

// Sixteen pixels at a time: the pixels' draws spread over their three
// bytes, the colours chosen by byte and the offset added with saturation
// (an offset is either +25 or at most 0).
[[gnu::target("ssse3,sse4.1")]] void WideColours(std::uint8_t* to, const std::uint8_t* centre,
                                                 const std::uint8_t* under, const std::int8_t* offsets,
                                                 const std::uint8_t* nearCentre, int count) {
    const __m128i spread[3] = {_mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5),
                               _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10),
                               _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15)};
    alignas(16) std::uint8_t centres[48];
    for (int i = 0; i < 48; ++i) centres[i] = centre[i % 3];
    const __m128i zero = _mm_setzero_si128();
    int j = 0;
    for (; j + 16 <= count; j += 16) {
        const __m128i offset = _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + j));
        const __m128i near = _mm_cmpgt_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(nearCentre + j)), zero);
        const __m128i up = _mm_max_epi8(offset, zero), down = _mm_max_epi8(_mm_sub_epi8(zero, offset), zero);
        for (int part = 0; part < 3; ++part) {
            const __m128i from = _mm_blendv_epi8(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + 3 * j + 16 * part)),
                _mm_load_si128(reinterpret_cast<const __m128i*>(centres + 16 * part)), _mm_shuffle_epi8(near, spread[part]));
            const __m128i shifted = _mm_subs_epu8(_mm_adds_epu8(from, _mm_shuffle_epi8(up, spread[part])),
                                                  _mm_shuffle_epi8(down, spread[part]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 3 * j + 16 * part), shifted);
        }
    }
    ColourPixels(to, centre, under, offsets, nearCentre, j, count);
}

#endif

ColourRun ColourRunFor(VectorWidth vectors) {
#if defined(__x86_64__)
    if (vectors != VectorWidth::Bytes16) return WideColours;
#else
    (void)vectors;
#endif
    return PlainColours;
}

}  // namespace

// Both draw from a copy of the generator held here, which the brush's bytes
// cannot overwrite, so it stays in registers while they are written.
void RecolourFlat(WorkingBrush& brush, const std::uint8_t* colour, RandomGenerator& random) {
    RandomGenerator draws = random;
    for (int by = 0; by < brush.height(); ++by) {
        std::uint8_t* p = brush.colour(0, by);
        for (int bx = 0; bx < brush.width(); ++bx, p += 3) {
            const int r = draws.next(bx + by);
            SetOffset(p, colour, r % 3 == 0 ? -draws.next(10) : 15);
        }
    }
    random = draws;
}

void RecolourFromSource(std::uint8_t* colours, const WorkingBrush& brush, const Bitmap& src, int x, int y, int sx,
                        int sy, int base, int colourSplit, RandomGenerator& random, VectorWidth vectors) {
    const PixelDraws draw = PixelDrawsFor(vectors);
    const ColourRun colour = ColourRunFor(vectors);
    RandomGenerator draws = random;
    const std::uint8_t* centre = src.pixel(x, y);
    const int bx0 = std::max(0, -sx), bx1 = std::min(brush.width(), src.width() - sx);
    const int by0 = std::max(0, -sy), by1 = std::min(brush.height(), src.height() - sy);
    // The draws of up to kRun pixels at a time, then their colours.
    constexpr int kRun = 128, kRowsAhead = 3;
    std::int8_t offsets[kRun];
    std::uint8_t nearCentre[kRun];
    for (int by = by0; by < by1; ++by) {
        std::uint8_t* p = colours + 3 * static_cast<std::size_t>(by) * brush.width();
        const std::uint8_t* under = src.row(sy + by) + 3 * sx;
        // The source a few rows on is asked for while this row draws.
        if (by + kRowsAhead < by1) {
            const std::uint8_t* ahead = src.row(sy + by + kRowsAhead) + 3 * (sx + bx0);
            for (int b = 0; b < 3 * (bx1 - bx0); b += 64) __builtin_prefetch(ahead + b);
        }
        for (int from = bx0; from < bx1; from += kRun) {
            const int count = std::min(kRun, bx1 - from);
            draw(draws, from + by, count, base, colourSplit, offsets, nearCentre);
            colour(p + 3 * from, centre, under + 3 * from, offsets, nearCentre, count);
        }
    }
    random = draws;
}

}  // namespace mq
