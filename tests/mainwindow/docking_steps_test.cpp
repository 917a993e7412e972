// Docking's sequence: ninety steps from the panel's size and place to the
// 80 x 80 thumbnail at the main window's corner, fading from 210 to 166, and
// back from the thumbnail to the saved place, from 210 to 255.
#include <gtest/gtest.h>

#include "panel/docking_steps.h"

namespace mq {
namespace {

constexpr int kMainLeft = 100, kMainTop = 50;
constexpr int kCornerLeft = kMainLeft + 11, kCornerTop = kMainTop + 112;

TEST(DockingSteps, APanelAtTheThumbnailsCornerShrinksInPlace) {
    const auto steps = DockingSteps(kCornerLeft, kCornerTop, kMainLeft, kMainTop);
    ASSERT_EQ(steps.size(), 90u);
    EXPECT_EQ(steps.front(), (DockStep{525, kCornerLeft, kCornerTop, 210}));
    EXPECT_EQ(steps.back(), (DockStep{80, kCornerLeft, kCornerTop, 166}));
    for (const DockStep& s : steps) {
        EXPECT_EQ(s.left, kCornerLeft);
        EXPECT_EQ(s.top, kCornerTop);
    }
}

TEST(DockingSteps, TheCornerMovesInEightyNinthsFlooredAndTheAlphaTruncates) {
    // b = (3, 2) pixels a step; one pixel left of the corner: b = -1/89.
    const auto steps = DockingSteps(kCornerLeft + 267, kCornerTop + 178, kMainLeft, kMainTop);
    EXPECT_EQ(steps[0], (DockStep{525, kCornerLeft + 267, kCornerTop + 178, 210}));
    EXPECT_EQ(steps[45], (DockStep{300, kCornerLeft + 132, kCornerTop + 88, 187}));  // d = 60
    EXPECT_EQ(steps[76], (DockStep{145, kCornerLeft + 39, kCornerTop + 26, 172}));   // d = 29: -16 div 2 = -8
    const auto left = DockingSteps(kCornerLeft - 1, kCornerTop, kMainLeft, kMainTop);
    EXPECT_EQ(left[0].left, kCornerLeft - 1);
    EXPECT_EQ(left[1].left, kCornerLeft - 1);  // floor(-88 / 89) = -1
    EXPECT_EQ(left[89].left, kCornerLeft);
}

TEST(RestoringSteps, GrowFromTheThumbnailToTheSavedPlace) {
    const auto steps = RestoringSteps(kCornerLeft + 178, kCornerTop - 89, kMainLeft, kMainTop);
    ASSERT_EQ(steps.size(), 90u);
    EXPECT_EQ(steps.front(), (DockStep{80, kCornerLeft, kCornerTop, 210}));
    EXPECT_EQ(steps[44], (DockStep{300, kCornerLeft + 88, kCornerTop - 44, 232}));  // i = 60
    EXPECT_EQ(steps.back(), (DockStep{525, kCornerLeft + 178, kCornerTop - 89, 255}));
}

TEST(RestoringSteps, FollowTheMainWindowWhereverItMoved) {
    const auto steps = RestoringSteps(229, 181, 0, 0);
    EXPECT_EQ(steps.front().left, 11);
    EXPECT_EQ(steps.front().top, 112);
    const auto moved = RestoringSteps(229, 181, 40, -20);  // b = (178, 89)
    EXPECT_EQ(moved.front().left, 51);
    EXPECT_EQ(moved.front().top, 92);
    EXPECT_EQ(moved[45].left, 51 + 90);  // i = 61
    EXPECT_EQ(moved.back().left, 229);
    EXPECT_EQ(moved.back().top, 181);
}

TEST(RestoredSize, TheThumbnailsOwnBoundsGiveTheDesignedSize) {
    EXPECT_EQ(RestoredWidth(80), 525);
    EXPECT_EQ(RestoredHeight(99), 562);
    EXPECT_EQ(RestoredWidth(100), 100);
    EXPECT_EQ(RestoredHeight(640), 640);
}

}  // namespace
}  // namespace mq
