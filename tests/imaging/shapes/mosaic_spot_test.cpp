// The mosaics' spot measure against plain sums over the window, for windows
// of every width (all block phases and tails) and at every edge.
#include "imaging/shapes/mosaic_spot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "imaging/random.h"

namespace mq {
namespace {

MosaicSpot PlainSums(const Bitmap& src, const Bitmap& dst, int x, int y, int s) {
    MosaicSpot m;
    long long ss[3] = {}, ds[3] = {}, mismatch = 0, spread = 0;
    const auto inside = [&](int px, int py) {
        return px >= 1 && px <= src.width() - 1 && py >= 1 && py <= src.height() - 1;
    };
    for (int py = y - s / 2; py <= y + s / 2; ++py)
        for (int px = x - s / 2; px <= x + s / 2; ++px) {
            if (!inside(px, py)) continue;
            ++m.measured;
            for (int c = 0; c < 3; ++c) {
                ss[c] += src.pixel(px, py)[c];
                ds[c] += dst.pixel(px, py)[c];
                mismatch += std::abs(src.pixel(px, py)[c] - dst.pixel(px, py)[c]);
            }
        }
    if (m.measured == 0) return m;
    int mean[3];
    for (int c = 0; c < 3; ++c) mean[c] = static_cast<int>(ss[c] / m.measured);
    for (int py = y - s / 2; py <= y + s / 2; ++py)
        for (int px = x - s / 2; px <= x + s / 2; ++px)
            if (inside(px, py))
                for (int c = 0; c < 3; ++c) spread += std::abs(src.pixel(px, py)[c] - mean[c]);
    const auto byte = [](long long v) { return static_cast<std::uint8_t>(v); };
    m.srcMean = {byte(mean[2]), byte(mean[1]), byte(mean[0])};
    m.dstMean = {byte(ds[2] / m.measured), byte(ds[1] / m.measured), byte(ds[0] / m.measured)};
    m.spread = spread / m.measured + 15;
    m.mismatch = mismatch / m.measured;
    return m;
}

Bitmap Noise(int w, int h, RandomGenerator& random) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < 3 * w; ++i) bmp.row(y)[i] = static_cast<std::uint8_t>(random.next(256));
    return bmp;
}

TEST(MosaicSpot, IsThePlainSumsOverTheWindow) {
    RandomGenerator random(21);
    const Bitmap src = Noise(83, 61, random), dst = Noise(83, 61, random);
    for (int s = 2; s <= 54; ++s)
        for (const auto& [x, y] : {std::pair{0, 0}, {41, 30}, {82, 60}, {1, 59}, {80, 2}, {s, s}}) {
            ASSERT_EQ(MeasureMosaicSpot(src, dst, x, y, s), PlainSums(src, dst, x, y, s))
                << "size " << s << " at " << x << "," << y;
        }
}

TEST(MosaicSpot, MeasuresNothingOnAPictureOnePixelWideOrHigh) {
    RandomGenerator random(3);
    for (const auto& [w, h] : {std::pair{1, 9}, {9, 1}, {1, 1}}) {
        const Bitmap src = Noise(w, h, random), dst = Noise(w, h, random);
        EXPECT_EQ(MeasureMosaicSpot(src, dst, 0, 0, 5), MosaicSpot{});
    }
}

}  // namespace
}  // namespace mq
