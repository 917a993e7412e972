/*
 * Checks SelectedRect, which turns press and release points into a crop rectangle clamped to a
 * picture of the given width and height, or no rectangle at all. Also checks PicturePixel, which
 * maps a coordinate at a zoom percentage to a picture pixel.
 */
#include "mainwindow/crop_selection.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

struct SelectionCase {
    const char* name;
    int startX, startY, x, y;
    // Left, top, right and bottom, where right and bottom lie one past the last pixel included.
    // Dragging from 10 to 60 therefore gives a right edge of 61.
    CropRect expected;
};

class SelectedRectTest : public testing::TestWithParam<SelectionCase> {};

// On a 500 x 300 picture.
TEST_P(SelectedRectTest, HoldsThePixelsDraggedOver) {
    const SelectionCase& c = GetParam();
    EXPECT_EQ(SelectedRect(c.startX, c.startY, c.x, c.y, 500, 300), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectedRectTest,
    testing::Values(
        SelectionCase{"ForwardDrag", 10, 10, 60, 40, {10, 10, 61, 41}},
        // Pressed at (100, 50), released at (40, 10): both corners included.
        SelectionCase{"ReverseDrag", 100, 50, 40, 10, {40, 10, 101, 51}},
        SelectionCase{"ReverseOnOneAxis", 100, 10, 40, 60, {40, 10, 101, 61}},
        SelectionCase{"ReleasedRightOfThePicture", 10, 10, 700, 40, {10, 10, 500, 41}},
        SelectionCase{"ReleasedBelowThePicture", 10, 10, 60, 900, {10, 10, 61, 300}},
        SelectionCase{"ReleasedAboveAndLeft", 10, 10, -30, -5, {0, 0, 11, 11}},
        SelectionCase{"TheWholePicture", 0, 0, 499, 299, {0, 0, 500, 300}},
        SelectionCase{"AClickIsOnePixel", 5, 7, 5, 7, {5, 7, 6, 8}},
        SelectionCase{"PressOnTheLastPixelDraggedOutside", 499, 299, 800, 800,
                      {499, 299, 500, 300}}),
    [](const auto& info) { return info.param.name; });

// On a 5 x 5 picture, a press at 4 released at 1000 still gives {4, 4, 5, 5}, one pixel wide.
TEST(SelectedRectTest, NeverEmptyWhereverTheDragWent) {
    for (int x : {-1000, -1, 0, 3, 4, 5, 1000}) {
        for (int start : {0, 4}) {
            const auto rect = SelectedRect(start, start, x, x, 5, 5);
            ASSERT_TRUE(rect);
            EXPECT_GE(rect->width(), 1);
            EXPECT_GE(rect->height(), 1);
            EXPECT_GE(rect->left, 0);
            EXPECT_LE(rect->right, 5);
        }
    }
}

TEST(SelectedRectTest, APictureWithoutPixelsHasNoSelection) {
    // A zero width or zero height yields an empty optional rather than a rectangle.
    EXPECT_FALSE(SelectedRect(0, 0, 10, 10, 0, 300));
    EXPECT_FALSE(SelectedRect(0, 0, 10, 10, 500, 0));
}

TEST(PicturePixelTest, DividesByTheZoom) {
    EXPECT_EQ(PicturePixel(30, 50), 60);  // (30, 20) at 50 % is (60, 40)
    EXPECT_EQ(PicturePixel(20, 50), 40);
    EXPECT_EQ(PicturePixel(77, 100), 77);
    EXPECT_EQ(PicturePixel(299, 300), 99);  // truncated
    // 5 at 1000 % is half a pixel, which rounds down to pixel 0.
    EXPECT_EQ(PicturePixel(5, 1000), 0);
}

}  // namespace
}  // namespace mq
