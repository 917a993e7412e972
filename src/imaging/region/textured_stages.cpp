/*
 * Holds the two per-pixel stages that follow region growing. AdjustTone shifts every channel by a
 * brightness term plus a tone offset. DarkenEdges measures each source pixel's differences to its
 * right and lower neighbours, with ByteEdges doing one row sixteen bytes at a time, and subtracts
 * a luminance-weighted amount from dst. Each stage returns early when its LoopEvents check fails.
 */
#include "imaging/region/textured_stages.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/ops/engine_progress.h"

namespace mq {

void AdjustTone(Bitmap& dst, bool watercolor, int tone, RandomGenerator& random, RenderHost& host) {
    // A tone of 127 gives an offset of 0, so only n moves the pixel.
    const int offset = tone - 127;
    LoopEvents events(&host, 16);
    for (int x = 0; x < dst.width(); ++x) {
        if (!events.at(x)) return;
        for (int y = 0; y < dst.height(); ++y) {
            std::uint8_t* d = dst.pixel(x, y);
            // For example, white on watercolour paper gives 765 / 32 = 23, and the random draw is
            // then taken with 23 / 4 = 5.
            int n = watercolor ? (d[0] + d[1] + d[2]) / 32 : 0;
            n += random.next(n / 4);
            for (int ch = 0; ch < 3; ++ch) d[ch] = static_cast<std::uint8_t>(std::clamp(d[ch] + n + offset, 0, 255));
        }
    }
}

namespace {

// edges[j] = |row[j] - row[j + 3]| + |row[j] - below[j]| for the row's
// first `bytes` bytes: each channel's differences to the right and
// downward neighbours, sixteen bytes at a time.
void ByteEdges(const std::uint8_t* row, const std::uint8_t* below, int bytes, std::uint16_t* edges) {
    const auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    // One of the two saturating subtractions is always zero, so OR-ing them gives |a - b| per
    // byte.
    const auto apart = [](__m128i a, __m128i b) { return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)); };
    const __m128i zero = _mm_setzero_si128();
    int j = 0;
    for (; j + 16 <= bytes; j += 16) {
        const __m128i here = load(row + j);
        const __m128i right = apart(here, load(row + j + 3)), down = apart(here, load(below + j));
        // The bytes are widened to 16 bits before adding, since two differences can reach 510.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(edges + j),
                         _mm_add_epi16(_mm_unpacklo_epi8(right, zero), _mm_unpacklo_epi8(down, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(edges + j + 8),
                         _mm_add_epi16(_mm_unpackhi_epi8(right, zero), _mm_unpackhi_epi8(down, zero)));
    }
    // The scalar tail covers the last bytes when the count is not a multiple of 16.
    for (; j < bytes; ++j)
        edges[j] = static_cast<std::uint16_t>(std::abs(row[j] - row[j + 3]) + std::abs(row[j] - below[j]));
}

}  // namespace

void DarkenEdges(const Bitmap& src, Bitmap& dst, RenderHost& host) {
    const int w = dst.width(), h = dst.height();
    LoopEvents events(&host, 32);
    // Holds three entries per pixel for all but the last column; the max keeps the size at zero
    // for an empty picture.
    std::vector<std::uint16_t> edges(3 * static_cast<std::size_t>(std::max(w - 1, 0)));
    // The last row is skipped because it has no row below.
    for (int y = 0; y + 1 < h; ++y) {
        if (!events.at(y)) return;
        const std::uint8_t* q = src.row(y);
        // With 3 * (w - 1) bytes, the last right-hand read is at index 3w - 1, the row's final
        // byte.
        ByteEdges(q, src.row(y + 1), 3 * (w - 1), edges.data());
        std::uint8_t* d = dst.row(y);
        const std::uint16_t* e = edges.data();
        for (int x = 0; x + 1 < w; ++x, q += 3, d += 3, e += 3) {
            const int g = e[0] + e[1] + e[2];
            // For example, g = 120 on a source grey of 100 gives 30 * 256 / 256 = 30. Darker
            // sources get more darkening, and the result is capped at 65.
            const int o = std::min(65, g / 4 * (356 - (q[0] + q[1] + q[2]) / 3) / 256);
            if (o < 5) continue;
            for (int ch = 0; ch < 3; ++ch) d[ch] = static_cast<std::uint8_t>(std::max(0, d[ch] - o));
        }
    }
}

}  // namespace mq
