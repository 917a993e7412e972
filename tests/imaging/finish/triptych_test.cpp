// The horizontal triptych: the canvas size, the three panels placed with
// their gaps and borders, the panel shadows, margin 0, distance 0 and
// pictures too narrow for panels.
#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/finish/triptych.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

constexpr Rgb kFill{200, 150, 100};

// What the shadow of a panel whose corner is (left, top) takes from the
// pixel (x, y).
int ShadowAt(int x, int y, int left, int top) {
    const int dx = x - left, dy = y - top;
    if (dy <= 10 && dx > dy) return (10 - dy) * 8;
    if (dx <= 10 && dy >= dx) return (10 - dx) * 8;
    return 0;
}

Rgb Darker(Rgb c, int by) {
    const auto d = [by](std::uint8_t v) { return static_cast<std::uint8_t>(std::max(0, v - by)); };
    return {d(c.r), d(c.g), d(c.b)};
}

struct TriptychCase {
    const char* name;
    int width, height, margin, distance;
};

class Triptychs : public testing::TestWithParam<TriptychCase> {};

// Every pixel of the canvas: a panel's pixel or the fill colour, darkened
// where a panel's shadow (its copied rows and one row below) falls.
TEST_P(Triptychs, PlaceThreeShadowedPanelsOnTheFill) {
    const TriptychCase& c = GetParam();
    const Bitmap photo = test::PatternPicture(c.width, c.height);
    Bitmap canvas = photo;
    AddTriptych(canvas, c.margin, c.distance, kFill);
    ASSERT_EQ(canvas.width(), c.width + 2 * c.distance + c.margin - 1);
    ASSERT_EQ(canvas.height(), c.height + c.margin);
    const int h = c.margin / 2, panel = c.width / 3;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            Rgb want = kFill;
            for (int k = 0; k < 3; ++k) {
                const int left = h + k * (panel + c.distance);
                if (x < left || x >= left + panel || y < h || y >= h + c.height) continue;
                if (y < h + c.height - 1) want = GetRgb(photo, k * panel + x - left, y - h);
                want = Darker(want, ShadowAt(x, y, left, h));
            }
            ASSERT_EQ(GetRgb(canvas, x, y), want) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Triptychs,
    testing::Values(TriptychCase{"margin_and_gaps", 38, 30, 6, 4},
                    TriptychCase{"odd_margin", 36, 25, 7, 3},
                    TriptychCase{"margin_0_third_shadow_clipped", 36, 24, 0, 5},
                    TriptychCase{"margin_0_distance_0", 30, 24, 0, 0},
                    TriptychCase{"distance_0_panels_touch", 45, 28, 10, 0},
                    TriptychCase{"narrow_panels", 9, 14, 4, 2}),
    test::CaseName{});

// A picture narrower than three pixels has panels of width 0.
TEST(Triptych, OfAPictureNarrowerThanThreeIsPlainFill) {
    Bitmap canvas = test::PatternPicture(2, 9);
    AddTriptych(canvas, 4, 3, kFill);
    ASSERT_EQ(canvas.width(), 2 + 6 + 3);
    ASSERT_EQ(canvas.height(), 13);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) ASSERT_EQ(GetRgb(canvas, x, y), kFill);
}

// At margin 0 and distance 0 the canvas is one column narrower than the
// picture: the third panel's shadow would reach one column beyond it and
// must not spill into the next row's first pixel.
TEST(Triptych, ThirdPanelShadowStaysInsideTheCanvas) {
    Bitmap canvas = test::Uniform(30, 20, 200);
    AddTriptych(canvas, 0, 0, kFill);
    ASSERT_EQ(canvas.width(), 29);
    // Column 0 is panel 0's left edge, 80 darker in every row; a spill of
    // the third panel's shadow would darken the first pixel of rows 10.. by
    // 8 more.
    for (int y = 0; y < 19; ++y) EXPECT_EQ(GetRgb(canvas, 0, y), (Rgb{120, 120, 120})) << y;
    EXPECT_EQ(GetRgb(canvas, 0, 19), Darker(kFill, 80));
}

TEST(PanelShadow, OutsideThePictureIsLeftOut) {
    Bitmap bmp = test::Uniform(5, 5, 100);
    AddPanelShadow(bmp, -3, -3, 8, 8);
    // (0, 0) lies at distance 3 from the panel's corner: 80 - 24.
    EXPECT_EQ(GetRgb(bmp, 0, 0).r, 44);
    EXPECT_EQ(GetRgb(bmp, 4, 4).r, 100 - 8 * 3);
}

}  // namespace
}  // namespace mq
