#include "imaging/sketch/halftone_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "imaging/ops/crop_resample.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::ProgressCall;
using test::RecordingHost;
using test::Uniform;

std::vector<double> Thicknesses(int cellSize, int target, int columns) {
    HalftoneThickness thickness(cellSize);
    std::vector<double> seen;
    for (int i = 0; i < columns; ++i) {
        seen.push_back(thickness.thickness());
        thickness.step(target);
    }
    return seen;
}

TEST(HalftoneThickness, FollowsTheDarknessWithMomentum) {
    // C = 10 and a uniform darkness of 200 give the target 200 div 25 = 8.
    const std::vector<double> expected{0,    1.1,  1.37, 1.71, 2.12, 2.6,  3.15, 3.77, 4.46,
                                       5.22, 6.05, 6.95, 7.92, 7.92, 8.12, 8.12, 8.12};
    const std::vector<double> seen = Thicknesses(10, 8, static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-9) << "column " << i;
}

TEST(HalftoneThickness, WhiteCellsSinkToTheThinnestStroke) {
    const std::vector<double> seen = Thicknesses(10, 0, 6);
    EXPECT_EQ(seen[0], 0.0);
    for (int i = 1; i < 6; ++i) EXPECT_DOUBLE_EQ(seen[i], 1.1) << "column " << i;
}

TEST(HalftoneThickness, LargeCellsCapTheThicknessBelowTheCell) {
    // P1 = 255: C = 131, 255 div 131 = 1, so a black cell aims at 255.
    EXPECT_DOUBLE_EQ(Thicknesses(131, 255, 400).back(), 129.5);
    // Cells of 15 pixels or less have no cap but the target: 255 div 15 = 17,
    // so a black cell aims at 15 and settles with Floor(t) = 15.
    EXPECT_EQ(std::floor(Thicknesses(15, 15, 400).back()), 15.0);
}

TEST(HalftoneThickness, ARestartBeginsTheStripAtZero) {
    HalftoneThickness thickness(10);
    for (int i = 0; i < 5; ++i) thickness.step(8);
    thickness.restart();
    EXPECT_EQ(thickness.thickness(), 0.0);
    thickness.step(8);
    EXPECT_DOUBLE_EQ(thickness.thickness(), 1.1);
}

Bitmap Draw(const Bitmap& src, EffectParameters params, RecordingHost& host) {
    Bitmap dst(src.width(), src.height());
    PaintHalfToneLines(src, dst, params, test::TestRun(host));
    return dst;
}

Bitmap Draw(const Bitmap& src, EffectParameters params) {
    RecordingHost host;
    return Draw(src, params, host);
}

TEST(PaintHalfToneLines, GreyStrokesOnAWhiteSheetAreTwoPixelsHigh) {
    // P1 = 12: cells of 10; P3 = 0: grey pens of 255 x 100 div 165 = 154.
    // A white cell's strokes never get a line, only their two end pixels on
    // rows yc - 1 and yc, yc = y0 + 15, of (pen + fade + previous) div 3: 221
    // and 218 for the first two columns of the first strip (fades 255, 245),
    // 218 and 218 for those of later strips (the previous colour is carried
    // over from the strip before), 214 from the third column on.
    Bitmap expected = Uniform(60, 60, 255);
    for (int y0 = 0; y0 < 44; y0 += 10)
        for (int x = 0; x < 50; ++x) {
            const std::uint8_t grey = x >= 2 ? 214 : (y0 == 0 && x == 0) ? 221 : 218;
            for (int y : {y0 + 14, y0 + 15}) SetRgb(expected, x, y, {grey, grey, grey});
        }
    EXPECT_EQ(Draw(Uniform(60, 60, 255), {.P1 = 12, .P3 = 0}), expected);
}

TEST(PaintHalfToneLines, StrokesInThePicturesOwnColourLeaveWhiteWhite) {
    EXPECT_EQ(Draw(Uniform(60, 60, 255), {.P1 = 12, .P3 = 100}), Uniform(60, 60, 255));
}

TEST(PaintHalfToneLines, PureRedStrokesFollowTheRedDarkness) {
    // 2R + G + B = 510 a pixel gives F = 128; with C = 4 (P1 = 0) the target
    // is 128 div 63 = 2, reached by the fifth column at t = 2.12: a red line
    // over rows yc - 1 .. yc, ends of (255 + 255 + 255) div 3 red and
    // (0 + 225 + 225) div 3 green and blue (k = 30, fade 225).
    Bitmap red(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) SetRgb(red, x, y, {255, 0, 0});
    const Bitmap dst = Draw(red, {.P1 = 0, .P3 = 100});
    const int yc = 6;  // first strip: 0 + 4 + 2
    EXPECT_EQ(GetRgb(dst, 10, yc - 1), (Rgb{255, 0, 0}));
    EXPECT_EQ(GetRgb(dst, 10, yc), (Rgb{255, 0, 0}));
    EXPECT_EQ(GetRgb(dst, 10, yc - 2), (Rgb{255, 150, 150}));
    EXPECT_EQ(GetRgb(dst, 10, yc + 1), (Rgb{255, 150, 150}));
}

TEST(PaintHalfToneLines, BlackCellsOverlapTheNextStrip) {
    // C = 8 (P1 = 8): 255 div 8 = 31, so black aims at 8 and settles at
    // t = 8.12: black lines over rows yc - 4 .. yc + 3 between end pixels of
    // (0 + 225 + 225) div 3 on rows yc - 5 and yc + 4 (k = 30). Strips are 8
    // apart, so each strip's top end pixel falls on the last line row of the
    // strip before it, and its first line row on that strip's bottom end.
    const Bitmap dst = Draw(Uniform(60, 60, 0), {.P1 = 8, .P3 = 100});
    const int yc = 12;  // first strip: 0 + 8 + 4
    for (int y = yc - 5; y <= yc + 11; ++y) {
        const std::uint8_t v = (y == yc - 5 || y == yc + 3 || y == yc + 11) ? 150 : 0;
        EXPECT_EQ(GetRgb(dst, 40, y), (Rgb{v, v, v})) << "row " << y;
    }
}

TEST(PaintHalfToneLines, PicturesTooSmallForOneCellStayWhite) {
    // C = 10 needs 15 columns for a sample window and 17 rows for a strip.
    EXPECT_EQ(Draw(Uniform(14, 60, 0), {.P1 = 12, .P3 = 100}), Uniform(14, 60, 255));
    EXPECT_EQ(Draw(Uniform(60, 16, 0), {.P1 = 12, .P3 = 100}), Uniform(60, 16, 255));
    EXPECT_NE(Draw(Uniform(15, 17, 0), {.P1 = 12, .P3 = 100}), Uniform(15, 17, 255));
}

TEST(PaintHalfToneLines, RefusesPicturesOfDifferentSizes) {
    Bitmap dst(10, 11);
    RecordingHost host;
    EXPECT_THROW(PaintHalfToneLines(Uniform(10, 10, 0), dst, {.P1 = 12}, test::TestRun(host)), std::invalid_argument);
}

// 100 x 120 with C = 10: strips at 0 .. 100, each strip's strokes within
// its top + 10 .. top + 19.
TEST(PaintHalfToneLines, LetsTheEventsInAfterEachStripOutsideThePreview) {
    for (const bool preview : {false, true}) {
        RecordingHost host;
        host.preview = preview;
        Draw(Uniform(100, 120, 128), {.P1 = 12, .P3 = 100}, host);
        EXPECT_EQ(host.eventsLetIn, preview ? 0 : 11) << preview;
    }
}

TEST(PaintHalfToneLines, AStopSeenAfterAStripLeavesTheStripsBelowUndrawn) {
    const auto whiteFrom = [](const Bitmap& dst, int top) {
        Bitmap below = dst;
        CropBitmap(below, 0, top, dst.width(), dst.height());
        return below == Uniform(dst.width(), dst.height() - top, 255);
    };
    RecordingHost host;
    host.stop = true;
    const Bitmap stopped = Draw(Uniform(100, 120, 128), {.P1 = 12, .P3 = 100}, host);
    EXPECT_FALSE(whiteFrom(stopped, 10));
    EXPECT_TRUE(whiteFrom(stopped, 20));
    EXPECT_FALSE(whiteFrom(Draw(Uniform(100, 120, 128), {.P1 = 12, .P3 = 100}), 20));
}

// 100 x 120 with C = 10: nine cells a strip (left edges 0 .. 80) and strips at
// 0 .. 100. The tests after each cell see the strip top after the advance:
// eight cells of strip 0 and of strip 100 see 0 and 100, the last cell of
// strip 90 sees 100, the last of strip 40 sees 50, eight cells of strip 50
// see 50.
struct RowTestCase {
    const char* name;
    bool preview;
    std::vector<ProgressCall> progress;
};

class HalftoneProgress : public ::testing::TestWithParam<RowTestCase> {};

TEST_P(HalftoneProgress, ReportsAndPumpsAfterTheCellsOfRoundStrips) {
    RecordingHost host;
    host.preview = GetParam().preview;
    Draw(Uniform(100, 120, 128), {.P1 = 12, .P3 = 100}, host);
    EXPECT_EQ(host.pumps, 17);
    EXPECT_EQ(host.progress, GetParam().progress);
}

std::vector<ProgressCall> FullRunProgress() {
    std::vector<ProgressCall> calls{{0, 120, 2, 3}};
    calls.insert(calls.end(), 8, {0, 120, 2, 3});
    calls.insert(calls.end(), 9, {50, 120, 2, 3});
    calls.insert(calls.end(), 9, {100, 120, 2, 3});
    return calls;
}

INSTANTIATE_TEST_SUITE_P(Modes, HalftoneProgress,
                         ::testing::Values(RowTestCase{"FullRun", false, FullRunProgress()},
                                           RowTestCase{"Preview", true, {}}),
                         test::CaseName());

}  // namespace
}  // namespace mq
