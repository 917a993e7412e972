/*
 * Checks cropping, the bilinear and smooth resamplers, and SmoothResizeWhere, which writes only
 * where a per-row column range is read. Small pictures are built as letter art with FromArt and
 * ToArt, or as red-only grids with RedPicture and RedOf. Parameterised tables pair each input with
 * an expected output worked out from the resampler's fixed-point step. Further tests cover the
 * size limits, empty pictures, the source rows and columns that are never read, and uniform
 * pictures at large enlargements.
 */
#include "imaging/ops/crop_resample.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/pixel_art.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::Art;
using test::FromArt;
using test::ToArt;

// A picture whose red bytes are `red`, row by row; green and blue are 0.
Bitmap RedPicture(const std::vector<std::vector<int>>& red) {
    // The width is taken from the first row, so `red` needs at least one row and every row must be
    // as long as the first.
    Bitmap bmp(static_cast<int>(red[0].size()), static_cast<int>(red.size()));
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            SetRgb(bmp, x, y, {static_cast<std::uint8_t>(red[y][x]), 0, 0});
    return bmp;
}

// Reads back only the red byte, row by row, in the same layout that RedPicture takes.
std::vector<std::vector<int>> RedOf(const Bitmap& bmp) {
    std::vector<std::vector<int>> red(bmp.height(), std::vector<int>(bmp.width()));
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) red[y][x] = GetRgb(bmp, x, y).r;
    return red;
}

// ---- CropBitmap ----

struct CropCase {
    const char* name;
    // The crop arguments are passed through unchanged, and may be reversed or lie outside the
    // picture.
    int left, top, right, bottom;
    // The expected size of the picture after the crop.
    int width, height;
    // In the expected art, '.' marks a pixel taken from outside the source, which comes out white.
    Art result;
};

// Makes gtest print only the case name instead of dumping the struct's bytes.
void PrintTo(const CropCase& c, std::ostream* os) { *os << c.name; }

class CropTest : public testing::TestWithParam<CropCase> {};

// Every case crops the same 4x3 picture, rows ABCD, EFGH and IJKL.
TEST_P(CropTest, KeepsTheBlock) {
    const CropCase& c = GetParam();
    Bitmap bmp = FromArt({"ABCD", "EFGH", "IJKL"});
    CropBitmap(bmp, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(bmp.width(), c.width);
    EXPECT_EQ(bmp.height(), c.height);
    EXPECT_EQ(ToArt(bmp), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CropTest,
    testing::Values(CropCase{"inner", 1, 0, 3, 2, 2, 2, {"BC", "FG"}},
                    CropCase{"whole", 0, 0, 4, 3, 4, 3, {"ABCD", "EFGH", "IJKL"}},
                    CropCase{"leftEqualsRight", 2, 0, 2, 3, 0, 3, {"", "", ""}},
                    CropCase{"topEqualsBottom", 0, 1, 4, 1, 4, 0, {}},
                    CropCase{"pastTheEdgesStaysWhite", 2, 1, 5, 3, 3, 2, {"GH.", "KL."}},
                    CropCase{"beforeTheEdge", -1, 0, 1, 1, 2, 1, {".A"}},
                    // The size is |Left - Right| x |Top - Bottom| from (Left, Top).
                    CropCase{"reversedCorners", 3, 2, 1, 0, 2, 2, {"L.", ".."}}),
    test::CaseName());

// A block 40000 pixels wide is beyond the limits, and the throw must come before the picture is
// touched, so "AB" survives.
TEST(CropBitmap, RefusesABlockBeyondThePictureLimits) {
    Bitmap bmp = FromArt({"AB"});
    EXPECT_THROW(CropBitmap(bmp, 0, 0, 40000, 1), PictureLimitError);
    EXPECT_EQ(ToArt(bmp), (Art{"AB"}));
}

// ---- ResampleBilinear ----

using Resampler = void (*)(const Bitmap&, Bitmap&);

struct ResampleCase {
    const char* name;
    // The resampler under test, so the Bilinear and Smooth tables can share one fixture.
    Resampler resample;
    std::vector<std::vector<int>> src;
    int width, height;
    std::vector<std::vector<int>> result;
};

void PrintTo(const ResampleCase& c, std::ostream* os) { *os << c.name; }

// Smooth example: 2 columns to 4 give a step of MulDiv(1, 65536, 4) = 16384, so column 1 lies a
// quarter of the way along and gets 255 x 0.25, truncated to 63. Three columns to five give a step
// of MulDiv(2, 65536, 5) = 26214, so column 1 gets just under 40% of 100, which is 39.
class ResampleTest : public testing::TestWithParam<ResampleCase> {};

// Bilinear example: 2 columns to 4 give a step of (1 shl 15) div 4 = 8192, and column 3 starts at
// 24576, so 255 x 24576 shr 15 = 191 and 255 itself is never reached. At (1, 1) of
// cornerWeightsTruncate both fractions are 8192, the corner weighs 8192 x 8192 shr 15 = 2048, and
// 255 x 2048 shr 15 = 15.
TEST_P(ResampleTest, GivesTheWeightedPixels) {
    const ResampleCase& c = GetParam();
    Bitmap dst(c.width, c.height);
    c.resample(RedPicture(c.src), dst);
    EXPECT_EQ(RedOf(dst), c.result);
}

// Steps of ((size - 1) shl 15) div dstSize; weights (FracX·InvY) shr 15 and so on.
INSTANTIATE_TEST_SUITE_P(
    Bilinear, ResampleTest,
    testing::Values(
        ResampleCase{"twoToFourColumns", ResampleBilinear, {{0, 255}}, 4, 1, {{0, 63, 127, 191}}},
        ResampleCase{
            "twoToFourRows", ResampleBilinear, {{0}, {255}}, 1, 4, {{0}, {63}, {127}, {191}}},
        ResampleCase{"threeToTwoNeverReachesTheLastColumn",
                     ResampleBilinear,
                     {{10, 20, 30}},
                     2,
                     1,
                     {{10, 20}}},
        ResampleCase{
            "onePixelEverywhere", ResampleBilinear, {{77}}, 3, 2, {{77, 77, 77}, {77, 77, 77}}},
        ResampleCase{"cornerWeightsTruncate",
                     ResampleBilinear,
                     {{0, 0}, {0, 255}},
                     4,
                     4,
                     {{0, 0, 0, 0}, {0, 15, 31, 47}, {0, 31, 63, 95}, {0, 47, 95, 143}}}),
    test::CaseName());

TEST(ResampleBilinear, FourHundredToTwoHundredReadsColumns397And398) {
    // Step = (399 shl 15) div 200 = 65372; column 199 starts at 199·65372 =
    // 397·32768 + 132, so it weighs column 397 by 32636 and 398 by 132.
    Bitmap src(400, 400);
    // Columns 397 and 398 differ in red and in green, so each weight shows in its own channel,
    // while the black column 399 would darken the result if it were read.
    for (int y = 0; y < 400; ++y) {
        SetRgb(src, 397, y, {0, 255, 255});
        SetRgb(src, 398, y, {255, 0, 255});
        SetRgb(src, 399, y, {0, 0, 0});
    }
    Bitmap dst(200, 200);
    ResampleBilinear(src, dst);
    EXPECT_EQ(GetRgb(dst, 199, 0), (Rgb{1, 253, 255}));  // 255·132 shr 15, 255·32636 shr 15
}

// The source is white apart from a black last row and last column. Since dst starts black, every
// pixel must be written and none may blend in black.
TEST(ResampleBilinear, LastSourceRowAndColumnAreNeverRead) {
    Bitmap src(400, 400);
    for (int i = 0; i < 400; ++i) {
        SetRgb(src, 399, i, {0, 0, 0});
        SetRgb(src, i, 399, {0, 0, 0});
    }
    Bitmap dst(200, 200);
    dst.fill(0);
    ResampleBilinear(src, dst);
    EXPECT_EQ(dst, Bitmap(200, 200));  // all white
}

// kMaxBilinearColumns applies to the source and to the destination alike: exactly that width is
// accepted, one more is refused, and rows are bounded by kMaxRows.
TEST(ResampleBilinear, ChecksTheNarrowerColumnLimit) {
    Bitmap narrow(2, 2), wide(kMaxBilinearColumns + 1, 1), widest(kMaxBilinearColumns, 1);
    EXPECT_THROW(ResampleBilinear(wide, narrow), PictureLimitError);
    EXPECT_THROW(ResampleBilinear(narrow, wide), PictureLimitError);
    EXPECT_NO_THROW(ResampleBilinear(narrow, widest));
    Bitmap tall(2, kMaxRows + 1);
    EXPECT_THROW(ResampleBilinear(tall, narrow), PictureLimitError);
}

// ---- SmoothResize ----

// Steps MulDiv(size - 1, 65536, dstSize); the lower row weighs (FY and $FFFF) + 1.
INSTANTIATE_TEST_SUITE_P(
    Smooth, ResampleTest,
    testing::Values(
        ResampleCase{"twoByTwoToFourByFourColumns",
                     SmoothResize,
                     {{0, 255}, {0, 255}},
                     4,
                     4,
                     {{0, 63, 127, 191}, {0, 63, 127, 191}, {0, 63, 127, 191}, {0, 63, 127, 191}}},
        ResampleCase{"twoByTwoToFourByFourRows",
                     SmoothResize,
                     {{0, 0}, {255, 255}},
                     4,
                     4,
                     {{0, 0, 0, 0}, {63, 63, 63, 63}, {127, 127, 127, 127}, {191, 191, 191, 191}}},
        ResampleCase{"twoByTwoToFourByFourCorner",
                     SmoothResize,
                     {{0, 0}, {0, 255}},
                     4,
                     4,
                     {{0, 0, 0, 0}, {0, 15, 31, 47}, {0, 31, 63, 95}, {0, 47, 95, 143}}},
        // The lower row's extra 1 in 65537 leaves the top-left pixel as it was.
        ResampleCase{"topLeftStaysExact",
                     SmoothResize,
                     {{200, 255}, {255, 255}},
                     4,
                     4,
                     {{200, 213, 227, 241},
                      {213, 224, 234, 244},
                      {227, 234, 241, 248},
                      {241, 244, 248, 251}}},
        ResampleCase{"oneRowSource",
                     SmoothResize,
                     {{0, 100, 255}},
                     5,
                     2,
                     {{0, 39, 80, 130, 193}, {0, 39, 80, 130, 193}}},
        ResampleCase{"oneColumnSource",
                     SmoothResize,
                     {{0}, {100}, {255}},
                     2,
                     5,
                     {{0, 0}, {40, 40}, {80, 80}, {131, 131}, {193, 193}}}),
    test::CaseName());

// Equal sizes must reproduce every pixel exactly, with no blending drift.
TEST(SmoothResize, EqualSizesGiveAnExactCopy) {
    const Bitmap src = FromArt({"ABC", "DEF"});
    Bitmap dst(3, 2);
    SmoothResize(src, dst);
    EXPECT_EQ(ToArt(dst), (Art{"ABC", "DEF"}));
}

struct UniformCase {
    int srcWidth, srcHeight, width, height;
};

void PrintTo(const UniformCase& c, std::ostream* os) {
    *os << c.srcWidth << "x" << c.srcHeight << " to " << c.width << "x" << c.height;
}

class SmoothResizeUniformTest : public testing::TestWithParam<UniformCase> {};

// The rounded step carries the last columns of a large enlargement onto the
// last source column; its right neighbour must then be that column again, not
// the bytes after the row (white padding here).
TEST_P(SmoothResizeUniformTest, UniformPictureStaysUniform) {
    const UniformCase& c = GetParam();
    Bitmap dst(c.width, c.height);
    // The source is uniformly 0, so every destination pixel must come out black.
    SmoothResize(test::Uniform(c.srcWidth, c.srcHeight, 0), dst);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(GetRgb(dst, x, y), (Rgb{0, 0, 0})) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmoothResizeUniformTest,
                         testing::Values(UniformCase{2, 2, 26000, 2},  // 13000 times
                                         UniformCase{3, 1, 20000, 1}, UniformCase{2, 1, 1000, 3},
                                         UniformCase{7, 5, 3000, 2}, UniformCase{9, 9, 4, 3}));

// A source wider than kMaxColumns and a destination taller than kMaxRows are each refused.
TEST(SmoothResize, ChecksThePictureLimits) {
    Bitmap small(2, 2), wide(kMaxColumns + 1, 1), tall(1, kMaxRows + 1);
    EXPECT_THROW(SmoothResize(wide, small), PictureLimitError);
    EXPECT_THROW(SmoothResize(small, tall), PictureLimitError);
}

// A picture lighter than 241 in some channel except in a stripe that
// wanders down the rows (none on every fifth row), and that stripe's ranges.
struct InkedPicture {
    Bitmap bmp;
    std::vector<ColumnRange> ink;
};

// Row y is inked from column (7 x y) mod width across width / 6 more columns, cut at width - 1.
// With width 100, row 1 spans columns 7 to 23. Rows with y % 5 == 4 keep the vector's default
// range.
InkedPicture Inked(int width, int height) {
    InkedPicture p{Bitmap(width, height), std::vector<ColumnRange>(height)};
    for (int y = 0; y < height; ++y) {
        if (y % 5 != 4) p.ink[y] = {(7 * y) % width, std::min((7 * y) % width + width / 6, width - 1)};
        for (int x = 0; x < width; ++x) {
            const bool inked = x >= p.ink[y].lo && x <= p.ink[y].hi;
            // Inked red and blue lie in 20 to 240 and uninked ones in 241 to 255. Green is 240 - v
            // / 2 on ink and 120 elsewhere, so only ink can be dark in all three channels.
            const auto v = static_cast<std::uint8_t>(inked ? 20 + (31 * x + 17 * y) % 221 : 241 + (x + y) % 15);
            SetRgb(p.bmp, x, y, {v, static_cast<std::uint8_t>(inked ? 240 - v / 2 : 120), v});
        }
    }
    return p;
}

struct WhereCase {
    const char* name;
    int srcWidth, srcHeight, width, height;
    bool whole;  // a copy or an enlargement fills every pixel
};

class SmoothResizeWhereTest : public testing::TestWithParam<WhereCase> {};

// Every pixel it writes is SmoothResize's; every pixel of SmoothResize's
// dark in all three channels, which must read the stripe, is written.
TEST_P(SmoothResizeWhereTest, WritesSmoothResizesPixelsWhereTheReachIsRead) {
    const WhereCase& c = GetParam();
    const InkedPicture src = Inked(c.srcWidth, c.srcHeight);
    Bitmap full(c.width, c.height), part(c.width, c.height);
    SmoothResize(src.bmp, full);
    part.fill(0);  // no pixel blended from the picture is black
    SmoothResizeWhere(src.bmp, part, src.ink);
    int written = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const Rgb want = GetRgb(full, x, y), got = GetRgb(part, x, y);
            // Only a pixel at or below 240 in all three channels counts as dark, and such a pixel
            // must have read the stripe.
            const bool dark = want.r <= 240 && want.g <= 240 && want.b <= 240;
            if (got == Rgb{0, 0, 0}) {
                // A pixel left black must be neither dark nor part of a copy or an enlargement.
                ASSERT_FALSE(dark || c.whole) << x << "," << y;
            } else {
                ASSERT_EQ(got, want) << x << "," << y;
                ++written;
            }
        }
    // In a partial case at least one pixel must stay unwritten, or the range would have no visible
    // effect.
    if (c.whole) EXPECT_EQ(written, c.width * c.height);
    else EXPECT_LT(written, c.width * c.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmoothResizeWhereTest,
                         testing::Values(WhereCase{"strokeToStamp", 100, 100, 37, 37, false},
                                         WhereCase{"strokeToSmallStamp", 100, 100, 7, 7, false},
                                         WhereCase{"lowerAndNarrower", 50, 30, 20, 29, false},
                                         WhereCase{"lowerButWider", 10, 20, 30, 10, false},
                                         WhereCase{"sameSize", 20, 20, 20, 20, true},
                                         WhereCase{"taller", 20, 20, 45, 45, true}),
                         test::CaseName());

struct EmptyCase {
    const char* name;
    void (*resample)(const Bitmap&, Bitmap&);
};

class EmptyPictureTest : public testing::TestWithParam<EmptyCase> {};

// A destination of width 0 is left as it is without error, while a source of width 0 is refused
// with std::invalid_argument.
TEST_P(EmptyPictureTest, EmptyDestinationIsLeftAndEmptySourceRefused) {
    Bitmap emptyDst(0, 5);
    GetParam().resample(FromArt({"AB"}), emptyDst);
    EXPECT_EQ(emptyDst.width(), 0);
    Bitmap dst = FromArt({"AB"});
    EXPECT_THROW(GetParam().resample(Bitmap(0, 3), dst), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Resamplers, EmptyPictureTest,
                         testing::Values(EmptyCase{"ResampleBilinear", ResampleBilinear},
                                         EmptyCase{"SmoothResize", SmoothResize}),
                         test::CaseName());

}  // namespace
}  // namespace mq
