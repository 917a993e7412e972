// The panes' arithmetic: layout, centring, bounding, zoom steps, the glide's
// decay, the splitter's sweeps, the toolbar's hit index and the full-screen
// fit.
#include <gtest/gtest.h>

#include "mainwindow/pane_geometry.h"
#include "support/case_name.h"

namespace mq {
namespace {

// Fixes the menu bar at 24, the panels at 50 and 20 and the zoom edit at 46, so only the client
// size and splitter offset vary between layout cases; stopPercent keeps its default unless a case
// sets it.
LayoutInput Window(int cw, int ch, int splitter) {
    LayoutInput in;
    in.clientWidth = cw;
    in.clientHeight = ch;
    in.menuBarHeight = 24;
    in.panel1Height = 50;
    in.panel2Height = 20;
    in.splitterOffset = splitter;
    in.zoomEditWidth = 46;
    return in;
}

// With width 800 both 500 and -500 clamp to ±390; at the right limit the source pane keeps 3
// pixels, and at the left limit the result pane keeps 2.
TEST(LayoutTest, AnOffsetBeyondTheWindowIsClampedAndLeavesTheSourcePaneThreePixelsWide) {
    const Layout out = LayoutWindow(Window(800, 600, 500));
    EXPECT_EQ(out.splitterOffset, 390);
    EXPECT_EQ(out.sourcePane.width, 3);
    EXPECT_EQ(out.resultPane.width, 782);
    const Layout left = LayoutWindow(Window(800, 600, -500));
    EXPECT_EQ(left.splitterOffset, -390);
    EXPECT_EQ(left.resultPane.width, 2);
}

// For 981 x 642: the splitter sits at 486, the panels span 972 from x 4, the icons step 38 left
// from 935, and the panes start 4 below Panel1 (28 + 50 + 4 = 82); FrameAround grows a box by one
// pixel on each side.
TEST(LayoutTest, PlacesEveryPartOfACentredWindow) {
    const Layout out = LayoutWindow(Window(981, 642, 0));
    EXPECT_EQ(out.splitter, (Box{486, 50, 8, 562}));
    EXPECT_EQ(out.panel1, (Box{4, 28, 972, 50}));
    EXPECT_EQ(out.icon17Left, 935);
    EXPECT_EQ(out.icon16Left, 897);
    EXPECT_EQ(out.icon15Left, 859);
    EXPECT_EQ(out.zoomEditLeft, 859 - 24 - 46);
    EXPECT_EQ(out.sourcePane, (Box{4, 82, 483, 527}));
    EXPECT_EQ(out.resultPane, (Box{493, 82, 483, 527}));
    EXPECT_EQ(out.panel2, (Box{4, 614, 972, 20}));
    EXPECT_EQ(FrameAround(out.panel2), (Box{3, 613, 974, 22}));
}

// Odd and even widths with negative, zero and positive offsets all keep the result pane's right
// edge at cw - 5.
TEST(LayoutTest, TheResultPaneEndsFivePixelsFromTheRightWhateverTheOffset) {
    for (const int cw : {770, 771, 1600})
        for (const int s : {-300, -1, 0, 7, 300}) {
            const Box pane = LayoutWindow(Window(cw, 700, s)).resultPane;
            EXPECT_EQ(pane.left + pane.width, cw - 5) << cw << " " << s;
        }
}

struct StopCase {
    const char* name;
    int percent;
    int left;
};

class StopMarkerTest : public testing::TestWithParam<StopCase> {};

TEST_P(StopMarkerTest, FollowsThePercentageWithinThePanel) {
    LayoutInput in = Window(1009, 600, 0);  // Panel2 is 1000 wide
    in.stopPercent = GetParam().percent;
    EXPECT_EQ(LayoutWindow(in).stopCursorLeft, GetParam().left);
}

// Over Panel2's 1000 pixels, 50 % puts the marker at 490, 0 % at -1 and 100 % at 985; 150 % stops
// at the same place as 100 %.
INSTANTIATE_TEST_SUITE_P(Percent, StopMarkerTest,
                         testing::Values(StopCase{"half", 50, 490}, StopCase{"zero", 0, -1},
                                         StopCase{"all", 100, 985}, StopCase{"beyond", 150, 985}),
                         test::CaseName());

// An odd difference truncates toward zero: (500 - 1001) / 2 = -250.5 gives -250, and (501 - 100) /
// 2 = 200.5 gives 200.
TEST(CentringTest, ALargerPictureShowsItsMiddle) {
    EXPECT_EQ(CentredPosition(500, 1001), -250);
    EXPECT_EQ(CentredPosition(500, 100), 200);
    EXPECT_EQ(CentredPosition(501, 100), 200);
}

struct BoundCase {
    const char* name;
    int position, size, pane, bounded;
};

class BoundingTest : public testing::TestWithParam<BoundCase> {};

TEST_P(BoundingTest, KeepsSmallPicturesInsideAndLargeOnesCovering) {
    const BoundCase& c = GetParam();
    EXPECT_EQ(BoundedPosition(c.position, c.size, c.pane), c.bounded);
}

// A smaller picture is pulled into 0..pane - size (450 becomes 400); an exact fit is pinned at 0;
// a larger one stays between pane - size and 0, so -400 becomes 500 - 800 = -300.
INSTANTIATE_TEST_SUITE_P(
    Axis, BoundingTest,
    testing::Values(BoundCase{"small_left_of_pane", -5, 100, 500, 0},
                    BoundCase{"small_inside", 50, 100, 500, 50},
                    BoundCase{"small_past_right", 450, 100, 500, 400},
                    BoundCase{"exact_width_moved_left", -3, 500, 500, 0},
                    BoundCase{"exact_width_moved_right", 3, 500, 500, 0},
                    BoundCase{"large_gap_left", 10, 800, 500, 0},
                    BoundCase{"large_scrolled", -100, 800, 500, -100},
                    BoundCase{"large_gap_right", -400, 800, 500, -300}),
    test::CaseName());

TEST(ZoomTest, SizesTruncateAndStayExactForHugePictures) {
    EXPECT_EQ(ZoomedSide(461, 5), 23);
    EXPECT_EQ(ZoomedSide(99, 50), 49);
    EXPECT_EQ(ZoomedSide(32768, 1000), 327680);
    EXPECT_EQ(ZoomedSide(1, 5), 0);
}

struct HeldCase {
    const char* name;
    int zoom, direction, ticks, next;
};

class HeldZoomTest : public testing::TestWithParam<HeldCase> {};

TEST_P(HeldZoomTest, StepGrowsWithZoomAndTicks) {
    const HeldCase& c = GetParam();
    EXPECT_EQ(ClampZoom(HeldZoomStep(c.zoom, c.direction, c.ticks)), c.next);
}

// At 100 one tick moves in by 3 and out by 2; below 30 the first three ticks leave the zoom where
// it is; at 5 and 1000 ClampZoom holds the zoom in place.
INSTANTIATE_TEST_SUITE_P(
    Ticks, HeldZoomTest,
    testing::Values(HeldCase{"in_at_100", 100, kZoomIn, 1, 103},
                    HeldCase{"out_at_100", 100, kZoomOut, 1, 98},
                    HeldCase{"in_below_30_first_ticks_stay", 29, kZoomIn, 3, 29},
                    HeldCase{"in_below_30_fourth_tick_moves", 29, kZoomIn, 4, 30},
                    HeldCase{"in_long_hold", 500, kZoomIn, 40, 526},
                    HeldCase{"out_at_5_stays", 5, kZoomOut, 30, 5},
                    HeldCase{"in_at_1000_stays", 1000, kZoomIn, 30, 1000},
                    HeldCase{"no_direction", 250, kNoZoomDirection, 9, 250}),
    test::CaseName());

struct ClickCase {
    const char* name;
    int zoom, out, in;
};

class ZoomClickTest : public testing::TestWithParam<ClickCase> {};

TEST_P(ZoomClickTest, RightClicksStepTheZoom) {
    const ClickCase& c = GetParam();
    EXPECT_EQ(ClampZoom(ZoomOutClickStep(c.zoom)), c.out);
    EXPECT_EQ(ClampZoom(ZoomInClickStep(c.zoom)), c.in);
}

// Out steps by 100 above 100 and by 10 at or below it (105 gives 5, 100 gives 90); a step leaving
// 5..1000 keeps the zoom, so 14 out stays 14 and 901 in stays 901.
INSTANTIATE_TEST_SUITE_P(Zoom, ZoomClickTest,
                         testing::Values(ClickCase{"z105", 105, 5, 205}, ClickCase{"z100", 100, 90, 200},
                                         ClickCase{"z15", 15, 5, 115}, ClickCase{"z14", 14, 14, 114},
                                         ClickCase{"z900", 900, 800, 1000},
                                         ClickCase{"z901", 901, 801, 901}),
                         test::CaseName());

// 500 / 2000 = 25 beats 400 / 1000 = 40; a small picture fits at 400 with no cap at 100; a zero
// side returns the last argument; 10 / 15000 ends at the floor of 5.
TEST(ZoomTest, FitTakesTheTighterSide) {
    EXPECT_EQ(FitZoom(500, 400, 2000, 1000, 100), 25);
    EXPECT_EQ(FitZoom(500, 400, 100, 100, 100), 400);
    EXPECT_EQ(FitZoom(500, 400, 0, 100, 70), 70);
    EXPECT_EQ(FitZoom(10, 10, 15000, 10000, 100), 5);
}

// The thresholds differ by pane: the source pane needs 11 where 10 fails, and the result pane
// needs 8 where 7 fails, in either direction.
TEST(GlideTest, ReleasesGlideOnlyAboveTheirThresholds) {
    EXPECT_FALSE(SourceReleaseGlides(40, 10));
    EXPECT_TRUE(SourceReleaseGlides(-40, 11));
    EXPECT_TRUE(ResultReleaseGlides(40, 8));
    EXPECT_TRUE(ResultReleaseGlides(-8, -40));
    EXPECT_FALSE(ResultReleaseGlides(40, 7));
}

// A speed keeps its sign as it decays, 40 giving 34 and 1 giving 0; GlideEnds is true for speeds 1
// and -1 but false for 2 and 0.
TEST(GlideTest, SpeedsDecayTowardZero) {
    EXPECT_EQ(GlideDecay(40), 34);
    EXPECT_EQ(GlideDecay(-40), -34);
    EXPECT_EQ(GlideDecay(1), 0);
    EXPECT_TRUE(GlideEnds(1, -1));
    EXPECT_FALSE(GlideEnds(2, 0));
}

TEST(SplitterTest, SweepsRunInStepsOf75Pixels) {
    // Client width 800: the edges lie 390 pixels from the centre.
    EXPECT_EQ(RightSweepLines(0, 800, 395), (std::vector<int>{5, 80, 155, 230, 305, 380}));
    EXPECT_EQ(LeftSweepLines(0, 800), (std::vector<int>{390, 315, 240, 165, 90, 15}));
    EXPECT_EQ(LeftSweepLines(390, 800), (std::vector<int>{15}));
    EXPECT_EQ(RightSweepLines(-390, 800, 782), (std::vector<int>{782 - 390 + 375}));
}

// With client width 800 and 396 passed, 4 gives offset 0 and -96 gives offset 100.
TEST(SplitterTest, AReleaseFollowsThePointer) {
    EXPECT_EQ(SplitterReleaseOffset(800, 396, 4), 0);
    EXPECT_EQ(SplitterReleaseOffset(800, 396, -96), 100);
}

struct IconCase {
    const char* name;
    int x, index;
};

class ToolbarIndexTest : public testing::TestWithParam<IconCase> {};

// 859 is icon15Left in the 981-wide layout; points left of it count from the left edge (20 gives
// 1, 44 already gives 2), those from 859 on count the zoom icons.
TEST_P(ToolbarIndexTest, CountsIconsFromBothEdges) {
    EXPECT_EQ(ToolbarIconIndex(GetParam().x, 859), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, ToolbarIndexTest,
    testing::Values(IconCase{"first_icon", 20, 1}, IconCase{"first_highlight_left_edge", 1, 1},
                    IconCase{"first_highlight_right_edge_counts_next", 44, 2},
                    IconCase{"undo", 170, 5}, IconCase{"coffee", 520, 14},
                    IconCase{"on_zoom_out_left", 859, 23}, IconCase{"zoom_out", 870, 15},
                    IconCase{"zoom_100", 900, 16}, IconCase{"zoom_in", 940, 17},
                    IconCase{"beyond_zoom_in", 980, 18}),
    test::CaseName());

struct FitCase {
    const char* name;
    int pw, ph;
    Box fit;
};

class FullScreenFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(FullScreenFitTest, FitsTheMonitorKeepingProportions) {
    EXPECT_EQ(FullScreenFit(1920, 1080, GetParam().pw, GetParam().ph), GetParam().fit);
}

// Proportions close to the screen's stretch to the whole monitor, as does an empty picture; the
// portrait 600 x 800 scales to 810 x 1080, centred at (1920 - 810) / 2 = 555.
INSTANTIATE_TEST_SUITE_P(
    Monitor, FullScreenFitTest,
    testing::Values(FitCase{"landscape_4_3", 800, 600, {242, 0, 1436, 1080}},
                    FitCase{"close_to_the_screen", 1600, 1000, {0, 0, 1920, 1080}},
                    FitCase{"portrait", 600, 800, {555, 0, 810, 1080}},
                    FitCase{"panorama", 3000, 1000, {0, 223, 1920, 633}},
                    FitCase{"no_area", 0, 0, {0, 0, 1920, 1080}}),
    test::CaseName());

}  // namespace
}  // namespace mq
