/*
 * Checks FitWindowToScreens and DefaultWindowBounds. FitWindowToScreens takes a stored client-area
 * rectangle, the screens' work areas, the frame margins, a minimum size and a usual size, and
 * returns the rectangle to restore. DefaultWindowBounds sizes a window from one monitor. The
 * placement rows run through one parameterized fixture, and each row names its own case in the
 * test output.
 */
#include "mainwindow/window_placement.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace mq {
namespace {

// Work areas for the cases: one 1920 x 1080 desktop, a smaller 1280 x 1024 screen, and that same
// size placed right of the desktop for the two-screen rows.
const QRect kDesktop(0, 0, 1920, 1080);
const QRect kSmallScreen(0, 0, 1280, 1024);
const QRect kRightScreen(1920, 0, 1280, 1024);
// A framed client area needs 8 more pixels of width and 34 of height, so on kSmallScreen it fits
// at most 1272 x 990, with its client origin at 4, 30.
const QMargins kFrame(4, 30, 4, 4);  // borders and a title bar
// Size a stored window takes when its own width and height are zero, negative or below the
// minimum.
const QSize kUsual(900, 600);

struct PlacementCase {
    const char* name;
    StoredBounds stored;  // left, top, width, height of the client area
    QRect fitted;
    // Defaults are one desktop, no frame and no minimum, so most rows give only the stored and the
    // expected rectangle.
    QList<QRect> areas = {kDesktop};
    QMargins frame = QMargins();
    QSize minimum = QSize();
};

class FitTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FitTest, FitsTheStoredWindowToTheScreens) {
    const PlacementCase& c = GetParam();
    // The expected rectangles show that a window spilling past the right or bottom edge is not
    // shifted: it gets the area's full width or height from that edge. For example, a left of 1000
    // with a width of 1000 passes 1920 and gives 0, 1920. A left or top before the area only moves
    // the window, and an empty area list returns the stored rectangle unchanged.
    EXPECT_EQ(FitWindowToScreens(c.stored, c.areas, c.frame, c.minimum, kUsual), c.fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitTest,
    ::testing::Values(
        PlacementCase{"inside_stays", {100, 50, 1000, 700}, QRect(100, 50, 1000, 700)},
        PlacementCase{"touching_the_edges_stays", {920, 380, 1000, 700}, QRect(920, 380, 1000, 700)},
        PlacementCase{"past_the_right_edge", {1000, 50, 1000, 700}, QRect(0, 50, 1920, 700)},
        PlacementCase{"past_the_bottom", {100, 500, 1000, 700}, QRect(100, 0, 1000, 1080)},
        PlacementCase{"negative_left_moves_onto_the_screen", {-300, 50, 1000, 700}, QRect(0, 50, 1000, 700)},
        PlacementCase{"negative_top_moves_onto_the_screen", {100, -20, 1000, 700}, QRect(100, 0, 1000, 700)},
        PlacementCase{"on_a_gone_screen_to_the_left", {-2500, 50, 1000, 700}, QRect(0, 50, 1000, 700)},
        PlacementCase{"on_a_gone_screen_above", {100, -1500, 1000, 700}, QRect(100, 0, 1000, 700)},
        PlacementCase{"on_a_gone_screen_to_the_right", {2400, 50, 1000, 700}, QRect(0, 50, 1920, 700)},
        PlacementCase{"larger_than_the_desktop", {10, 10, 5000, 3000}, QRect(0, 0, 1920, 1080)},
        PlacementCase{"sizes_near_the_int_limit", {2147483000, 2147483000, 2147483647, 2147483647},
                QRect(0, 0, 1920, 1080)},
        PlacementCase{"far_left_and_huge", {-2147483647, -2147483647, 2147483647, 2147483647}, QRect(0, 0, 1920, 1080)},
        PlacementCase{"no_size_takes_the_usual_one", {100, 50, 0, 0}, QRect(100, 50, 900, 600)},
        PlacementCase{"negative_size_takes_the_usual_one", {100, 50, -400, -2}, QRect(100, 50, 900, 600)},
        // The title bar and borders count: the frame, not only the client
        // area, lies on the screen.
        PlacementCase{"framed_inside_stays", {100, 50, 1000, 700}, QRect(100, 50, 1000, 700), {kDesktop}, kFrame},
        PlacementCase{"framed_at_the_origin_shows_its_title_bar", {0, 0, 1000, 700}, QRect(4, 30, 1000, 700),
                {kDesktop}, kFrame},
        PlacementCase{"saved_on_a_larger_monitor", {10, 10, 1900, 1150}, QRect(4, 30, 1272, 990), {kSmallScreen},
                kFrame, QSize(770, 110)},
        PlacementCase{"below_a_top_panel", {200, 0, 800, 600}, QRect(200, 57, 800, 600), {QRect(0, 27, 1920, 1053)},
                kFrame},
        PlacementCase{"tiny_size_takes_the_usual_one", {100, 50, 20, 3}, QRect(100, 50, 900, 600), {kDesktop}, kFrame,
                QSize(770, 110)},
        PlacementCase{"minimum_larger_than_the_screen_keeps_the_title_bar", {300, 200, 800, 600},
                QRect(4, 30, 770, 446), {QRect(0, 0, 640, 480)}, kFrame, QSize(770, 110)},
        PlacementCase{"stays_on_the_screen_that_holds_it", {2000, 100, 800, 600}, QRect(2000, 100, 800, 600),
                {kDesktop, kRightScreen}, kFrame},
        PlacementCase{"past_the_second_screens_bottom", {2000, 500, 800, 600}, QRect(2000, 30, 800, 990),
                {kDesktop, kRightScreen}, kFrame},
        PlacementCase{"no_screens_leaves_it", {100, 50, 1000, 700}, QRect(100, 50, 1000, 700), {}, kFrame}),
    test::CaseName());

TEST(DefaultBoundsTest, NinetyFivePercentOfTheMonitorCentred) {
    // Each side is 95 percent of the monitor, centred: 1280 x 1024 gives 1216 x 972 (972.8 becomes
    // 972), offset by (1280 - 1216) / 2 = 32 and (1024 - 972) / 2 = 26. On the second monitor the
    // offset adds its left of 1920: 1920 + 25 = 1945.
    EXPECT_EQ(DefaultWindowBounds(QRect(0, 0, 1280, 1024)), QRect(32, 26, 1216, 972));
    EXPECT_EQ(DefaultWindowBounds(QRect(1920, 0, 1000, 800)), QRect(1945, 20, 950, 760));
}

}  // namespace
}  // namespace mq
