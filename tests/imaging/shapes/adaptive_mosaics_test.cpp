// The mosaics of squares and discs: sizes, attempt counts, the laying rule,
// the shapes they lay, progress and stops, pictures too small to measure,
// and the same mosaics whatever the team measuring the trials ahead.
#include "imaging/shapes/adaptive_mosaics.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "imaging/canvas24.h"
#include "imaging/filter_fixtures.h"
#include "imaging/ops/preview.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"

namespace mq {
namespace {

struct SizesCase {
    const char* name;
    int p4, p5;
    MosaicSizes sizes;
};

class MosaicSizesTest : public testing::TestWithParam<SizesCase> {};

TEST_P(MosaicSizesTest, RunFromTheLargestDownToTheSmallest) {
    // Only P4 and P5, the fourth and fifth parameters, are set. The expected pairs, smallest then
    // largest, fit min(P4, P5) / 5 + 2 and P5 / 5 + 3. Example: the defaults 15 and 180 give 5 and
    // 39, and P4 200 above P5 100 falls to 100 / 5 + 2 = 22 beside 23.
    EXPECT_EQ(MosaicSizesOf({0, 0, 0, GetParam().p4, GetParam().p5}), GetParam().sizes);
}

INSTANTIATE_TEST_SUITE_P(Sliders, MosaicSizesTest,
                         testing::Values(SizesCase{"defaults", 15, 180, {5, 39}}, SizesCase{"bothZero", 0, 0, {2, 3}},
                                         SizesCase{"smallestAboveLargestTakesIt", 200, 100, {22, 23}},
                                         SizesCase{"bothFull", 255, 255, {53, 54}}),
                         test::CaseName{});

struct AttemptsCase {
    const char* name;
    long long width, height;
    int size;
    MosaicSizes sizes;
    int p2;
    bool busy;
    int attempts;
};

class MosaicAttemptsTest : public testing::TestWithParam<AttemptsCase> {};

TEST_P(MosaicAttemptsTest, FollowTheAreaAndTheSlider) {
    const AttemptsCase& c = GetParam();
    // Counts grow as the size falls and stop at 100000. The preview triples a small count (3 x 601
    // = 1803 at P2 50, and 3 for P2 0) but keeps 6001, and the full 32768 x 15001 picture must
    // still reach the cap.
    EXPECT_EQ(MosaicAttempts(c.width, c.height, c.size, c.sizes, c.p2, c.busy), c.attempts);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, MosaicAttemptsTest,
    testing::Values(AttemptsCase{"defaultsLargestSize", 1000, 750, 39, {5, 39}, 100, true, 1501},
                    AttemptsCase{"defaultsMiddleSize", 1000, 750, 20, {5, 39}, 100, true, 6001},
                    AttemptsCase{"defaultsSmallestSizeCapped", 1000, 750, 5, {5, 39}, 100, true, 100000},
                    AttemptsCase{"previewTriplesFewAttempts", 1000, 750, 39, {5, 39}, 50, false, 1803},
                    AttemptsCase{"previewKeepsManyAttempts", 1000, 750, 20, {5, 39}, 100, false, 6001},
                    AttemptsCase{"noShapesSliderFullRun", 1000, 750, 20, {5, 39}, 0, true, 1},
                    AttemptsCase{"noShapesSliderPreview", 1000, 750, 20, {5, 39}, 0, false, 3},
                    AttemptsCase{"onePixel", 1, 1, 2, {2, 3}, 255, true, 1},
                    AttemptsCase{"largestPictureNeedsWideProducts", 32768, 15001, 2, {2, 3}, 255, true, 100000}),
    test::CaseName{});

struct LaidCase {
    const char* name;
    long long spread, mismatch;
    Rgb dstMean;
    int p1;
    bool laid;
};

class MosaicLaidTest : public testing::TestWithParam<LaidCase> {};

TEST_P(MosaicLaidTest, WhenThePaintingIsFurtherThanTheSpreadOrStillWhite) {
    const LaidCase& c = GetParam();
    // A shape is laid when the mismatch exceeds spread + P1 (31 > 20 + 10, while 30 is not). It is
    // also laid when every channel of the painting's mean is above 250, so {251, 250, 251} with no
    // mismatch lays nothing.
    EXPECT_EQ(MosaicShapeLaid(c.spread, c.mismatch, c.dstMean, c.p1), c.laid);
}

INSTANTIATE_TEST_SUITE_P(Rule, MosaicLaidTest,
                         testing::Values(LaidCase{"furtherThanSpreadAndMargin", 20, 31, {9, 9, 9}, 10, true},
                                         LaidCase{"equalLaysNothing", 20, 30, {9, 9, 9}, 10, false},
                                         LaidCase{"closerLaysNothing", 20, 12, {9, 9, 9}, 10, false},
                                         LaidCase{"nearlyWhiteCanvas", 20, 0, {251, 251, 251}, 10, true},
                                         LaidCase{"oneChannelAt250IsNotWhite", 20, 0, {251, 250, 251}, 10, false}),
                         test::CaseName{});

// A flat picture: every laid shape takes its colour, the discs' outlines that
// colour less 10 in each channel.
Bitmap Flat(int w, int h, Rgb c) {
    // A picture of one colour, so every shape laid on it takes that colour.
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetRgb(bmp, x, y, c);
    return bmp;
}

std::set<std::tuple<int, int, int>> Colours(const Bitmap& bmp) {
    // Collects the distinct colours present, for checking which colours an engine wrote.
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            const Rgb c = GetRgb(bmp, x, y);
            colours.insert({c.r, c.g, c.b});
        }
    return colours;
}

struct SpotCase {
    // One spot: the centre, the half-size s and the picture's size.
    const char* name;
    int x, y, s, width, height;
};

// One runs object placed at every spot of the square table in turn, sizes
// coming back after others: each time the runs ShapeSpans gives for the
// disc's box clipped to the picture, in the same order.
TEST(MosaicDiscRuns, AreTheEllipsesRunsAtEverySpot) {
    // One MosaicDiscRuns is reused across spots, including size 5 coming back after sizes 6, 7 and
    // 40, and a spot beyond the right edge. This checks that each placement matches the reference,
    // whatever was placed before.
    MosaicDiscRuns disc;
    ShapeSpans spans;
    const SpotCase cases[] = {{"inside", 20, 15, 5, 41, 33},        {"sameSizeElsewhere", 3, 30, 5, 41, 33},
                                {"topLeftCorner", 1, 2, 6, 41, 33},   {"bottomRightCorner", 39, 31, 7, 41, 33},
                                {"wholePicture", 20, 16, 40, 41, 33}, {"beyondTheRight", 60, 10, 5, 41, 33},
                                {"backToFive", 40, 0, 5, 41, 33},     {"oneRowPicture", 10, 0, 3, 41, 1},
                                {"oneColumnPicture", 0, 10, 4, 1, 33}, {"smallest", 9, 9, 2, 20, 20}};
    for (const SpotCase& c : cases) {
        disc.place(c.x, c.y, c.s, c.width, c.height);
        // The reference is the ellipse in the box s either side of the centre, clipped to (0, 0,
        // width, height).
        spans.ellipse({c.x - c.s, c.y - c.s, c.x + c.s, c.y + c.s}, 1, {0, 0, c.width, c.height});
        EXPECT_EQ(disc.fill(), spans.ellipseFill()) << c.name;
        EXPECT_EQ(disc.ring(), spans.ellipseRing()) << c.name;
    }
}

using MosaicEngine = ShapeEngineReport (*)(const Bitmap&, Bitmap&, const EffectParameters&, const RunContext&);

TEST(Mosaics, SquaresAreFlatAndDiscsOutlinedTenDarker) {
    // Both engines run on the same flat source with seed 3. The squares carry only the fill and
    // white, while the discs carry the fill, white and an outline of each channel less 10, with 5
    // - 10 held at 0: {90, 140, 0}.
    const Bitmap src = Flat(60, 40, {100, 150, 5});
    const EffectParameters params{65, 100, 50, 15, 60};
    test::RecordingHost host;
    host.isBusy = true;
    Bitmap squares, discs;
    PaintColouredSquares(src, squares, params, test::TestRun(host, 3));
    PaintColouredCircles(src, discs, params, test::TestRun(host, 3));
    const std::tuple<int, int, int> white{255, 255, 255}, fill{100, 150, 5}, outline{90, 140, 0};
    EXPECT_TRUE(Colours(squares).contains(fill));
    for (const auto& c : Colours(squares)) EXPECT_TRUE(c == fill || c == white);
    EXPECT_EQ(Colours(discs).count(outline), 1u);
    EXPECT_EQ(Colours(discs).count(fill), 1u);
    for (const auto& c : Colours(discs)) EXPECT_TRUE(c == fill || c == white || c == outline);
}

// Each attempt draws x and y; P2 = 0 makes two attempts a size in a full
// run and four in the live preview.
TEST(Mosaics, MakeOneMoreAttemptThanTheirCount) {
    // Both sliders at 0 give sizes 2 and 3. Two attempts per size, each drawing an x and a y, make
    // 2 x 2 x 2 = 8 draws in a full run, and four attempts make 16 in the preview. The expected
    // generator is stepped that many times and its state compared with the engine's.
    const Bitmap src = Flat(10, 10, {40, 80, 120});
    for (const bool preview : {false, true}) {
        test::RecordingHost host;
        host.isBusy = !preview;
        host.preview = preview;
        RandomGenerator random(9), expected(9);
        Bitmap dst;
        PaintColouredSquares(src, dst, {0, 0, 50, 0, 0}, test::TestRun(host, random));
        for (int i = 0; i < (preview ? 16 : 8); ++i) expected.next(1);
        EXPECT_EQ(random.seed(), expected.seed()) << (preview ? "preview" : "full run");
    }
}

TEST(Mosaics, ReportEverySizeAndDrawThePreviewLine) {
    const Bitmap src = Flat(30, 20, {40, 80, 120});
    test::RecordingHost host;
    host.preview = true;
    Bitmap dst;
    PaintColouredCircles(src, dst, {65, 10, 50, 0, 0}, test::TestRun(host, 1));  // sizes 3 and 2
    // Preview progress runs in a single pass. It reports 0 of 50 at the start, then one report per
    // size against the two sizes less one, then 100 of 100. Pixels (199, 198) and (199, 199) of
    // the preview take the progress colour, and the result pane is not refreshed.
    EXPECT_EQ(host.progress, (std::vector<test::ProgressCall>{{0, 50, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {100, 100, 1, 1}}));
    EXPECT_EQ(GetRgb(host.previewBitmap, 199, 198), kPreviewProgressColour);
    EXPECT_EQ(GetRgb(host.previewBitmap, 199, 199), kPreviewProgressColour);
    EXPECT_EQ(host.resultRefreshes, 0);
}

TEST(Mosaics, RefreshTheResultPaneAfterEverySizeInAFullRun) {
    const Bitmap src = Flat(30, 20, {40, 80, 120});
    test::RecordingHost host;
    host.isBusy = true;
    Bitmap dst;
    PaintColouredSquares(src, dst, {65, 10, 50, 0, 0}, test::TestRun(host, 1));
    EXPECT_EQ(host.resultRefreshes, 3);  // two sizes and the end
}

class MosaicEngineTest : public testing::TestWithParam<MosaicEngine> {};

// A picture one pixel wide or high has no pixel to measure: nothing is laid.
TEST_P(MosaicEngineTest, LayNothingOnAPictureOnePixelWideOrHigh) {
    // Pictures of width or height 1 come back all white, whichever engine runs.
    for (const auto& [w, h] : {std::pair{1, 7}, {7, 1}, {1, 1}}) {
        test::RecordingHost host;
        host.isBusy = true;
        Bitmap dst;
        GetParam()(Flat(w, h, {10, 20, 30}), dst, {65, 100, 55, 15, 180}, test::TestRun(host, 2));
        EXPECT_EQ(dst, Flat(w, h, {255, 255, 255}));
    }
}

// A stop seen at the first attempt leaves the white canvas, without the
// saturation change's pumps and the end report.
TEST_P(MosaicEngineTest, StopAtTheFirstAttemptLeavesTheWhiteCanvas) {
    test::RecordingHost host;
    host.isBusy = true;
    host.stopAtPump = 1;
    Bitmap dst;
    GetParam()(Flat(20, 20, {10, 20, 30}), dst, {65, 100, 55, 15, 180}, test::TestRun(host, 2));
    // The stop at the first pump leaves a white canvas after exactly one pump, and the last
    // progress report is not the closing 100 of 100.
    EXPECT_EQ(dst, Flat(20, 20, {255, 255, 255}));
    EXPECT_EQ(host.pumps, 1);
    EXPECT_NE(host.progress.back(), (test::ProgressCall{100, 100, 1, 1}));
}

// P4 above P5 is painted as P5, and the report moves the slider there.
TEST_P(MosaicEngineTest, PaintASmallestSizeAboveTheLargestAsIt) {
    const Bitmap src = Flat(40, 30, {10, 200, 30});
    test::RecordingHost host;
    Bitmap above, equal;
    // P4 90 above P5 40 is painted as P4 40, so the two pictures match. The first report moves the
    // P4 slider to 40, and the second, with nothing to move, equals a default report. Both runs
    // share a host and start from seed 2.
    const ShapeEngineReport moved = GetParam()(src, above, {65, 100, 55, 90, 40}, test::TestRun(host, 2));
    const ShapeEngineReport kept = GetParam()(src, equal, {65, 100, 55, 40, 40}, test::TestRun(host, 2));
    EXPECT_EQ(moved.p4Slider, 40);
    EXPECT_EQ(kept, ShapeEngineReport{});
    EXPECT_EQ(above, equal);
}

// Instances are named squares and discs by their index.
INSTANTIATE_TEST_SUITE_P(Engines, MosaicEngineTest, testing::Values(PaintColouredSquares, PaintColouredCircles),
                         [](const auto& info) { return info.index == 0 ? "squares" : "discs"; });

using MosaicOnTeam = ShapeEngineReport (*)(TileTeam&, const Bitmap&, Bitmap&, const EffectParameters&,
                                            const RunContext&);

struct TeamCase {
    // Gives the engine that takes a TileTeam, the picture size, preview or full run, and the pump
    // the host stops at.
    const char* name;
    MosaicOnTeam engine;
    int width, height;
    bool preview;
    int stopAtPump = 0;
};

class MosaicTeamTest : public testing::TestWithParam<TeamCase> {};

// Whatever its helpers, the mosaic, what is left in the generator and what
// the host sees are those of measuring every trial in its turn.
TEST_P(MosaicTeamTest, PaintTheSameMosaicWhateverTheTeam) {
    const TeamCase& c = GetParam();
    const Bitmap src = test::RandomPicture(c.width, c.height, 11, 60, 200);
    const EffectParameters params{30, 255, 60, 15, 100};
    // Each paint builds a team with the given number of helpers and sets the host up for a preview
    // or full run before calling the engine.
    const auto paint = [&](std::size_t helpers, test::RecordingHost& host, RandomGenerator& random) {
        host.preview = c.preview;
        host.isBusy = !c.preview;
        host.stopAtPump = c.stopAtPump;
        TileTeam team(TileTeam::Helpers{helpers});
        Bitmap dst;
        c.engine(team, src, dst, params, test::TestRun(host, random));
        return dst;
    };
    test::RecordingHost alone;
    RandomGenerator aloneRandom(4);
    // Zero helpers gives the in-turn result. It must differ from a freshly made bitmap, so the
    // comparisons below are not between two blank canvases.
    const Bitmap inTurn = paint(0, alone, aloneRandom);
    EXPECT_NE(inTurn, Bitmap(c.width, c.height));
    // With 1, 3 and 7 helpers, each starting from seed 4, the picture, the generator's end state
    // and everything the host recorded must match the zero-helper run.
    for (const std::size_t helpers : {1u, 3u, 7u}) {
        test::RecordingHost host;
        RandomGenerator random(4);
        EXPECT_EQ(paint(helpers, host, random), inTurn) << helpers << " helpers";
        EXPECT_EQ(random.seed(), aloneRandom.seed());
        EXPECT_EQ(host.progress, alone.progress);
        EXPECT_EQ(host.pumps, alone.pumps);
        EXPECT_EQ(host.previewChanges, alone.previewChanges);
        EXPECT_EQ(host.previewBitmap, alone.previewBitmap);
        EXPECT_EQ(host.resultRefreshes, alone.resultRefreshes);
    }
}

// The cases mix preview and full runs and both shapes, with stops at pumps 900 and 1500, and
// pictures two pixels thin in either direction.
INSTANTIATE_TEST_SUITE_P(
    Engines, MosaicTeamTest,
    testing::Values(TeamCase{"squaresPreview", PaintColouredSquaresOn, 161, 117, true},
                    TeamCase{"discsPreview", PaintColouredCirclesOn, 161, 117, true},
                    TeamCase{"squaresFullRun", PaintColouredSquaresOn, 203, 75, false},
                    TeamCase{"discsFullRun", PaintColouredCirclesOn, 75, 203, false},
                    TeamCase{"squaresStopped", PaintColouredSquaresOn, 203, 75, false, 900},
                    TeamCase{"discsStopped", PaintColouredCirclesOn, 161, 117, false, 1500},
                    TeamCase{"oneRow", PaintColouredSquaresOn, 300, 2, true},
                    TeamCase{"oneColumn", PaintColouredCirclesOn, 2, 300, true}),
    test::CaseName{});

}  // namespace
}  // namespace mq
