#include "mainwindow/window_placement.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace mq {
namespace {

const QRect kDesktop(0, 0, 1920, 1080);

struct PlacementCase {
    const char* name;
    StoredBounds stored;  // left, top, width, height
    QRect fitted;
};

class FitTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FitTest, FitsTheStoredWindowToTheDesktop) {
    EXPECT_EQ(FitWindowToDesktop(GetParam().stored, kDesktop), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitTest,
    ::testing::Values(
        PlacementCase{"inside_stays", {100, 50, 1000, 700}, QRect(100, 50, 1000, 700)},
        PlacementCase{"touching_the_edges_stays", {920, 380, 1000, 700}, QRect(920, 380, 1000, 700)},
        PlacementCase{"past_the_right_edge", {1000, 50, 1000, 700}, QRect(0, 50, 1920, 700)},
        PlacementCase{"past_the_bottom", {100, 500, 1000, 700}, QRect(100, 0, 1000, 1080)},
        PlacementCase{"negative_left_still_on_screen", {-300, 50, 1000, 700}, QRect(-300, 50, 1000, 700)},
        PlacementCase{"negative_top_still_on_screen", {100, -20, 1000, 700}, QRect(100, -20, 1000, 700)},
        PlacementCase{"on_a_gone_screen_to_the_left", {-2500, 50, 1000, 700}, QRect(0, 50, 1000, 700)},
        PlacementCase{"on_a_gone_screen_above", {100, -1500, 1000, 700}, QRect(100, 0, 1000, 700)},
        PlacementCase{"on_a_gone_screen_to_the_right", {2400, 50, 1000, 700}, QRect(0, 50, 1920, 700)},
        PlacementCase{"larger_than_the_desktop", {10, 10, 5000, 3000}, QRect(0, 0, 1920, 1080)},
        PlacementCase{"sizes_near_the_int_limit", {2147483000, 2147483000, 2147483647, 2147483647},
                QRect(0, 0, 1920, 1080)},
        PlacementCase{"far_left_and_huge", {-2147483647, -2147483647, 2147483647, 2147483647}, QRect(0, 0, 1920, 1080)},
        PlacementCase{"no_size", {100, 50, 0, 0}, QRect(100, 50, 1, 1)}),
    test::CaseName());

TEST(DefaultBoundsTest, NinetyFivePercentOfTheMonitorCentred) {
    EXPECT_EQ(DefaultWindowBounds(QRect(0, 0, 1280, 1024)), QRect(32, 26, 1216, 972));
    EXPECT_EQ(DefaultWindowBounds(QRect(1920, 0, 1000, 800)), QRect(1945, 20, 950, 760));
}

}  // namespace
}  // namespace mq
