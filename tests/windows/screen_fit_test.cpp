// Keeping a window whole on the screen that holds it: the screen chosen for a
// frame, and the place and size it is given there.
#include "windows/screen_fit.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace mq {
namespace {

// The two screens sit side by side: kRight starts at x 1920, where kLeft ends, and is 56 pixels
// shorter.
const QRect kLeft(0, 0, 1920, 1080);
const QRect kRight(1920, 0, 1280, 1024);

// One KeepWhole case: a frame, the area it must stay inside, a minimum size, and the expected
// result in kept.
struct KeepCase {
    const char* name;
    QRect frame;
    QRect area;
    QSize minimum;
    QRect kept;
};

class KeepWholeTest : public testing::TestWithParam<KeepCase> {};

TEST_P(KeepWholeTest, MovesAndShrinksTheFrameOntoTheArea) {
    const KeepCase& c = GetParam();
    EXPECT_EQ(KeepWhole(c.frame, c.area, c.minimum), c.kept);
}

// Worked example for past_the_right_edge_moves_back: the frame ends at 1870 + 525 = 2395, past
// 1920, so it moves to 1920 - 525 = 1395. When the minimum is wider than the area, the width stays
// 780 and the frame sits at the area's corner.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepWholeTest,
    testing::Values(
        KeepCase{"inside_stays", QRect(100, 50, 525, 590), kLeft, QSize(), QRect(100, 50, 525, 590)},
        // The docked panel beside a script window dragged to the right edge.
        KeepCase{"past_the_right_edge_moves_back", QRect(1870, 100, 525, 590), kLeft, QSize(),
                 QRect(1395, 100, 525, 590)},
        KeepCase{"past_the_bottom_moves_up", QRect(100, 900, 525, 590), kLeft, QSize(), QRect(100, 490, 525, 590)},
        KeepCase{"left_of_the_area_moves_right", QRect(-400, 100, 600, 500), kLeft, QSize(), QRect(0, 100, 600, 500)},
        KeepCase{"above_the_area_moves_down", QRect(30, -40, 600, 500), QRect(0, 27, 1920, 1053), QSize(),
                 QRect(30, 27, 600, 500)},
        KeepCase{"larger_shrinks_to_the_area", QRect(-10, -10, 3000, 2000), kLeft, QSize(), kLeft},
        KeepCase{"on_a_right_screen", QRect(3000, 100, 525, 590), kRight, QSize(), QRect(2675, 100, 525, 590)},
        KeepCase{"a_minimum_beyond_the_area_keeps_the_top_left_corner", QRect(300, 300, 800, 600),
                 QRect(0, 0, 640, 480), QSize(780, 150), QRect(0, 0, 780, 480)},
        KeepCase{"no_size_takes_one_pixel", QRect(50, 50, 0, 0), kLeft, QSize(), QRect(50, 50, 1, 1)}),
    test::CaseName());

struct AreaCase {
    const char* name;
    QRect frame;
    QRect area;
};

class AreaHoldingTest : public testing::TestWithParam<AreaCase> {};

// For mostly_on_the_second, the frame spans 1800 to 2300: 120 pixels lie on kLeft and 380 on
// kRight, so kRight is chosen. A frame on no screen gets the first area.
TEST_P(AreaHoldingTest, IsTheScreenHoldingMostOfTheFrame) {
    EXPECT_EQ(AreaHolding(GetParam().frame, {kLeft, kRight}), GetParam().area);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AreaHoldingTest,
    testing::Values(AreaCase{"on_the_first", QRect(100, 100, 500, 500), kLeft},
                    AreaCase{"on_the_second", QRect(2000, 100, 500, 500), kRight},
                    AreaCase{"mostly_on_the_second", QRect(1800, 100, 500, 500), kRight},
                    AreaCase{"mostly_on_the_first", QRect(1500, 100, 500, 500), kLeft},
                    AreaCase{"on_none_takes_the_first", QRect(9000, 9000, 500, 500), kLeft}),
    test::CaseName());

// An empty screen list gives an empty rectangle.
TEST(AreaHoldingTest, NoScreensGiveNoArea) { EXPECT_TRUE(AreaHolding(QRect(0, 0, 10, 10), {}).isEmpty()); }

}  // namespace
}  // namespace mq
