/*
 * Checks that FramedCustomBrush puts the picture in the middle of a white square whose side is
 * 1.42 times the picture's longer side.
 */
#include "imaging/brush/custom_brush.h"

#include <gtest/gtest.h>

#include "imaging/filter_fixtures.h"

namespace mq {
namespace {

TEST(FramedCustomBrush, CentresThePictureOnAWhiteSquareFortyTwoPerCentLarger) {
    const Bitmap framed = FramedCustomBrush(test::Solid(100, 40, {0, 0, 0}));
    ASSERT_EQ(framed.width(), 142);
    ASSERT_EQ(framed.height(), 142);
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    // 100 x 1.42 = 142, and the margins are (142 - 100) / 2 = 21 and (142 - 40) / 2 = 51, so black
    // fills x 21..120 and y 51..90.
    EXPECT_EQ(GetRgb(framed, 21, 51), black);
    EXPECT_EQ(GetRgb(framed, 120, 90), black);
    EXPECT_EQ(GetRgb(framed, 20, 51), white);
    EXPECT_EQ(GetRgb(framed, 21, 50), white);
    EXPECT_EQ(GetRgb(framed, 121, 90), white);
    EXPECT_EQ(GetRgb(framed, 21, 91), white);
}

TEST(FramedCustomBrush, ATallPictureTakesItsHeightAsTheLongerSide) {
    const Bitmap framed = FramedCustomBrush(test::Solid(7, 50, {9, 9, 9}));
    EXPECT_EQ(framed.width(), 71);
    EXPECT_EQ(GetRgb(framed, 32, 10), (Rgb{9, 9, 9}));
    EXPECT_EQ(GetRgb(framed, 31, 10), (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace mq
