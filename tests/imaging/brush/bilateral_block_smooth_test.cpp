// The block smoothing of painting 3: which pixels of a 2 x 2 block merge and
// into what, the grid of even and odd passes, and the engine's preparation,
// passes, progress and stops.
#include <gtest/gtest.h>

#include "imaging/brush/bilateral_block_smooth.h"
#include "imaging/brush/brush_fixtures.h"
#include "imaging/ops/neighbourhood.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/small_photo.h"
#include "support/uniform_picture.h"

namespace mq {

void PrintTo(const Rgb& c, std::ostream* os) { *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")"; }

namespace {

// A 6 x 6 grey picture whose block at (c, r) = (o, o) holds four chosen colours.
struct BlockCase {
    const char* name;
    int tolerance;
    Rgb p0, p1, p2, p3;
    Rgb w0, w1, w2, w3;  // what the four pixels become
};

class MergeBlocksTest : public testing::TestWithParam<BlockCase> {};

Bitmap BlockPicture(const BlockCase& c, int o) {
    Bitmap bmp = test::Uniform(6, 6, 0);
    // Neighbouring blocks are black and far from the tested one, so nothing
    // merges into it from the side.
    SetRgb(bmp, o, o, c.p0);
    SetRgb(bmp, o + 1, o, c.p1);
    SetRgb(bmp, o, o + 1, c.p2);
    SetRgb(bmp, o + 1, o + 1, c.p3);
    return bmp;
}

TEST_P(MergeBlocksTest, MergesThePixelsWithinTheLimitIntoTheirRoundedMean) {
    const BlockCase& c = GetParam();
    for (const int o : {0, 1}) {
        Bitmap bmp = BlockPicture(c, o);
        MergeBlocks(bmp, c.tolerance, o == 1);
        EXPECT_EQ(GetRgb(bmp, o, o), c.w0) << "grid " << o;
        EXPECT_EQ(GetRgb(bmp, o + 1, o), c.w1) << "grid " << o;
        EXPECT_EQ(GetRgb(bmp, o, o + 1), c.w2) << "grid " << o;
        EXPECT_EQ(GetRgb(bmp, o + 1, o + 1), c.w3) << "grid " << o;
    }
}

// Limit = tolerance + (R0 + G0 + B0) div 30 - 25; grey 120 adds 12.
INSTANTIATE_TEST_SUITE_P(
    Blocks, MergeBlocksTest,
    testing::Values(
        // Limit 22: all three within (differences 10, 6, 10) merge; red 490 over 4 is 122
        // with a remainder of 2, not above 4 div 2.
        BlockCase{"four_merge", 35, {120, 120, 120}, {125, 130, 120}, {123, 120, 126},
                  {122, 110, 114}, {122, 120, 120}, {122, 120, 120}, {122, 120, 120}, {122, 120, 120}},
        // Red counts double: a red step of 11 is 22, not below the limit 22, where a
        // green step of 21 is.
        BlockCase{"red_counts_double", 35, {120, 120, 120}, {131, 120, 120}, {120, 141, 120},
                  {120, 120, 121}, {120, 127, 120}, {131, 120, 120}, {120, 127, 120}, {120, 127, 120}},
        // Two pixels: a remainder of 1 never rounds up (1 > 2 div 2 fails).
        BlockCase{"two_never_round_up", 35, {120, 120, 120}, {121, 121, 121}, {200, 0, 0}, {0, 200, 0},
                  {120, 120, 120}, {120, 120, 120}, {200, 0, 0}, {0, 200, 0}},
        // Three pixels: a remainder of 2 rounds up; the far pixel is left.
        BlockCase{"three_round_up", 35, {120, 120, 120}, {121, 121, 121}, {121, 121, 121}, {0, 0, 255},
                  {121, 121, 121}, {121, 121, 121}, {121, 121, 121}, {0, 0, 255}},
        // Tolerance 0: the limit is at most 0 and nothing merges.
        BlockCase{"tolerance_zero_merges_nothing", 0, {255, 255, 255}, {255, 255, 255}, {255, 255, 254},
                  {254, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 254}, {254, 255, 255}},
        // Brighter blocks tolerate more: white adds 25 to the limit.
        BlockCase{"white_tolerates_more", 20, {255, 255, 255}, {255, 236, 255}, {255, 255, 255},
                  {255, 255, 255}, {255, 250, 255}, {255, 250, 255}, {255, 250, 255}, {255, 250, 255}}),
    test::CaseName{});

// The even grid covers rows and columns 0 .. 2 (size div 2) - 3, the odd
// one 1 .. 2 (size div 2) - 2; what lies outside keeps its pixels.
TEST(MergeBlocks, LeavesTheRowsAndColumnsOutsideItsGrid) {
    for (const bool odd : {false, true})
        for (const int size : {6, 7}) {
            Bitmap checkered(size, size);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    SetRgb(checkered, x, y, {static_cast<std::uint8_t>(100 + (x + y) % 2), 100, 100});
            Bitmap merged = checkered;
            MergeBlocks(merged, 100, odd);
            const int first = odd ? 1 : 0, last = 2 * (size / 2) - (odd ? 2 : 3);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const bool inGrid = x >= first && y >= first && x <= last && y <= last;
                    // Inside, (2 x 100 + 2 x 101) div 4 = 100 with a remainder of 2, not rounded up.
                    EXPECT_EQ(GetRgb(merged, x, y).r, inGrid ? 100 : GetRgb(checkered, x, y).r)
                        << "odd " << odd << " size " << size << " at " << x << "," << y;
                }
        }
}

TEST(MergeBlocks, LeavesAUniformPictureAndPicturesUnderFourPixels) {
    Bitmap uniform = test::Uniform(9, 8, 77);
    MergeBlocks(uniform, 255, false);
    EXPECT_EQ(uniform, test::Uniform(9, 8, 77));
    for (const auto& [w, h] : {std::pair{3, 9}, std::pair{9, 3}, std::pair{1, 1}}) {
        Bitmap small = test::SmallPhoto(w, h), before = small;
        MergeBlocks(small, 255, false);
        EXPECT_EQ(small, before) << w << " x " << h;
    }
}

struct Smoothed {
    Bitmap src, dst;
    test::RecordingHost host;
    RandomGenerator random{5};
};

void Smooth(Smoothed& s, EffectParameters p, int pass = 2, int passes = 2) {
    test::BrushRun run(s.host, s.random);
    BilateralBlockSmooth(s.src, s.dst, pass, passes, p, {}, MeanColour{}, run);
}

// The preparation and finish as their own operations, with the passes between.
Bitmap Prepared(Bitmap src, test::RecordingHost& host) {
    SoftenImage(src);
    ChangeSaturation(src, 15, host);
    EnhanceLocalContrast(src, 25, MeanColour{}, host);
    return src;
}

void Finish(Bitmap& bmp, int brightness) {
    for (int y = 1; y < bmp.height(); ++y)
        for (int x = 1; x < bmp.width(); ++x)
            for (int c = 0; c < 3; ++c) bmp.pixel(x, y)[c] = static_cast<std::uint8_t>(std::clamp(bmp.pixel(x, y)[c] + brightness, 0, 255));
    for (int i = 0; i < 3; ++i) Sharpen3x3(bmp);
}

TEST(BilateralBlockSmooth, OnePassForP3ZeroOnTheEvenGridThenBrightnessAndSharpening) {
    Smoothed s;
    s.src = test::SmallPhoto(40, 30);
    Smooth(s, {35, 5, 0, 150, 0});
    test::RecordingHost other;
    Bitmap want = Prepared(test::SmallPhoto(40, 30), other);
    EXPECT_EQ(s.src, want);  // Src is left prepared
    MergeBlocks(want, 35, false);
    Finish(want, 150 - 127);
    EXPECT_EQ(s.dst, want);
    EXPECT_EQ(s.random.seed(), 1969u);
    EXPECT_EQ(s.host.progress, (std::vector<test::ProgressCall>{{0, 0, 2, 2}}));
    EXPECT_FALSE(s.host.busyCursor);
}

TEST(BilateralBlockSmooth, PassesAlternateTheGridAndReportEachOutsidePreview) {
    Smoothed s;
    s.src = test::SmallPhoto(40, 30);
    Smooth(s, {60, 5, 3, 127, 0});
    test::RecordingHost other;
    Bitmap want = Prepared(test::SmallPhoto(40, 30), other);
    for (int p = 0; p <= 3; ++p) MergeBlocks(want, 60, p % 2 == 1);
    Finish(want, 0);
    EXPECT_EQ(s.dst, want);
    EXPECT_EQ(s.host.progress,
              (std::vector<test::ProgressCall>{{0, 3, 2, 2}, {1, 3, 2, 2}, {2, 3, 2, 2}, {3, 3, 2, 2}}));
}

// Outside the preview the events are let in after the softening, every 16
// rows of the contrast filter (rows 0 and 16), at row 0 as the sweeps'
// planes are made, after the last sweep, at row 0 as the planes are written
// back, before and after the brightening and after each sharpening.
TEST(BilateralBlockSmooth, LetsTheEventsInBetweenItsStagesOutsideThePreview) {
    for (const bool preview : {false, true}) {
        Smoothed s;
        s.src = test::SmallPhoto(40, 30);
        s.host.preview = preview;
        Smooth(s, {60, 5, 3, 127, 0});
        EXPECT_EQ(s.host.eventsLetIn, preview ? 0 : 1 + 2 + 1 + 1 + 1 + 2 + 3) << preview;
    }
}

TEST(BilateralBlockSmooth, WithToleranceZeroThePassesChangeNothing) {
    Smoothed s;
    s.src = test::SmallPhoto(30, 20);
    Smooth(s, {0, 5, 30, 127, 0});
    test::RecordingHost other;
    Bitmap want = Prepared(test::SmallPhoto(30, 20), other);
    Finish(want, 0);
    EXPECT_EQ(s.dst, want);
}

TEST(BilateralBlockSmooth, InPreviewRunsEveryPassWithoutReportsOrPumps) {
    Smoothed preview, full;
    preview.src = full.src = test::SmallPhoto(40, 30);
    preview.host.preview = true;
    Smooth(preview, {35, 5, 4, 140, 0}, 1, 1);
    Smooth(full, {35, 5, 4, 140, 0}, 1, 1);
    EXPECT_TRUE(preview.host.progress.empty());
    EXPECT_EQ(preview.host.pumps, 0);
    EXPECT_EQ(preview.dst, full.dst);
}

TEST(BilateralBlockSmooth, AStopSeenInPreviewDuringThePreparationLeavesTheWhiteCanvas) {
    Smoothed s;
    s.src = test::SmallPhoto(40, 30);
    s.host.preview = true;
    s.host.stop = true;
    Smooth(s, {35, 5, 4, 140, 0}, 1, 1);
    EXPECT_EQ(s.dst, test::Uniform(40, 30, 255));
    EXPECT_FALSE(s.host.busyCursor);
}

struct StopCase {
    const char* name;
    int stopAtPump;  // the pump during which the stop flag rises
    bool white;      // Dst is still the white canvas
};

class BilateralStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(BilateralStopTest, EndsTheEngineWithWhatItHasDone) {
    Smoothed s;
    s.src = test::SmallPhoto(20, 12);  // the saturation pumps once a row: 12 pumps, then one more
    s.host.stopAtPump = GetParam().stopAtPump;
    Smooth(s, {35, 5, 6, 200, 0});
    EXPECT_EQ(s.dst == test::Uniform(20, 12, 255), GetParam().white);
    EXPECT_FALSE(s.host.busyCursor);
    EXPECT_EQ(s.random.seed(), 1969u);
    if (!GetParam().white) {
        // Stopped at a pass start: the passes so far, no brightness, no sharpening.
        test::RecordingHost other;
        Bitmap want = Prepared(test::SmallPhoto(20, 12), other);
        MergeBlocks(want, 35, false);
        EXPECT_EQ(s.dst, want);
    }
}

INSTANTIATE_TEST_SUITE_P(Stops, BilateralStopTest,
                         testing::Values(StopCase{"during_the_saturation", 3, true},
                                         StopCase{"after_the_saturation", 13, true},
                                         StopCase{"after_the_local_contrast", 14, true},
                                         StopCase{"at_the_second_pass", 16, false}),
                         test::CaseName{});

}  // namespace
}  // namespace mq
