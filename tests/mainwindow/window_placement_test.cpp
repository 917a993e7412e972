#include "mainwindow/window_placement.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace mq {
namespace {

const QRect kDesktop(0, 0, 1920, 1080);

struct FitCase {
    const char* name;
    StoredBounds stored;  // left, top, width, height
    QRect fitted;
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, FitsTheStoredWindowToTheDesktop) {
    EXPECT_EQ(FitWindowToDesktop(GetParam().stored, kDesktop), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitTest,
    ::testing::Values(
        FitCase{"inside_stays", {100, 50, 1000, 700}, QRect(100, 50, 1000, 700)},
        FitCase{"touching_the_edges_stays", {920, 380, 1000, 700}, QRect(920, 380, 1000, 700)},
        FitCase{"past_the_right_edge", {1000, 50, 1000, 700}, QRect(0, 50, 1920, 700)},
        FitCase{"past_the_bottom", {100, 500, 1000, 700}, QRect(100, 0, 1000, 1080)},
        FitCase{"negative_left_still_on_screen", {-300, 50, 1000, 700}, QRect(-300, 50, 1000, 700)},
        FitCase{"negative_top_still_on_screen", {100, -20, 1000, 700}, QRect(100, -20, 1000, 700)},
        FitCase{"on_a_gone_screen_to_the_left", {-2500, 50, 1000, 700}, QRect(0, 50, 1000, 700)},
        FitCase{"on_a_gone_screen_above", {100, -1500, 1000, 700}, QRect(100, 0, 1000, 700)},
        FitCase{"on_a_gone_screen_to_the_right", {2400, 50, 1000, 700}, QRect(0, 50, 1920, 700)},
        FitCase{"larger_than_the_desktop", {10, 10, 5000, 3000}, QRect(0, 0, 1920, 1080)},
        FitCase{"sizes_near_the_int_limit", {2147483000, 2147483000, 2147483647, 2147483647},
                QRect(0, 0, 1920, 1080)},
        FitCase{"far_left_and_huge", {-2147483647, -2147483647, 2147483647, 2147483647}, QRect(0, 0, 1920, 1080)},
        FitCase{"no_size", {100, 50, 0, 0}, QRect(100, 50, 1, 1)}),
    test::CaseName());

TEST(DefaultBoundsTest, NinetyFivePercentOfTheMonitorCentred) {
    EXPECT_EQ(DefaultWindowBounds(QRect(0, 0, 1280, 1024)), QRect(32, 26, 1216, 972));
    EXPECT_EQ(DefaultWindowBounds(QRect(1920, 0, 1000, 800)), QRect(1945, 20, 950, 760));
}

}  // namespace
}  // namespace mq
