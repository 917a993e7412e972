/*
 * Tests the operations that work on the source and result pictures together. TurnBoth turns both
 * by a quarter, InvertBoth inverts every byte of both, AutomaticContrast stretches the tones of
 * one picture, and ResampleBoth brings both to one size or refuses that size. A picture without
 * pixels stays without pixels, and a refused size leaves both pictures as they were.
 */
#include "mainwindow/source_picture_work.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/gradient_picture.h"

namespace mq {
namespace {

using test::Gradient;

TEST(TurnBothTest, TurnsBothPicturesAQuarterEachWay) {
    const Bitmap source = Gradient(600, 400, 1);
    const Bitmap result = Gradient(300, 200, 2);
    struct Case {
        int degrees;
        int cornerX, cornerY;  // where the top-left pixel goes
    };
    // A turn of 90 moves pixel (0, 0) of the 600 x 400 source to (399, 0), and a turn of -90 moves
    // it to (0, 599). Turning by the opposite angle restores both bitmaps exactly.
    for (const Case c : {Case{90, 399, 0}, Case{-90, 0, 599}}) {
        Bitmap s = source, r = result;
        TurnBoth(s, r, c.degrees);
        EXPECT_EQ(s.width(), 400);
        EXPECT_EQ(s.height(), 600);
        EXPECT_EQ(r.width(), 200);
        EXPECT_EQ(r.height(), 300);
        EXPECT_EQ(GetRgb(s, c.cornerX, c.cornerY), GetRgb(source, 0, 0)) << c.degrees;
        TurnBoth(s, r, -c.degrees);
        EXPECT_EQ(s, source);
        EXPECT_EQ(r, result);
    }
}

TEST(TurnBothTest, APictureWithoutPixelsStaysWithout) {
    Bitmap source = Gradient(6, 4, 1), result;
    // Only the source turns; the empty result is left empty.
    TurnBoth(source, result, 90);
    EXPECT_EQ(source.width(), 4);
    EXPECT_TRUE(result.empty());
    Bitmap none;
    AutomaticContrast(none);
    EXPECT_TRUE(none.empty());
}

TEST(InvertBothTest, InvertsEveryByteOfBoth) {
    const Bitmap source = Gradient(7, 5, 3);
    const Bitmap result = Gradient(4, 9, 4);
    Bitmap s = source, r = result;
    InvertBoth(s, r);
    // Each channel becomes 255 minus its value, and a second InvertBoth restores both pictures.
    const Rgb was = GetRgb(source, 6, 4);
    EXPECT_EQ(GetRgb(s, 6, 4),
              (Rgb{static_cast<std::uint8_t>(255 - was.r), static_cast<std::uint8_t>(255 - was.g),
                   static_cast<std::uint8_t>(255 - was.b)}));
    EXPECT_NE(r, result);
    InvertBoth(s, r);
    EXPECT_EQ(s, source);
    EXPECT_EQ(r, result);
}

TEST(AutomaticContrastTest, SpreadsALowContrastPicture) {
    Bitmap bmp(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Grey levels from 100 to 119 along the diagonals, a range of 19.
            const auto v = static_cast<std::uint8_t>(100 + (x + y) % 20);
            SetRgb(bmp, x, y, {v, v, v});
        }
    AutomaticContrast(bmp);
    int low = 255, high = 0;
    // Only the inner area is measured, leaving a two-pixel border out of the range.
    for (int y = 2; y < 28; ++y)
        for (int x = 2; x < 38; ++x) {
            low = std::min<int>(low, GetRgb(bmp, x, y).g);
            high = std::max<int>(high, GetRgb(bmp, x, y).g);
        }
    EXPECT_GT(high - low, 60);  // from a range of 19
}

TEST(ResampleBothTest, BothTakeTheNewSizeWhateverTheirShapes) {
    Bitmap source = Gradient(600, 400, 1);
    Bitmap result = Gradient(120, 300, 2);
    // The result is 120 x 300, taller than wide, yet it also ends up 300 x 200.
    EXPECT_TRUE(ResampleBoth(source, result, 300, 200));
    EXPECT_EQ(source.width(), 300);
    EXPECT_EQ(source.height(), 200);
    EXPECT_EQ(result.width(), 300);
    EXPECT_EQ(result.height(), 200);
}

TEST(ResampleBothTest, APictureWithoutPixelsStaysWithout) {
    Bitmap source = Gradient(60, 40, 1);
    Bitmap result;
    EXPECT_TRUE(ResampleBoth(source, result, 30, 20));
    EXPECT_EQ(source.width(), 30);
    EXPECT_TRUE(result.empty());
}

TEST(ResampleBothTest, TheSameSizeKeepsThePicturesExactly) {
    const Bitmap source = Gradient(60, 40, 1);
    Bitmap s = source, r = source;
    // Asking for the current size returns true and leaves every pixel as it was.
    EXPECT_TRUE(ResampleBoth(s, r, 60, 40));
    EXPECT_EQ(s, source);
    EXPECT_EQ(r, source);
}

struct RefusedCase {
    const char* name;
    int width, height;
};

class ResampleBothRefusesTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(ResampleBothRefusesTest, SizesBelowTwoChangeNothing) {
    const Bitmap source = Gradient(60, 40, 1);
    Bitmap s = source, r = source;
    // Returns false, with both bitmaps untouched, when the width or height is below two.
    EXPECT_FALSE(ResampleBoth(s, r, GetParam().width, GetParam().height));
    EXPECT_EQ(s, source);
    EXPECT_EQ(r, source);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResampleBothRefusesTest,
                         testing::Values(RefusedCase{"WidthOne", 1, 40},
                                         RefusedCase{"HeightOne", 60, 1}, RefusedCase{"Zero", 0, 0},
                                         RefusedCase{"Negative", -5, 40}),
                         [](const auto& info) { return info.param.name; });

TEST(ResampleBothTest, BeyondThePictureLimitsIsRefusedBeforeAnythingChanges) {
    const Bitmap source = Gradient(60, 40, 1);
    Bitmap s = source, r = source;
    // A width of 40000 or a height of 15002 throws PictureLimitError, and neither bitmap has
    // changed when it does.
    for (const auto& [w, h] : {std::pair{40000, 100}, std::pair{100, 15002}}) {
        EXPECT_THROW(ResampleBoth(s, r, w, h), PictureLimitError);
        EXPECT_EQ(s, source);
        EXPECT_EQ(r, source);
    }
}

}  // namespace
}  // namespace mq
