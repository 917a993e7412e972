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

using Lanes16 = std::array<std::uint8_t, 16>;

// Lanes k of a 16-byte block that starts `phase` bytes into the B G R
// cycle hold channel (phase + k) mod 3; the red lanes are not needed, a
// block's red sum being its whole sum less blue and green.
constexpr auto kChannelLanes = [] {
    std::array<std::array<Lanes16, 2>, 3> of{};  // [phase][channel]
    for (int phase = 0; phase < 3; ++phase)
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 16; ++k) of[phase][c][k] = (phase + k) % 3 == c ? 0xFF : 0;
    return of;
}();

// The lanes of a block to count: the last n.
constexpr auto kLastLanes = [] {
    std::array<Lanes16, 17> last{};
    for (int n = 0; n <= 16; ++n)
        for (int k = 0; k < 16; ++k) last[n][k] = k >= 16 - n ? 0xFF : 0;
    return last;
}();

__m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
__m128i Load(const Lanes16& lanes) { return Load(lanes.data()); }

long long Total(__m128i v) { return _mm_cvtsi128_si64(v) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)); }

// The window's columns and rows, both ends included, and its rows' bytes.
struct Window {
    int x0, x1, y0, y1;
    long long pixels() const { return 1LL * (x1 - x0 + 1) * (y1 - y0 + 1); }
    int bytes() const { return 3 * (x1 - x0 + 1); }
};

// Calls f(block of s, block of d, phase, lanes counted) for the window's
// rows, 16 bytes at a time. The bytes after a row's last whole block are
// counted in a block that ends with the row's last byte and reaches back
// over bytes already counted (or before the row, which belongs to the
// picture's row above), those lanes zeroed in both blocks; a row too close
// to the start of the picture's memory takes them from a copy.
template <class BlockFn>
void ForEachBlock(const Bitmap& src, const Bitmap& dst, const Window& win, BlockFn&& f) {
    const int bytes = win.bytes();
    const __m128i all = Load(kLastLanes[16]);
    const int rest = bytes % 16, back = bytes - 16;  // back may be negative
    const __m128i lanes = Load(kLastLanes[rest]);
    const int backPhase = ((back % 3) + 3) % 3;
    for (int row = win.y0; row <= win.y1; ++row) {
        const std::uint8_t* s = src.pixel(win.x0, row);
        const std::uint8_t* d = dst.pixel(win.x0, row);
        int o = 0, phase = 0;
        for (; o + 16 <= bytes; o += 16, phase = (phase + 1) % 3) f(Load(s + o), Load(d + o), phase, all);
        if (rest == 0) continue;
        if (s - src.bits() + back >= 0) {
            f(_mm_and_si128(Load(s + back), lanes), _mm_and_si128(Load(d + back), lanes), backPhase, lanes);
            continue;
        }
        alignas(16) std::uint8_t ts[16] = {}, td[16] = {};
        std::memcpy(ts + 16 - rest, s + o, rest);
        std::memcpy(td + 16 - rest, d + o, rest);
        f(Load(ts), Load(td), backPhase, lanes);
    }
}

// Each channel's sum of the blocks added: blue and green from their lanes,
// red from the whole.
class ChannelSums {
public:
    void add(__m128i v, int phase) {
        const __m128i zero = _mm_setzero_si128();
        all_ = _mm_add_epi64(all_, _mm_sad_epu8(v, zero));
        for (int c = 0; c < 2; ++c)
            of_[c] = _mm_add_epi64(of_[c], _mm_sad_epu8(_mm_and_si128(v, Load(kChannelLanes[phase][c])), zero));
    }

    // Blue, green and red, each sum div `pixels`.
    std::array<std::uint8_t, 3> means(long long pixels) const {
        const long long b = Total(of_[0]), g = Total(of_[1]), r = Total(all_) - b - g;
        return {static_cast<std::uint8_t>(b / pixels), static_cast<std::uint8_t>(g / pixels),
                static_cast<std::uint8_t>(r / pixels)};
    }

private:
    __m128i all_ = _mm_setzero_si128();
    __m128i of_[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
};

Rgb RgbOf(const std::array<std::uint8_t, 3>& bgr) { return {bgr[2], bgr[1], bgr[0]}; }

std::array<std::uint8_t, 3> ChannelMeans(const Bitmap& bmp, const Window& win) {
    ChannelSums sums;
    ForEachBlock(bmp, bmp, win, [&](__m128i a, __m128i, int phase, __m128i) { sums.add(a, phase); });
    return sums.means(win.pixels());
}

// The painting's distance from the source and its bytes' sum, over the
// window.
struct Painting {
    long long mismatch, sum;
};

Painting MeasurePainting(const Bitmap& src, const Bitmap& dst, const Window& win) {
    const __m128i zero = _mm_setzero_si128();
    __m128i mismatch = zero, sum = zero;
    ForEachBlock(src, dst, win, [&](__m128i a, __m128i b, int, __m128i) {
        mismatch = _mm_add_epi64(mismatch, _mm_sad_epu8(a, b));
        sum = _mm_add_epi64(sum, _mm_sad_epu8(b, zero));
    });
    return {Total(mismatch), Total(sum)};
}

// Whether every channel's mean is above 250: each channel falls short of
// 255 by at most 4 a pixel in all. Falling short by at most that over the
// three channels together makes it so, by more than three times that
// rules it out; between the two the channels are summed one by one.
bool WhitePainting(const Bitmap& dst, const Window& win, long long sum) {
    const long long pixels = win.pixels(), shortOfWhite = 3 * 255 * pixels - sum;
    if (shortOfWhite <= 4 * pixels) return true;
    if (shortOfWhite > 12 * pixels) return false;
    const std::array<std::uint8_t, 3> mean = ChannelMeans(dst, win);
    return mean[0] > 250 && mean[1] > 250 && mean[2] > 250;
}

// The summed channel distances of the source from `mean` (blue, green,
// red) over the window; a padded block's zeros meet zeros.
long long SourceSpread(const Bitmap& src, const Window& win, const std::array<std::uint8_t, 3>& mean) {
    // The mean in the B G R cycle; a block of phase p reads it from byte p.
    std::uint8_t cycle[18];
    for (int k = 0; k < 18; k += 3) std::memcpy(cycle + k, mean.data(), 3);
    const __m128i meanOf[3] = {Load(cycle), Load(cycle + 1), Load(cycle + 2)};
    __m128i spread = _mm_setzero_si128();
    ForEachBlock(src, src, win, [&](__m128i a, __m128i, int phase, __m128i lanes) {
        spread = _mm_add_epi64(spread, _mm_sad_epu8(a, _mm_and_si128(meanOf[phase], lanes)));
    });
    return Total(spread);
}

bool White(Rgb mean) { return mean.r > 250 && mean.g > 250 && mean.b > 250; }

}  // namespace

bool MosaicShapeLaid(long long spread, long long mismatch, Rgb dstMean, int p1) {
    return spread + p1 < mismatch || White(dstMean);
}

MosaicTrial TryMosaicSpot(const Bitmap& src, const Bitmap& dst, int x, int y, int s, int p1) {
    const Window win{std::max(1, x - s / 2), std::min(src.width() - 1, x + s / 2), std::max(1, y - s / 2),
                     std::min(src.height() - 1, y + s / 2)};
    // Nothing to measure: every measure is zero.
    if (win.x0 > win.x1 || win.y0 > win.y1) return {MosaicShapeLaid(0, 0, {}, p1), {}};
    const long long pixels = win.pixels();
    const Painting painting = MeasurePainting(src, dst, win);
    const long long mismatch = painting.mismatch / pixels;
    const bool white = WhitePainting(dst, win, painting.sum);
    if (!white && mismatch <= 15 + p1) return {};  // the spread is at least 15
    const std::array<std::uint8_t, 3> mean = ChannelMeans(src, win);
    // Not white: the rule's white test fails whatever the painting's mean.
    const bool laid = white || MosaicShapeLaid(SourceSpread(src, win, mean) / pixels + 15, mismatch, {}, p1);
    return laid ? MosaicTrial{true, RgbOf(mean)} : MosaicTrial{};
}

}  // namespace mq
