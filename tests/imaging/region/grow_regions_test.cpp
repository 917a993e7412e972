// The region pass: seeds, coverage, tolerance, lone seeds, small and thin
// pictures, the painted colours, and how it meets the program.
#include "imaging/region/grow_regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "imaging/region/region_fixtures.h"
#include "support/case_name.h"

namespace mq {
namespace {

using test::RegionRun;

struct Pass {
    Bitmap dst;
    RegionPassEnd end;
};

// Runs the pass on `src` with a fresh white destination and work picture.
Pass Grow(const Bitmap& src, RegionRun& run, const RegionPaper* paper, int p1, int p2) {
    Pass pass{Bitmap(src.width(), src.height()), RegionPassEnd::Completed};
    Bitmap work(src.width(), src.height());
    pass.end = GrowRegions(src, pass.dst, work, RegionMode{paper}, p1, p2, run.context);
    return pass;
}

const PaperTable& Paper() {
    static const PaperTable table = test::DiagonalPaper();
    return table;
}

// What the fill-in makes of a source pixel: clamped to 254, on the paper
// when there is one.
Rgb FilledIn(const Bitmap& src, int x, int y, const RegionPaper* paper) {
    const Rgb s = GetRgb(src, x, y);
    const int shift = paper ? paper->shift(x % RegionPaper::kColumns, y % RegionPaper::kRows) : 0;
    const auto f = [shift](int c) { return static_cast<std::uint8_t>(std::clamp(c + shift, 0, 254)); };
    return {f(s.r), f(s.g), f(s.b)};
}

struct ShiftCase {
    const char* name;
    int mean, texel, strength, shift;
};

class RegionPaperTest : public testing::TestWithParam<ShiftCase> {};

TEST_P(RegionPaperTest, ShiftsByTheTexelsDistanceFromTheMean) {
    const ShiftCase& c = GetParam();
    PaperTable table;
    table.at(5, 6) = static_cast<std::uint8_t>(c.texel);
    table.at(PaperTable::kColumns - 1, PaperTable::kRows - 1) = static_cast<std::uint8_t>(c.mean);
    EXPECT_EQ(RegionPaper(table, c.strength).shift(5, 6), c.shift);
}

// Every texel of the table's 1023 x 767 the paper reads, in its place.
TEST(RegionPaper, ReadsEveryTexelInItsPlace) {
    PaperTable table;
    for (int u = 0; u < PaperTable::kPaperWidth; ++u)
        for (int v = 0; v < PaperTable::kPaperHeight; ++v) table.at(u, v) = static_cast<std::uint8_t>(u * 7 + v * 3);
    table.at(PaperTable::kColumns - 1, PaperTable::kRows - 1) = 0;
    const RegionPaper paper(table, 255);  // a shift of minus the texel
    int wrong = 0;
    for (int u = 0; u < RegionPaper::kColumns; ++u)
        for (int v = 0; v < RegionPaper::kRows; ++v)
            if (paper.shift(u, v) != -table.at(u, v) && ++wrong <= 5) ADD_FAILURE() << "at " << u << ", " << v;
    EXPECT_EQ(wrong, 0);
}

// A paper picture whose red channel differs from its green and blue, with
// a bright last column and row that only the mean counts: at full size the
// mean is 100 with both, 99 without either.
Bitmap PaperPicture(int w, int h) {
    Bitmap paper(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x == PaperTable::kPaperWidth - 1 || y == PaperTable::kPaperHeight - 1;
            const auto red = static_cast<std::uint8_t>(edge ? 250 : (x * 5 + y * 11) % 200 + (x < 170));
            SetRgb(paper, x, y, {red, static_cast<std::uint8_t>(255 - red), static_cast<std::uint8_t>(x % 7)});
        }
    return paper;
}

struct PictureCase {
    const char* name;
    int width, height;
};

class RegionPaperOfPictureTest : public testing::TestWithParam<PictureCase> {};

// Read from the picture's rows, the paper is the one its table gives: every
// texel in its place, zero beyond a smaller picture, the same mean.
TEST_P(RegionPaperOfPictureTest, IsThePaperOfItsTable) {
    const Bitmap picture = PaperPicture(GetParam().width, GetParam().height);
    const RegionPaper fromTable(PaperTableOf(picture), 255), fromPicture(picture, 255);
    int wrong = 0;
    for (int v = 0; v < RegionPaper::kRows; ++v)
        for (int u = 0; u < RegionPaper::kColumns; ++u)
            if (fromPicture.shift(u, v) != fromTable.shift(u, v) && ++wrong <= 5)
                ADD_FAILURE() << "at " << u << ", " << v;
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RegionPaperOfPictureTest,
                         testing::Values(PictureCase{"fullSize", PaperTable::kPaperWidth, PaperTable::kPaperHeight},
                                         PictureCase{"smallerAndOdd", 301, 199},
                                         PictureCase{"oneColumnShort", PaperTable::kPaperWidth - 1, 40},
                                         PictureCase{"fullWidthFewRows", PaperTable::kPaperWidth, 40},
                                         PictureCase{"fullHeightFewColumns", 40, PaperTable::kPaperHeight},
                                         PictureCase{"justItsCells", RegionPaper::kColumns, RegionPaper::kRows}),
                         test::CaseName());

TEST(RegionPaper, RefusesAPictureLargerThanItsTable) {
    EXPECT_THROW(RegionPaper(Bitmap(PaperTable::kPaperWidth + 1, 2), 100), PictureLimitError);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionPaperTest,
                         testing::Values(ShiftCase{"tenBelowAtFullStrengthLightensBy20", 130, 120, 510, 20},
                                         ShiftCase{"tenAboveDarkensBy20", 130, 140, 510, -20},
                                         ShiftCase{"strengthZeroRemovesThePaper", 130, 0, 0, 0},
                                         ShiftCase{"truncatesTowardZero", 130, 131, 200, 0},
                                         ShiftCase{"blackTexelAtStrength255", 100, 0, 255, 100}),
                         test::CaseName());

struct ModeCase {
    const char* name;
    bool textured;
};

class RegionModeTest : public testing::TestWithParam<ModeCase> {
protected:
    std::optional<RegionPaper> paper_;
    const RegionPaper* paper() {
        if (GetParam().textured && !paper_) paper_.emplace(Paper(), 510);
        return GetParam().textured ? &*paper_ : nullptr;
    }
};

// Near-white pixels (every channel 250 or more) never seed: the pass gives
// up after 151 tries and paints the whole picture from the source.
TEST_P(RegionModeTest, NearWhiteSourceSeedsNothingAndIsFilledIn) {
    Bitmap src(20, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            const auto v = static_cast<std::uint8_t>(250 + (x + 2 * y) % 6);
            SetRgb(src, x, y, {v, static_cast<std::uint8_t>(255 - (x % 6)), 250});
        }
    RegionRun run;
    const Pass pass = Grow(src, run, paper(), 200, 10);
    RandomGenerator expected(7);
    for (int i = 0; i < 151; ++i) expected.next(19), expected.next(14);
    EXPECT_EQ(pass.end, RegionPassEnd::Completed);
    EXPECT_EQ(run.random.seed(), expected.seed());
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(GetRgb(pass.dst, x, y), FilledIn(src, x, y, paper())) << x << "," << y;
}

// Regions and fill-in alike stay below 255, so a painted pixel never reads
// as unpainted; the scene has white patches and saturated channels.
TEST_P(RegionModeTest, NoChannelReaches255) {
    const Bitmap src = test::RegionScene(60, 40);
    RegionRun run;
    const Pass pass = Grow(src, run, paper(), 255, 30);
    EXPECT_TRUE(test::HasNo255(pass.dst));
    EXPECT_NE(pass.dst, src);
}

TEST_P(RegionModeTest, RepeatsFromOneGeneratorState) {
    const Bitmap src = test::RegionScene(50, 30);
    RegionRun first, second;
    EXPECT_EQ(Grow(src, first, paper(), 200, 10).dst, Grow(src, second, paper(), 200, 10).dst);
    EXPECT_EQ(first.random.seed(), second.random.seed());
}

INSTANTIATE_TEST_SUITE_P(Modes, RegionModeTest,
                         testing::Values(ModeCase{"flat", false}, ModeCase{"textured", true}), test::CaseName());

// A 64 x 64 picture of 64 blocks of 8 x 8, each a colour of its own. With
// P2 = 0 every region is exactly one block, painted with its colour times
// 64 div 65 (the pixel counter starts at 1).
Bitmap Blocks() {
    Bitmap bmp(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int i = (y / 8) * 8 + x / 8;
            SetRgb(bmp, x, y,
                   {static_cast<std::uint8_t>(10 + 3 * i), static_cast<std::uint8_t>(200 - 2 * i),
                    static_cast<std::uint8_t>(30 + i)});
        }
    return bmp;
}

int PaintedBlocks(const Bitmap& src, const Bitmap& dst) {
    int painted = 0;
    for (int by = 0; by < 8; ++by)
        for (int bx = 0; bx < 8; ++bx) {
            const Rgb s = GetRgb(src, 8 * bx, 8 * by);
            const Rgb mean{static_cast<std::uint8_t>(s.r * 64 / 65), static_cast<std::uint8_t>(s.g * 64 / 65),
                           static_cast<std::uint8_t>(s.b * 64 / 65)};
            const Rgb first = GetRgb(dst, 8 * bx, 8 * by);
            for (int y = 8 * by; y < 8 * by + 8; ++y)
                for (int x = 8 * bx; x < 8 * bx + 8; ++x) EXPECT_EQ(GetRgb(dst, x, y), first);
            if (first == mean) ++painted;
            else EXPECT_EQ(first, s);
        }
    return painted;
}

struct CoverageCase {
    const char* name;
    int p1;
    int blocks;  // the coverage unit D is 4096 div 140 = 29 pixels; a block holds 64
};

class CoverageTest : public testing::TestWithParam<CoverageCase> {};

TEST_P(CoverageTest, EndsTheLoopOncePaintedPixelsPassHalfOfP1Units) {
    const Bitmap src = Blocks();
    RegionRun run;
    EXPECT_EQ(PaintedBlocks(src, Grow(src, run, nullptr, GetParam().p1, 0).dst), GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoverageTest,
                         testing::Values(CoverageCase{"p1Zero", 0, 1}, CoverageCase{"p1One", 1, 1},
                                         CoverageCase{"p1Four", 4, 2}, CoverageCase{"p1Eight", 8, 3},
                                         CoverageCase{"p1Full", 255, 58}),
                         test::CaseName());

// A checkerboard of two greys 30 apart: with P2 = 0 each region's accepted
// pixels touch the seed only at corners, so its marked area is the seed
// alone and it paints nothing. A busy pass widens the tolerance by one every
// 512 attempts and never reaches 30 within 6401 attempts; an idle one (the
// live preview of paintings 5 and 6) widens it every 32 and does.
TEST(GrowRegions, ToleranceGrowsSixteenTimesFasterWhenIdle) {
    Bitmap src(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const auto v = static_cast<std::uint8_t>((x + y) % 2 ? 110 : 100);
            SetRgb(src, x, y, {v, v, v});
        }
    RegionRun busy, idle;
    idle.host.isBusy = false;
    EXPECT_EQ(Grow(src, busy, nullptr, 255, 0).dst, src);
    EXPECT_NE(Grow(src, idle, nullptr, 255, 0).dst, src);
}

struct LoneSeedCase {
    const char* name;
    int x, y;
    Rgb painted;
};

class LoneSeedTest : public testing::TestWithParam<LoneSeedCase> {};

// One colour everywhere but the four edge neighbours of the seed: the region
// grows over the whole picture, yet its marked area is the seed alone. Its
// painting box runs from the seed to (1, 1), so only a seed in the first two
// columns and rows is painted, with half its colour.
TEST_P(LoneSeedTest, PaintsHalfTheSeedColourOnlyNearTheCorner) {
    const LoneSeedCase& c = GetParam();
    const Rgb a{60, 90, 120};
    Bitmap src = test::Uniform(16, 16, a);
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) SetRgb(src, c.x + dx, c.y + dy, {200, 20, 20});
    // A generator state whose first seed is (x, y).
    std::uint32_t state = 0;
    for (;; ++state) {
        RandomGenerator probe(state);
        if (probe.next(15) == c.x && probe.next(15) == c.y) break;
    }
    RegionRun run(state);
    const Pass pass = Grow(src, run, nullptr, 0, 10);
    EXPECT_EQ(GetRgb(pass.dst, c.x, c.y), c.painted);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoneSeedTest,
                         testing::Values(LoneSeedCase{"inTheCorner", 1, 1, {30, 45, 60}},
                                         LoneSeedCase{"pastTheCorner", 2, 2, {60, 90, 120}},
                                         LoneSeedCase{"pastTheCornerRow", 1, 3, {60, 90, 120}}),
                         test::CaseName());

// At P1 = 0 a seed painted alone in the corner covers the one-pixel unit of a
// 16 x 16 picture and ends the loop: everything else is filled in.
TEST(GrowRegions, CornerSeedAloneEndsTheLoopAtP1Zero) {
    const Rgb a{60, 90, 120};
    Bitmap src = test::Uniform(16, 16, a);
    for (const auto& [x, y] : {std::pair{1, 0}, {0, 1}, {2, 1}, {1, 2}}) SetRgb(src, x, y, {200, 20, 20});
    std::uint32_t state = 0;
    for (;; ++state) {
        RandomGenerator probe(state);
        if (probe.next(15) == 1 && probe.next(15) == 1) break;
    }
    RegionRun run(state);
    Bitmap expected = src;
    SetRgb(expected, 1, 1, {30, 45, 60});
    EXPECT_EQ(Grow(src, run, nullptr, 0, 10).dst, expected);
}

struct SizeCase {
    const char* name;
    int w, h;
    bool draws;  // pictures under 140 pixels skip to the fill-in
};

class SizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeTest, PaintsEveryPixelWithoutReaching255) {
    const SizeCase& c = GetParam();
    const Bitmap src = test::RegionScene(c.w, c.h);
    RegionRun run;
    const Pass pass = Grow(src, run, nullptr, 200, 20);
    EXPECT_EQ(pass.end, RegionPassEnd::Completed);
    EXPECT_TRUE(test::HasNo255(pass.dst));
    EXPECT_EQ(run.random.seed() != 7, c.draws);
    if (!c.draws) {
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) ASSERT_EQ(GetRgb(pass.dst, x, y), FilledIn(src, x, y, nullptr));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SizeTest,
                         testing::Values(SizeCase{"oneColumn", 1, 300, true}, SizeCase{"oneRow", 300, 1, true},
                                         SizeCase{"twoColumns", 2, 90, true}, SizeCase{"justEnough", 14, 10, true},
                                         SizeCase{"under140", 11, 12, false}, SizeCase{"under100", 9, 9, false},
                                         SizeCase{"onePixel", 1, 1, false}, SizeCase{"empty", 0, 0, false}),
                         test::CaseName());

// How the pass meets the program in each of its settings.
struct HostCase {
    const char* name;
    bool textured, preview, busy, manualBrush;
    bool pumps, refreshes;
    std::optional<test::ProgressCall> first, last;
};

class HostTest : public testing::TestWithParam<HostCase> {};

TEST_P(HostTest, PumpsRefreshesAndReportsAsItsSettingSays) {
    const HostCase& c = GetParam();
    const RegionPaper paper(Paper(), 100);
    RegionRun run;
    run.host.preview = c.preview;
    run.host.isBusy = c.busy;
    run.host.manualBrush = c.manualBrush;
    Grow(test::RegionScene(40, 30), run, c.textured ? &paper : nullptr, 200, 10);
    EXPECT_EQ(run.host.pumps > 0, c.pumps);
    EXPECT_EQ(run.host.resultRefreshes > 0, c.refreshes);
    ASSERT_EQ(run.host.progress.empty(), !c.first);
    if (c.first) {
        EXPECT_EQ(run.host.progress.front(), *c.first);
        EXPECT_EQ(run.host.progress.back(), *c.last);
        for (const test::ProgressCall& call : run.host.progress) EXPECT_EQ(call.passes, c.textured ? 1 : 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, HostTest,
    testing::Values(
        HostCase{"cartoonFullRun", false, false, true, false, true, true, {{0, 85, 1, 3}}, {{100, 100, 1, 3}}},
        HostCase{"cartoonPreview", false, true, true, false, false, false, {}, {}},
        HostCase{"cartoonRetouch", false, false, true, true, true, false, {{0, 85, 1, 3}}, {{100, 100, 1, 3}}},
        HostCase{"texturedFullRun", true, false, true, false, true, true, {{0, 85, 1, 1}}, {{85, 85, 1, 1}}},
        HostCase{"texturedPreview", true, true, false, false, false, false, {{0, 85, 1, 1}}, {{85, 85, 1, 1}}},
        HostCase{"texturedRetouch", true, false, true, true, true, false, {{0, 85, 1, 1}}, {{85, 85, 1, 1}}}),
    test::CaseName());

int WhitePixels(const Bitmap& bmp) {
    int white = 0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) white += GetRgb(bmp, x, y) == Rgb{255, 255, 255};
    return white;
}

// A stop raised during the first pump ends the pass after its first attempt:
// the regions so far are painted, the rest stays white, no fill-in and no
// closing report.
TEST(GrowRegions, StopEndsThePassWithoutFillIn) {
    const Bitmap src = test::RegionScene(40, 30);
    RegionRun run;
    run.host.stopAtPump = 1;
    const Pass pass = Grow(src, run, nullptr, 200, 10);
    EXPECT_EQ(pass.end, RegionPassEnd::Stopped);
    EXPECT_EQ(run.host.pumps, 1);
    EXPECT_GT(WhitePixels(pass.dst), 0);
    ASSERT_EQ(run.host.progress.size(), 1u);
    EXPECT_EQ(run.host.progress[0], (test::ProgressCall{0, 85, 1, 3}));
}

// The third let-in is the fill-in's first: a stop seen there ends the pass
// with the unpainted pixels left white.
TEST(GrowRegions, AStopSeenAsTheFillInLetsTheEventsInEndsThePass) {
    RegionRun run;
    run.host.stopAtLetIn = 3;
    const Pass pass = Grow(test::RegionScene(40, 30), run, nullptr, 200, 10);
    EXPECT_EQ(pass.end, RegionPassEnd::Stopped);
    RegionRun whole;
    const Pass filled = Grow(test::RegionScene(40, 30), whole, nullptr, 200, 10);
    EXPECT_GT(WhitePixels(pass.dst), WhitePixels(filled.dst));
}

// Before the grower scans its pictures and after: a stopped pass lets
// nothing else in.
TEST(GrowRegions, LetsTheEventsInAroundItsScansOfThePicturesOutsideThePreview) {
    for (const bool preview : {false, true}) {
        RegionRun run;
        run.host.stop = true;
        run.host.preview = preview;
        Grow(test::RegionScene(40, 30), run, nullptr, 200, 10);
        EXPECT_EQ(run.host.eventsLetIn, preview ? 0 : 2) << preview;
    }
}

}  // namespace
}  // namespace mq
