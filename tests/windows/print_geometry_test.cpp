/*
 * Checks the integer arithmetic behind the print preview: printer pixels per screen pixel, the
 * size and place of the page picture, where the result falls on that picture, the scale that fits
 * a full page, and the rectangle finally printed. All the divisions truncate, so the expected
 * values are traced by hand, with div meaning integer division. PrintDevice holds the page width
 * and height in printer pixels, then printer pixels per screen pixel in each direction.
 * PrintPlacement holds a scale in percent, then the horizontal and vertical offsets.
 */
#include "windows/print_geometry.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

// An A4 page at 600 dpi on a 96 ppi screen: 4960 x 7016 printer pixels,
// six printer pixels a screen pixel.
constexpr PrintDevice kA4Portrait{4960, 7016, 6, 6};
// The same page turned: width and height swap, and the pixel ratio stays 6.
constexpr PrintDevice kA4Landscape{7016, 4960, 6, 6};

struct KCase {
    const char* name;
    int printerDpi, screenDpi, expected;
};

class PixelsPerScreenPixelTest : public testing::TestWithParam<KCase> {};

// 600 div 96 is 6.25, truncated to 6, and 300 div 120 is 2.5, truncated to 2. A printer coarser
// than the screen (72 over 96) and a zero screen resolution both give 1 rather than 0 or a
// division by zero.
TEST_P(PixelsPerScreenPixelTest, TruncatesAndNeverGoesBelowOne) {
    const KCase& c = GetParam();
    EXPECT_EQ(PrinterPixelsPerScreenPixel(c.printerDpi, c.screenDpi), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelsPerScreenPixelTest,
                         testing::Values(KCase{"Printer600Screen96", 600, 96, 6},
                                         KCase{"Pdf1200Screen96", 1200, 96, 12},
                                         KCase{"Printer300Screen120", 300, 120, 2},
                                         KCase{"PrinterCoarserThanScreen", 72, 96, 1},
                                         KCase{"NoScreenResolution", 600, 0, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(PagePictureTest, PortraitIs130WideLandscape130High) {
    // The ratio is taken in percent and truncated. Portrait: R = 7016 x 100 div 4960 = 141, so the
    // height is 130 x 141 div 100 = 183. Landscape: R = 4960 x 100 div 7016 = 70, so the width is
    // 13000 div 70 = 185.
    EXPECT_EQ(PagePictureSize(4960, 7016, true), (PageBox{0, 0, 130, 183}));
    EXPECT_EQ(PagePictureSize(7016, 4960, false), (PageBox{0, 0, 185, 130}));
}

TEST(PagePictureTest, APageWithoutSizeHasNoPicture) {
    // A zero side in either orientation yields an empty optional instead of a division by zero.
    EXPECT_FALSE(PagePictureSize(0, 7016, true));
    EXPECT_FALSE(PagePictureSize(4960, 0, false));
}

TEST(PagePictureTest, AVeryWidePageStillGivesAPictureInLandscape) {
    // The ratio truncates to 0 when the page is over 100 times wider than high.
    const auto box = PagePictureSize(100000, 900, false);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->height, 130);
    // 900 x 100 div 100000 gives a ratio of 0. The width 13000 is 130 x 100 div 1, as if the ratio
    // were raised to 1.
    EXPECT_EQ(box->width, 13000);
}

TEST(PagePictureTest, PlacedRightOfTheControlsAndCentredVertically) {
    // Vertically the picture is centred in the 420 height: (420 - 183) div 2 = 118 and (420 - 130)
    // div 2 = 145. Horizontally both pictures share a centre column near 370 of the 560 width.
    EXPECT_EQ(PlacePagePicture(560, 420, 130, 183), (PageBox{305, 118, 130, 183}));
    EXPECT_EQ(PlacePagePicture(560, 420, 185, 130), (PageBox{277, 145, 185, 130}));
}

// A result placed on a page picture (pictureW x pictureH) of the device.
struct PlacementCase {
    const char* name;
    PrintDevice device;
    // pictureW x pictureH is the page picture in screen pixels, and resultW x resultH is the
    // result bitmap.
    int pictureW, pictureH, resultW, resultH;
    PrintPlacement placement;
    PageBox expected;
};

class ResultOnPagePictureTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(ResultOnPagePictureTest, ScalesAndCentresTheResult) {
    const PlacementCase& c = GetParam();
    // Offsets move the drawn box by that many page-picture pixels: 3 and -2 take the centred 5, 46
    // to 8, 44. Scale 50 halves the box to 60 x 45, centred at 35, 69. For the larger case the
    // position truncates toward zero: (185 - 312) div 2 = -63, and the box overhangs the picture.
    EXPECT_EQ(
        ResultOnPagePicture(c.device, c.pictureW, c.pictureH, c.resultW, c.resultH, c.placement),
        c.expected);
}

// 800 x 600 on the portrait page: Sx = 496000 div 800 = 620, Sy = 701600 div
// 600 = 1169, W = (13000 div 620) x 6 = 120, H = (18300 div 1169) x 6 = 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultOnPagePictureTest,
    testing::Values(
        PlacementCase{"Centred", kA4Portrait, 130, 183, 800, 600, {100, 0, 0}, {5, 46, 120, 90}},
        PlacementCase{"Offsets", kA4Portrait, 130, 183, 800, 600, {100, 3, -2}, {8, 44, 120, 90}},
        PlacementCase{"HalfScale", kA4Portrait, 130, 183, 800, 600, {50, 0, 0}, {35, 69, 60, 45}},
        // Larger than the page: (18500 div 350) x 6 = 312 by (13000 div 496) x 6 = 156.
        PlacementCase{"LargerThanThePage",
                      kA4Landscape,
                      185,
                      130,
                      2000,
                      1000,
                      {100, 0, 0},
                      {-63, -13, 312, 156}}),
    [](const auto& info) { return info.param.name; });

TEST(ResultOnPagePictureTest, NoPictureOrNoPageDrawsNothing) {
    // A zero result side, or a page with no size, returns no box.
    EXPECT_FALSE(ResultOnPagePicture(kA4Portrait, 130, 183, 0, 600, {}));
    EXPECT_FALSE(ResultOnPagePicture(kA4Portrait, 130, 183, 800, 0, {}));
    EXPECT_FALSE(ResultOnPagePicture(PrintDevice{0, 0, 6, 6}, 130, 183, 800, 600, {}));
}

TEST(ResultOnPagePictureTest, AResultOverAHundredTimesThePageStillDivides) {
    // Sx would be 0: 4960 x 100 div 600000.
    const auto box = ResultOnPagePicture(kA4Portrait, 130, 183, 600000, 600, {});
    ASSERT_TRUE(box);
    // Sx is kept at 1 or more, so the width is (13000 div 1) x 6 = 78000, far wider than the
    // picture.
    EXPECT_EQ(box->width, 130 * 100 * 6);
}

struct FullPageCase {
    const char* name;
    PrintDevice device;
    int resultW, resultH, expected;
};

class FullPageScaleTest : public testing::TestWithParam<FullPageCase> {};

TEST_P(FullPageScaleTest, FillsTheLongerSideLessFivePercent) {
    const FullPageCase& c = GetParam();
    // The longer result side decides the scale. A 612 x 792 page at one pixel per screen pixel
    // with a 300 x 400 result gives 792 x 100 div 400 - 5 = 193.
    EXPECT_EQ(FullPageScale(c.device, c.resultW, c.resultH), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullPageScaleTest,
                         testing::Values(
                             // 4800 x 100 div (6 x 2000) - 5.
                             FullPageCase{
                                 "TallPictureByHeight", {3600, 4800, 6, 6}, 1000, 2000, 35},
                             // 7016 x 100 div (6 x 2000) - 5 = 58 - 5.
                             FullPageCase{"WidePictureByWidth", kA4Landscape, 2000, 1000, 53},
                             // Equal sides count as wide.
                             FullPageCase{"SquareByWidth", kA4Portrait, 1000, 1000, 77},
                             FullPageCase{"CoarsePrinter", {612, 792, 1, 1}, 300, 400, 193}),
                         [](const auto& info) { return info.param.name; });

TEST(FullPageScaleTest, NoPictureGivesNoScale) {
    // No result, or a zero page width, gives no scale instead of a division by zero.
    EXPECT_FALSE(FullPageScale(kA4Portrait, 0, 0));
    EXPECT_FALSE(FullPageScale(kA4Portrait, 100, 0));
    EXPECT_FALSE(FullPageScale(PrintDevice{0, 7016, 6, 6}, 100, 100));
}

class PrintRectangleTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PrintRectangleTest, NinetyFourPercentOfThePreviewCentredAndOffset) {
    const PlacementCase& c = GetParam();
    // The width is scaled by 94 percent, then centred: (4960 - 4512) div 2 = 224 and (7016 - 3384)
    // div 2 = 1816. The traced PX and PY, divided by 100, give 114 and -76, which move the box to
    // 338, 1740. Scale 200 doubles it to 9024 x 6768, so its x, -2032, overhangs the page.
    EXPECT_EQ(PrintRectangle(c.device, c.pictureW, c.pictureH, c.resultW, c.resultH, c.placement),
              c.expected);
}

// W = 800 x 6 x 94 div 100 = 4512, H = 3384; PX = 3 x 496000 div 130 = 11446,
// PY = -2 x 701600 div 183 = -7667 (truncated toward zero).
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintRectangleTest,
    testing::Values(
        PlacementCase{
            "Centred", kA4Portrait, 130, 183, 800, 600, {100, 0, 0}, {224, 1816, 4512, 3384}},
        PlacementCase{
            "Offsets", kA4Portrait, 130, 183, 800, 600, {100, 3, -2}, {338, 1740, 4512, 3384}},
        PlacementCase{
            "DoubleScale", kA4Portrait, 130, 183, 800, 600, {200, 0, 0}, {-2032, 124, 9024, 6768}}),
    [](const auto& info) { return info.param.name; });

TEST(PrintRectangleTest, NothingToPrintWithoutPageOrPicture) {
    // A zero result width, a zero page-picture width or a zero page height all print nothing.
    EXPECT_FALSE(PrintRectangle(kA4Portrait, 130, 183, 0, 600, {}));
    EXPECT_FALSE(PrintRectangle(kA4Portrait, 0, 183, 800, 600, {}));
    EXPECT_FALSE(PrintRectangle(PrintDevice{4960, 0, 6, 6}, 130, 183, 800, 600, {}));
}

}  // namespace
}  // namespace mq
