// The cartoon: its stages on small pictures, and the whole engine's passes,
// repeatability and meeting with the program.
#include "imaging/region/cartoon.h"

#include <gtest/gtest.h>

#include "imaging/canvas24.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/region/cartoon_stages.h"
#include "imaging/region/grow_regions.h"
#include "imaging/region/region_fixtures.h"
#include "support/case_name.h"

namespace mq {
namespace {

using test::RegionRun;

Bitmap Grey(int v) {
    const auto c = static_cast<std::uint8_t>(v);
    return test::Uniform(1, 1, {c, c, c});
}

struct ByteCase {
    const char* name;
    int parameter, in, out;
};

class LevelsTest : public testing::TestWithParam<ByteCase> {};

TEST_P(LevelsTest, KeepsTwelveStepLevels) {
    Bitmap bmp = Grey(GetParam().in);
    ReduceToLevels(bmp);
    EXPECT_EQ(bmp.pixel(0, 0)[1], GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelsTest,
                         testing::Values(ByteCase{"black", 0, 0, 0}, ByteCase{"belowFirstStep", 0, 10, 0},
                                         ByteCase{"firstStep", 0, 11, 12}, ByteCase{"middle", 0, 131, 132},
                                         ByteCase{"lastStep", 0, 241, 252}, ByteCase{"aboveIsCapped", 0, 242, 255},
                                         ByteCase{"white", 0, 255, 255}),
                         test::CaseName());

class BrightnessTest : public testing::TestWithParam<ByteCase> {};

TEST_P(BrightnessTest, MovesTowardWhiteAbove50AndBlackBelow) {
    Bitmap bmp = Grey(GetParam().in);
    ChangeCartoonBrightness(bmp, GetParam().parameter);
    EXPECT_EQ(bmp.pixel(0, 0)[2], GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrightnessTest,
                         testing::Values(ByteCase{"fiftyKeeps", 50, 123, 123}, ByteCase{"fullLightens", 100, 0, 255},
                                         ByteCase{"halfwayUp", 75, 100, 177}, ByteCase{"slightlyUp", 51, 0, 5},
                                         ByteCase{"zeroDarkens", 0, 200, 0}, ByteCase{"halfwayDown", 25, 99, 50},
                                         ByteCase{"slightlyDown", 49, 255, 250}),
                         test::CaseName());

// One sweep of 2 x 2 blocks over a grey (30, 30, 30) picture with a few
// pixels changed; the threshold for that grey is 90 div 30 + 15 = 18.
struct BlockCase {
    const char* name;
    int w, h, offset;
    std::vector<std::pair<Point, Rgb>> before, after;  // pixels that differ from the grey
};

class BlocksTest : public testing::TestWithParam<BlockCase> {};

Bitmap GreyWith(int w, int h, const std::vector<std::pair<Point, Rgb>>& pixels) {
    Bitmap bmp = test::Uniform(w, h, {30, 30, 30});
    for (const auto& [p, c] : pixels) SetRgb(bmp, p.x, p.y, c);
    return bmp;
}

TEST_P(BlocksTest, CloseNeighboursShareTheRoundedMean) {
    const BlockCase& c = GetParam();
    Bitmap bmp = GreyWith(c.w, c.h, c.before);
    test::RecordingHost host;
    SmoothBlocks(bmp, c.offset, host);
    EXPECT_EQ(bmp, GreyWith(c.w, c.h, c.after));
    EXPECT_EQ(host.pumps, std::max(0, c.h / 2 - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlocksTest,
    testing::Values(
        // Red sum 127 over 4: 31 remainder 3, above 2, rounds up.
        BlockCase{"allJoinRoundedUp", 4, 4, 0, {{{1, 0}, {37, 30, 30}}},
                  {{{0, 0}, {32, 30, 30}}, {{1, 0}, {32, 30, 30}}, {{0, 1}, {32, 30, 30}}, {{1, 1}, {32, 30, 30}}}},
        // Red 39 is 18 away counted double and stays out; green 47 is 17 away and joins.
        BlockCase{"redCountsDouble", 4, 4, 0, {{{1, 0}, {39, 30, 30}}, {{0, 1}, {30, 47, 30}}},
                  {{{1, 0}, {39, 30, 30}}, {{0, 0}, {30, 36, 30}}, {{0, 1}, {30, 36, 30}}, {{1, 1}, {30, 36, 30}}}},
        BlockCase{"noneCloseChangesNothing", 4, 4, 0,
                  {{{1, 0}, {40, 30, 30}}, {{0, 1}, {30, 48, 30}}, {{1, 1}, {30, 30, 48}}},
                  {{{1, 0}, {40, 30, 30}}, {{0, 1}, {30, 48, 30}}, {{1, 1}, {30, 30, 48}}}},
        BlockCase{"oddSweepShiftsTheGrid", 4, 4, 1, {{{2, 1}, {37, 30, 30}}},
                  {{{1, 1}, {32, 30, 30}}, {{2, 1}, {32, 30, 30}}, {{1, 2}, {32, 30, 30}}, {{2, 2}, {32, 30, 30}}}},
        BlockCase{"lastBlocksAreLeftOut", 5, 5, 1, {{{3, 3}, {37, 30, 30}}}, {{{3, 3}, {37, 30, 30}}}},
        BlockCase{"underFourWideNoBlocks", 3, 4, 0, {{{1, 0}, {37, 30, 30}}}, {{{1, 0}, {37, 30, 30}}}},
        BlockCase{"underFourHighNoBlocks", 4, 3, 0, {{{1, 0}, {37, 30, 30}}}, {{{1, 0}, {37, 30, 30}}}}),
    test::CaseName());

// The first pump falls in the first sweep; the stop it raises is seen
// before the second, which the picture never gets.
TEST(Cartoon, AStopEndsTheFlatteningBeforeTheNextSweep) {
    const Bitmap src = test::RegionScene(40, 30);
    Bitmap once = src;
    test::RecordingHost quiet;
    SmoothBlocks(once, 0, quiet);
    Bitmap flattened = src;
    test::RecordingHost host;
    host.stopAtPump = 1;
    FlattenColours(flattened, host);
    EXPECT_EQ(flattened, once);
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{1, 35, 2, 3}));
}

// The smoothing reads the pixels above and to the left already smoothed: a
// lone 90 gives 10 at its place and then 10 div 9 = 1 to its right and below.
TEST(Cartoon, SmoothingInPlaceReadsSmoothedNeighbours) {
    for (const bool across : {true, false}) {
        Bitmap t = across ? test::Uniform(4, 3, {0, 0, 0}) : test::Uniform(3, 4, {0, 0, 0});
        SetRgb(t, 1, 1, {90, 90, 90});
        SmoothInPlace(t);
        EXPECT_EQ(GetRgb(t, 1, 1), (Rgb{10, 10, 10}));
        EXPECT_EQ(across ? GetRgb(t, 2, 1) : GetRgb(t, 1, 2), (Rgb{1, 1, 1}));
        EXPECT_EQ(GetRgb(t, 0, 0), (Rgb{0, 0, 0}));
    }
}

TEST(Cartoon, SmoothingInPlaceLetsTheEventsInEvery64RowsOutsideThePreview) {
    const Bitmap picture = test::RegionScene(10, 130);
    Bitmap quiet = picture;
    SmoothInPlace(quiet);
    for (const bool preview : {false, true}) {
        test::RecordingHost host;
        host.preview = preview;
        Bitmap t = picture;
        SmoothInPlace(t, &host);
        EXPECT_EQ(t, quiet);
        EXPECT_EQ(host.eventsLetIn, preview ? 0 : 2) << preview;  // rows 64 and 128
    }
}

struct OutlineCase {
    const char* name;
    int sensitivity;
    int below, right;  // the smoothed picture under and right of the centre; the rest 0
    int out;           // the centre of a 200 grey destination
};

class OutlineTest : public testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineTest, DarkensWhereTheGradientPassesTheSensitivity) {
    const OutlineCase& c = GetParam();
    Bitmap t = test::Uniform(3, 3, {0, 0, 0});
    const auto below = static_cast<std::uint8_t>(c.below), right = static_cast<std::uint8_t>(c.right);
    SetRgb(t, 1, 2, {below, below, below});
    SetRgb(t, 2, 1, {right, right, right});
    Bitmap dst = test::Uniform(3, 3, {200, 200, 200});
    test::RecordingHost host;
    DrawOutlines(t, dst, c.sensitivity, host);
    Bitmap expected = test::Uniform(3, 3, {200, 200, 200});
    const auto out = static_cast<std::uint8_t>(c.out);
    SetRgb(expected, 1, 1, {out, out, out});
    EXPECT_EQ(dst, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutlineTest,
                         testing::Values(OutlineCase{"p4ZeroDrawsNone", 0, 255, 255, 200},
                                         OutlineCase{"atTheSensitivityNone", 195, 60, 0, 200},
                                         OutlineCase{"justAboveDarkensBy2GLess1", 196, 60, 0, 81},
                                         OutlineCase{"p4FullDarkensAnyGradient", 255, 1, 0, 200 + 1 - 2},
                                         OutlineCase{"p4FullFlatStays", 255, 0, 0, 200},
                                         OutlineCase{"strongTurnsBlack", 255, 255, 255, 0}),
                         test::CaseName());

// A stop raised at the first column's pump leaves every outline undrawn.
TEST(Cartoon, AStopEndsTheOutlinesAtTheNextColumn) {
    Bitmap t = test::Uniform(6, 6, {0, 0, 0});
    SetRgb(t, 2, 2, {255, 255, 255});
    Bitmap dst = test::Uniform(6, 6, {200, 200, 200});
    test::RecordingHost host;
    host.stopAtPump = 1;
    DrawOutlines(t, dst, 255, host);
    EXPECT_EQ(dst, test::Uniform(6, 6, {200, 200, 200}));
}

EffectParameters Defaults() { return {225, 70, 55, 220, 127}; }

Bitmap Cartoon(const Bitmap& src, RegionRun& run, EffectParameters p = Defaults()) {
    Bitmap dst;
    PaintCartoon(src, dst, p, run.context);
    return dst;
}

// On 40 x 30 the regions let the events in three times; the fourth let-in
// follows them, and a stop seen there ends the engine before the levels and
// the flattening, whose pass (2 of 3) then reports nothing.
TEST(Cartoon, AStopSeenAfterTheRegionsEndsTheEngineThere) {
    RegionRun run;
    run.host.stopAtLetIn = 4;
    Cartoon(test::RegionScene(40, 30), run);
    for (const test::ProgressCall& call : run.host.progress) EXPECT_NE(call.pass, 2) << call.step;
}

TEST(Cartoon, RepeatsFromOneGeneratorState) {
    const Bitmap src = test::RegionScene(60, 45);
    RegionRun first, second;
    const Bitmap a = Cartoon(src, first), b = Cartoon(src, second);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, src);
    EXPECT_EQ(a.width(), 60);
    EXPECT_EQ(a.height(), 45);
}

// P3 = 50 and P5 = 127 leave brightness and saturation as they are: the
// cartoon is then the regions, levels, flattening, outlines and tile
// contrast alone.
TEST(Cartoon, MiddleBrightnessAndSaturationChangeNothing) {
    const Bitmap src = test::RegionScene(40, 36);
    const EffectParameters p{200, 30, 50, 200, 127};
    RegionRun run, stages;
    Bitmap expected(40, 36), work(40, 36);
    GrowRegions(src, expected, work, RegionMode{}, p.P1, p.P2, stages.context);
    ReduceToLevels(expected);
    FlattenColours(expected, stages.host);
    work = src;
    SmoothInPlace(work);
    DrawOutlines(work, expected, p.P4, stages.host);
    TileContrast(expected, 50, stages.host);
    EXPECT_EQ(Cartoon(src, run, p), expected);
}

struct CartoonHostCase {
    const char* name;
    bool preview, manualBrush;
    bool progress;
    int refreshes;
};

class CartoonHostTest : public testing::TestWithParam<CartoonHostCase> {};

// The cartoon's preview sets Busy, so only the panel tells it apart from a
// full run: there it shows no progress and leaves the result pane alone.
TEST_P(CartoonHostTest, ShowsProgressAndThePaneOnlyInAFullRun) {
    const CartoonHostCase& c = GetParam();
    RegionRun run;
    run.host.preview = c.preview;
    run.host.manualBrush = c.manualBrush;
    Cartoon(test::RegionScene(40, 30), run);
    EXPECT_EQ(!run.host.progress.empty(), c.progress);
    if (c.progress) {
        EXPECT_EQ(run.host.progress.front(), (test::ProgressCall{0, 85, 1, 3}));
        EXPECT_EQ(run.host.progress.back(), (test::ProgressCall{101, 100, 3, 3}));
    }
    if (c.refreshes >= 0) EXPECT_EQ(run.host.resultRefreshes, c.refreshes);
    else EXPECT_GE(run.host.resultRefreshes, 3);  // white, every 150 attempts, the end
    EXPECT_GT(run.host.pumps, 0);  // the flattening pumps in every mode
    EXPECT_EQ(run.host.busyCursorChanges, 1);
    EXPECT_FALSE(run.host.busyCursor);
}

INSTANTIATE_TEST_SUITE_P(Settings, CartoonHostTest,
                         testing::Values(CartoonHostCase{"fullRun", false, false, true, -1},
                                         CartoonHostCase{"preview", true, false, false, 0},
                                         CartoonHostCase{"retouch", false, true, true, 0}),
                         test::CaseName());

// A stop while the regions grow ends the engine at once: no flattening, no
// outlines, white where no region was painted, the cursor left alone.
TEST(Cartoon, StopWhileRegionsGrowEndsTheEngine) {
    RegionRun run;
    run.host.stopAtPump = 2;
    const Bitmap dst = Cartoon(test::RegionScene(40, 30), run);
    int white = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) white += GetRgb(dst, x, y) == Rgb{255, 255, 255};
    EXPECT_GT(white, 0);
    EXPECT_EQ(run.host.busyCursorChanges, 0);
    EXPECT_EQ(run.host.pumps, 2);
}

struct ThinCase {
    const char* name;
    int w, h;
};

class ThinCartoonTest : public testing::TestWithParam<ThinCase> {};

TEST_P(ThinCartoonTest, DrawsPicturesTooSmallForBlocks) {
    RegionRun run;
    const Bitmap dst = Cartoon(test::RegionScene(GetParam().w, GetParam().h), run);
    EXPECT_EQ(dst.width(), GetParam().w);
    EXPECT_EQ(dst.height(), GetParam().h);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThinCartoonTest,
                         testing::Values(ThinCase{"oneColumn", 1, 200}, ThinCase{"threeRows", 90, 3},
                                         ThinCase{"tiny", 3, 3}, ThinCase{"onePixel", 1, 1}),
                         test::CaseName());

}  // namespace
}  // namespace mq
