#include "mainwindow/window_placement.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace mq {
namespace {

const QRect kDesktop(0, 0, 1920, 1080);

struct FitCase {
    const char* name;
    QRect stored;
    QRect fitted;
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, FitsTheStoredWindowToTheDesktop) {
    EXPECT_EQ(FitWindowToDesktop(GetParam().stored, kDesktop), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitTest,
    ::testing::Values(
        FitCase{"inside_stays", QRect(100, 50, 1000, 700), QRect(100, 50, 1000, 700)},
        FitCase{"touching_the_edges_stays", QRect(920, 380, 1000, 700), QRect(920, 380, 1000, 700)},
        FitCase{"past_the_right_edge", QRect(1000, 50, 1000, 700), QRect(0, 50, 1920, 700)},
        FitCase{"past_the_bottom", QRect(100, 500, 1000, 700), QRect(100, 0, 1000, 1080)},
        FitCase{"negative_left_still_on_screen", QRect(-300, 50, 1000, 700), QRect(-300, 50, 1000, 700)},
        FitCase{"negative_top_still_on_screen", QRect(100, -20, 1000, 700), QRect(100, -20, 1000, 700)},
        FitCase{"on_a_gone_screen_to_the_left", QRect(-2500, 50, 1000, 700), QRect(0, 50, 1000, 700)},
        FitCase{"on_a_gone_screen_above", QRect(100, -1500, 1000, 700), QRect(100, 0, 1000, 700)},
        FitCase{"on_a_gone_screen_to_the_right", QRect(2400, 50, 1000, 700), QRect(0, 50, 1920, 700)}),
    test::CaseName());

TEST(DefaultBoundsTest, NinetyFivePercentOfTheMonitorCentred) {
    EXPECT_EQ(DefaultWindowBounds(QRect(0, 0, 1280, 1024)), QRect(32, 26, 1216, 972));
    EXPECT_EQ(DefaultWindowBounds(QRect(1920, 0, 1000, 800)), QRect(1945, 20, 950, 760));
}

}  // namespace
}  // namespace mq
