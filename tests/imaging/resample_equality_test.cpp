// The two resamplers against plain per-pixel forms of their arithmetic, on
// random pictures of every awkward size: one pixel, one row, one column,
// widths that are no multiple of a vector, enlargements and reductions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "filter_fixtures.h"
#include "imaging/ops/crop_resample.h"
#include "imaging/ops/rounding.h"

namespace mq {
namespace {

using test::RandomPicture;

// The four source pixels around one destination pixel with their weights
// (top left, top right, bottom left, bottom right), summed in 64 bits and
// shifted down, channel by channel.
struct Neighbours {
    int x0, x1, y0, y1;
    std::int64_t weights[4];
};

void PlainPixel(const Bitmap& src, const Neighbours& n, int shift, std::uint8_t* out) {
    for (int c = 0; c < 3; ++c) {
        const std::int64_t v = src.pixel(n.x0, n.y0)[c] * n.weights[0] + src.pixel(n.x1, n.y0)[c] * n.weights[1] +
                               src.pixel(n.x0, n.y1)[c] * n.weights[2] + src.pixel(n.x1, n.y1)[c] * n.weights[3];
        out[c] = std::uint8_t(v >> shift);
    }
}

// Every destination pixel computed on its own, in 64 bits, from the four
// source pixels and the weights (FracX·InvY) shr 15 and (FracX·FracY) shr 15.
Bitmap PlainBilinear(const Bitmap& src, int dw, int dh) {
    Bitmap dst(dw, dh);
    const std::int64_t stepX = (std::int64_t(src.width() - 1) << 15) / dw;
    const std::int64_t stepY = (std::int64_t(src.height() - 1) << 15) / dh;
    for (int y = 0; y < dh; ++y) {
        const std::int64_t fy = y * stepY;
        const int y0 = int(fy >> 15), y1 = src.height() == 1 ? y0 : y0 + 1;
        const std::int64_t fracY = fy & 0x7FFF, invY = 32768 - fracY;
        for (int x = 0; x < dw; ++x) {
            const std::int64_t fx = x * stepX;
            const int x0 = int(fx >> 15), x1 = src.width() == 1 ? x0 : x0 + 1;
            const std::int64_t fracX = fx & 0x7FFF;
            const std::int64_t wtr = (fracX * invY) >> 15, wbr = (fracX * fracY) >> 15;
            PlainPixel(src, {x0, x1, y0, y1, {invY - wtr, wtr, fracY - wbr, wbr}}, 15, dst.pixel(x, y));
        }
    }
    return dst;
}

// The same for the 16.16 resizer: MulDiv steps and weights, the lower row
// weighing (FY and $FFFF) + 1, the right neighbour kept inside the row.
Bitmap PlainSmooth(const Bitmap& src, int dw, int dh) {
    if (src.width() == dw && src.height() == dh) return src;
    Bitmap dst(dw, dh);
    const std::int64_t stepX = MulDiv(src.width() - 1, 65536, dw);
    const std::int64_t stepY = MulDiv(src.height() - 1, 65536, dh);
    for (int y = 0; y < dh; ++y) {
        const std::int64_t fy = y * stepY;
        const int y0 = int(fy >> 16), y1 = y0 < src.height() - 1 ? y0 + 1 : y0;
        const int lowW = int(fy & 0xFFFF) + 1, highW = 65536 - int(fy & 0xFFFF);
        for (int x = 0; x < dw; ++x) {
            const std::int64_t fx = x * stepX;
            const int x0 = int(fx >> 16), x1 = x0 + 1 < src.width() ? x0 + 1 : src.width() - 1;
            const int z = int(fx & 0xFFFF);
            const std::int64_t w2 = MulDiv(z, highW, 65536), w4 = MulDiv(z, lowW, 65536);
            PlainPixel(src, {x0, x1, y0, y1, {highW - w2, w2, lowW - w4, w4}}, 16, dst.pixel(x, y));
        }
    }
    return dst;
}

struct ResizeCase {
    int sw, sh, dw, dh;
};

std::string CaseName(const testing::TestParamInfo<ResizeCase>& info) {
    const ResizeCase& c = info.param;
    return std::to_string(c.sw) + "x" + std::to_string(c.sh) + "_to_" + std::to_string(c.dw) + "x" +
           std::to_string(c.dh);
}

// Sizes around the vector widths (16, 32, 64 bytes; 5, 10, 21 pixels),
// lone pixels, rows and columns, the picture's own size, enlargements by
// odd factors and reductions.
const ResizeCase kCases[] = {
    {1, 1, 1, 1},    {1, 1, 7, 5},     {1, 9, 1, 23},    {9, 1, 23, 1},   {1, 9, 13, 4},
    {9, 1, 4, 13},   {2, 2, 4, 4},     {3, 2, 101, 67},  {17, 11, 17, 11}, {17, 11, 26, 17},
    {33, 7, 50, 11}, {64, 5, 96, 8},   {65, 3, 97, 5},   {100, 40, 150, 60}, {150, 60, 100, 40},
    {400, 3, 200, 2}, {23, 31, 67, 1}, {123, 45, 187, 68}, {7, 3, 1000, 2},  {1000, 2, 7, 3},
    {150, 40, 100, 60}, {50, 9, 31, 30}, {301, 17, 302, 40},
};

class ResamplersMatch : public testing::TestWithParam<ResizeCase> {};

TEST_P(ResamplersMatch, ThePlainPerPixelForms) {
    const ResizeCase& c = GetParam();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        // Seed 3 keeps the bytes at the top, where a sum could overflow.
        const Bitmap src = RandomPicture(c.sw, c.sh, seed * 101 + c.dw, seed == 3 ? 240 : 0, 255);
        const Bitmap plainBilinear = PlainBilinear(src, c.dw, c.dh);
        const Bitmap plainSmooth = PlainSmooth(src, c.dw, c.dh);
        for (VectorWidth width : UsableVectorWidths()) {
            Bitmap bilinear(c.dw, c.dh), smooth(c.dw, c.dh);
            ResampleBilinearWithVectors(src, bilinear, width);
            SmoothResizeWithVectors(src, smooth, width);
            ASSERT_EQ(bilinear, plainBilinear) << "seed " << seed << " width " << int(width);
            ASSERT_EQ(smooth, plainSmooth) << "seed " << seed << " width " << int(width);
        }
        Bitmap bilinear(c.dw, c.dh), smooth(c.dw, c.dh);
        ResampleBilinear(src, bilinear);
        SmoothResize(src, smooth);
        ASSERT_EQ(bilinear, plainBilinear) << "seed " << seed;
        ASSERT_EQ(smooth, plainSmooth) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResamplersMatch, testing::ValuesIn(kCases), CaseName);

// Teams of every size share the rows out and give the same pictures, in
// every vector width: each band of rows spreads the source rows it reads.
TEST(Resamplers, GiveThePlainFormsWhateverTheTeam) {
    const Bitmap src = RandomPicture(97, 61, 13);
    for (const ResizeCase c : {ResizeCase{97, 61, 211, 133}, ResizeCase{97, 61, 40, 150}, ResizeCase{97, 61, 50, 30}}) {
        const Bitmap plainBilinear = PlainBilinear(src, c.dw, c.dh);
        const Bitmap plainSmooth = PlainSmooth(src, c.dw, c.dh);
        for (const std::size_t helpers : {0u, 1u, 3u, 7u}) {
            TileTeam team(TileTeam::Helpers{helpers});
            for (VectorWidth width : UsableVectorWidths()) {
                Bitmap bilinear(c.dw, c.dh), smooth(c.dw, c.dh);
                ResampleBilinearWithVectors(src, bilinear, width, team);
                SmoothResizeWithVectors(src, smooth, width, team);
                ASSERT_EQ(bilinear, plainBilinear) << c.dw << "x" << c.dh << " helpers " << helpers;
                ASSERT_EQ(smooth, plainSmooth) << c.dw << "x" << c.dh << " helpers " << helpers;
            }
        }
    }
}

// A large enlargement whose rounded step carries the last columns past the
// last source column: they take the last column as their right neighbour.
TEST(SmoothResize, MatchesThePlainFormWhereTheStepOvershoots) {
    // Step MulDiv(1, 65536, 416) = 158; column 415 starts at 65570.
    const Bitmap src = RandomPicture(2, 3, 5);
    Bitmap dst(416, 2);
    SmoothResize(src, dst);
    EXPECT_EQ(dst, PlainSmooth(src, 416, 2));
}

}  // namespace
}  // namespace mq
