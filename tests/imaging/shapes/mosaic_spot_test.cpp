// The mosaics' trial at a spot against the laying rule on plain sums over
// the window, for windows of every width (all block phases and tails), at
// every edge, and for paintings that are white, near the source or far from
// it, with margins that decide either way.
#include "imaging/shapes/mosaic_spot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "imaging/random.h"

namespace mq {
namespace {

// The plain sums over a window that the laying rule is given: the count of pixels measured, the
// source and painting means, and the spread and mismatch.
struct MosaicSpot {
    long long measured = 0;
    Rgb srcMean, dstMean;
    long long spread = 0, mismatch = 0;
};

// The window runs from x - s/2 to x + s/2 on each axis, so s = 4 and s = 5 both span 5 pixels.
// Only pixels with both coordinates from 1 to the far edge are counted, so row 0 and column 0
// never are. At (0,0) with s = 2, just (1,1) is measured.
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
    // With nothing measured, every field keeps its zero or default, and no division by zero
    // happens.
    if (m.measured == 0) return m;
    int mean[3];
    // Each source mean is truncated, and the spread is then taken around this truncated mean.
    for (int c = 0; c < 3; ++c) mean[c] = static_cast<int>(ss[c] / m.measured);
    for (int py = y - s / 2; py <= y + s / 2; ++py)
        for (int px = x - s / 2; px <= x + s / 2; ++px)
            if (inside(px, py))
                for (int c = 0; c < 3; ++c) spread += std::abs(src.pixel(px, py)[c] - mean[c]);
    const auto byte = [](long long v) { return static_cast<std::uint8_t>(v); };
    m.srcMean = {byte(mean[2]), byte(mean[1]), byte(mean[0])};
    m.dstMean = {byte(ds[2] / m.measured), byte(ds[1] / m.measured), byte(ds[0] / m.measured)};
    // The spread is the truncated mean of the absolute deviations plus 15; for example, deviations
    // totalling 30 over 4 pixels give 7 + 15 = 22. The mismatch sums all three channels per pixel
    // before dividing.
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

// A window the rule rejects gives the default trial; a laid one carries the source mean as its
// colour.
MosaicTrial PlainTrial(const Bitmap& src, const Bitmap& dst, int x, int y, int s, int p1) {
    const MosaicSpot m = PlainSums(src, dst, x, y, s);
    if (!MosaicShapeLaid(m.spread, m.mismatch, m.dstMean, p1)) return {};
    return {true, m.srcMean};
}

// The source with every byte moved by up to `by`.
Bitmap Near(const Bitmap& src, int by, RandomGenerator& random) {
    // next(2 * by + 1) - by moves each byte by between -by and by, clamped to 0..255.
    Bitmap bmp = src;
    for (int y = 0; y < bmp.height(); ++y)
        for (int i = 0; i < 3 * bmp.width(); ++i)
            bmp.row(y)[i] = static_cast<std::uint8_t>(std::clamp(bmp.row(y)[i] + random.next(2 * by + 1) - by, 0, 255));
    return bmp;
}

TEST(MosaicSpot, TryAsTheRuleOnThePlainSumsOverTheWindow) {
    RandomGenerator random(21);
    const Bitmap src = Noise(83, 61, random);
    Bitmap halfWhite = Noise(83, 61, random);
    // The first 40 pixels (120 bytes) of every row are made white, so windows across column 40 mix
    // white and noise.
    for (int y = 0; y < 61; ++y)
        for (int i = 0; i < 3 * 40; ++i) halfWhite.row(y)[i] = 255;
    // Nearly white: some windows' channels all above 250, others not.
    const Bitmap paintings[] = {Noise(83, 61, random), Bitmap(83, 61),        halfWhite,
                                Near(src, 20, random), Near(src, 60, random), Near(Bitmap(83, 61), 9, random)};
    int laid = 0, trials = 0;
    // 6 paintings, 4 margins, 53 sizes and 7 spots give 8904 trials. Spot {s, s} walks the
    // diagonal as the size grows.
    for (const Bitmap& dst : paintings)
        for (const int p1 : {0, 40, 65, 255})
            for (int s = 2; s <= 54; ++s)
                for (const auto& [x, y] : {std::pair{0, 0}, {41, 30}, {82, 60}, {1, 59}, {80, 2}, {s, s}, {39, 20}}) {
                    const MosaicTrial trial = TryMosaicSpot(src, dst, x, y, s, p1);
                    ASSERT_EQ(trial, PlainTrial(src, dst, x, y, s, p1))
                        << "size " << s << " at " << x << "," << y << " margin " << p1;
                    laid += trial.laid;
                    ++trials;
                }
    // Both answers are well represented.
    EXPECT_GT(laid, trials / 5);
    EXPECT_LT(laid, trials * 4 / 5);
}

// At width or height 1, no pixel has both coordinates at least 1, so the plain rule measures
// nothing, and the default trial is expected.
TEST(MosaicSpot, LayNothingOnAPictureOnePixelWideOrHigh) {
    RandomGenerator random(3);
    for (const auto& [w, h] : {std::pair{1, 9}, {9, 1}, {1, 1}}) {
        const Bitmap src = Noise(w, h, random);
        EXPECT_EQ(TryMosaicSpot(src, Bitmap(w, h), 0, 0, 5, 0), MosaicTrial{});
    }
}

}  // namespace
}  // namespace mq
