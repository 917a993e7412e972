// Sums of absolute differences over whole rows of bytes, 16 at a time: the
// channels are picked out by masks that follow the B G R cycle from the
// window's first byte, and the spread is taken against the mean repeated in
// the same cycle.
#include "imaging/shapes/mosaic_spot.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace mq {

namespace {

// Lanes k of a 16-byte block that starts `phase` bytes into the B G R
// cycle hold channel (phase + k) mod 3.
struct ChannelMasks {
    __m128i of[3][3];  // [phase][channel]
    ChannelMasks() {
        for (int phase = 0; phase < 3; ++phase)
            for (int c = 0; c < 3; ++c) {
                alignas(16) std::uint8_t lanes[16];
                for (int k = 0; k < 16; ++k) lanes[k] = (phase + k) % 3 == c ? 0xFF : 0;
                of[phase][c] = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
            }
    }
};

const ChannelMasks& Masks() {
    static const ChannelMasks masks;
    return masks;
}

long long Total(__m128i v) { return _mm_cvtsi128_si64(v) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)); }

// The lanes of a block to count: all of them, or the last n.
struct LaneMasks {
    __m128i last[17];
    LaneMasks() {
        for (int n = 0; n <= 16; ++n) {
            alignas(16) std::uint8_t lanes[16];
            for (int k = 0; k < 16; ++k) lanes[k] = k >= 16 - n ? 0xFF : 0;
            last[n] = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
        }
    }
};

const LaneMasks& Lanes() {
    static const LaneMasks lanes;
    return lanes;
}

__m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Calls f(block of s, block of d, phase, lanes to count) for the rows' first
// `bytes` bytes, 16 at a time. The bytes after the last whole block are
// counted in a block that ends with the row's last byte and reaches back
// over bytes already counted (or before the row, which belongs to the
// picture's row above), those lanes masked off; a row too close to the
// start of the picture's memory takes them from a copy.
template <class BlockFn>
void ForEachBlock(const std::uint8_t* s, const std::uint8_t* d, int bytes, std::ptrdiff_t before, BlockFn&& f) {
    const __m128i all = Lanes().last[16];
    int o = 0, phase = 0;
    for (; o + 16 <= bytes; o += 16, phase = (phase + 1) % 3) f(Load(s + o), Load(d + o), phase, all);
    const int rest = bytes - o;
    if (rest == 0) return;
    const int back = bytes - 16;  // may be negative
    const __m128i lanes = Lanes().last[rest];
    const int backPhase = ((back % 3) + 3) % 3;
    if (before + back >= 0) {
        f(Load(s + back), Load(d + back), backPhase, lanes);
        return;
    }
    alignas(16) std::uint8_t ts[16] = {}, td[16] = {};
    std::memcpy(ts + 16 - rest, s + o, rest);
    std::memcpy(td + 16 - rest, d + o, rest);
    f(Load(ts), Load(td), backPhase, lanes);
}

}  // namespace

MosaicSpot MeasureMosaicSpot(const Bitmap& src, const Bitmap& dst, int x, int y, int s) {
    const int x0 = std::max(1, x - s / 2), x1 = std::min(src.width() - 1, x + s / 2);
    const int y0 = std::max(1, y - s / 2), y1 = std::min(src.height() - 1, y + s / 2);
    MosaicSpot m;
    if (x0 > x1 || y0 > y1) return m;
    m.measured = 1LL * (x1 - x0 + 1) * (y1 - y0 + 1);
    const int bytes = 3 * (x1 - x0 + 1);
    const ChannelMasks& masks = Masks();
    // How far the window's row starts into the picture's memory.
    const auto before = [&](int row) { return src.pixel(x0, row) - src.bits(); };
    const __m128i zero = _mm_setzero_si128();
    __m128i mismatch = zero;
    __m128i srcSum[3] = {zero, zero, zero}, dstSum[3] = {zero, zero, zero};
    for (int row = y0; row <= y1; ++row)
        ForEachBlock(src.pixel(x0, row), dst.pixel(x0, row), bytes, before(row), [&](__m128i a, __m128i b, int phase,
                                                                                  __m128i lanes) {
            a = _mm_and_si128(a, lanes);
            b = _mm_and_si128(b, lanes);
            mismatch = _mm_add_epi64(mismatch, _mm_sad_epu8(a, b));
            for (int c = 0; c < 3; ++c) {
                const __m128i mask = masks.of[phase][c];
                srcSum[c] = _mm_add_epi64(srcSum[c], _mm_sad_epu8(_mm_and_si128(a, mask), zero));
                dstSum[c] = _mm_add_epi64(dstSum[c], _mm_sad_epu8(_mm_and_si128(b, mask), zero));
            }
        });
    std::array<std::uint8_t, 3> mean{}, dstMean{};
    for (int c = 0; c < 3; ++c) {
        mean[c] = static_cast<std::uint8_t>(Total(srcSum[c]) / m.measured);
        dstMean[c] = static_cast<std::uint8_t>(Total(dstSum[c]) / m.measured);
    }
    // The mean in the B G R cycle, for blocks of each phase; a padded
    // block's zeros meet zeros.
    __m128i meanOf[3];
    for (int phase = 0; phase < 3; ++phase) {
        alignas(16) std::uint8_t lanes[16];
        for (int k = 0; k < 16; ++k) lanes[k] = mean[(phase + k) % 3];
        meanOf[phase] = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
    }
    __m128i spread = zero;
    for (int row = y0; row <= y1; ++row) {
        const std::uint8_t* p = src.pixel(x0, row);
        ForEachBlock(p, p, bytes, before(row), [&](__m128i a, __m128i, int phase, __m128i lanes) {
            spread = _mm_add_epi64(spread, _mm_sad_epu8(_mm_and_si128(a, lanes), _mm_and_si128(meanOf[phase], lanes)));
        });
    }
    m.srcMean = {mean[2], mean[1], mean[0]};
    m.dstMean = {dstMean[2], dstMean[1], dstMean[0]};
    m.spread = Total(spread) / m.measured + 15;
    m.mismatch = Total(mismatch) / m.measured;
    return m;
}

}  // namespace mq
