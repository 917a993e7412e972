// The textured region painting: its tone and edge stages, the paper chosen
// by exact name, and the whole engine's repeatability and meeting with the
// program.
#include "imaging/region/textured_regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "imaging/region/textured_stages.h"
#include "imaging/filter_fixtures.h"
#include "imaging/region/region_fixtures.h"
#include "support/case_name.h"
#include "support/recording_host.h"

namespace mq {
namespace {

using test::RegionRun;

struct ToneCase {
    const char* name;
    bool watercolor;
    int tone;
    std::vector<Rgb> column;  // a picture one pixel wide
    std::vector<int> noiseRanges;  // n div 4 of each pixel, drawn in order
    std::vector<int> base;         // n before the draw
};

class ToneTest : public testing::TestWithParam<ToneCase> {};

TEST_P(ToneTest, AddsTheBrightnessNoiseAndTheTone) {
    const ToneCase& c = GetParam();
    Bitmap bmp(1, static_cast<int>(c.column.size()));
    for (int y = 0; y < bmp.height(); ++y) SetRgb(bmp, 0, y, c.column[y]);
    const Bitmap before = bmp;
    RandomGenerator random(5), expected(5);
    test::RecordingHost host;
    AdjustTone(bmp, c.watercolor, c.tone, random, host);
    for (int y = 0; y < bmp.height(); ++y) {
        const int add = c.base[y] + expected.next(c.noiseRanges[y]) + c.tone - 127;
        const Rgb s = GetRgb(before, 0, y);
        const auto f = [add](int v) { return static_cast<std::uint8_t>(std::clamp(v + add, 0, 255)); };
        EXPECT_EQ(GetRgb(bmp, 0, y), (Rgb{f(s.r), f(s.g), f(s.b)})) << y;
    }
    EXPECT_EQ(random.seed(), expected.seed());  // one draw for every pixel
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToneTest,
    testing::Values(
        // Sums 360, 765 and 30: n = 11, 23 and 0, drawing Random(2), Random(5), Random(0).
        ToneCase{"watercolorBrightens", true, 127, {{120, 120, 120}, {255, 255, 255}, {10, 10, 10}}, {2, 5, 0},
                 {11, 23, 0}},
        ToneCase{"impastoOnlyTheTone", false, 140, {{120, 120, 120}, {250, 250, 250}}, {0, 0}, {0, 0}},
        ToneCase{"impastoMiddleToneKeeps", false, 127, {{1, 2, 3}}, {0}, {0}},
        ToneCase{"darkToneClampsAtZero", false, 0, {{100, 20, 200}}, {0}, {0}}),
    test::CaseName());

TEST(TexturedRegions, ToneDrawsColumnByColumn) {
    Bitmap bmp(2, 2);
    const Rgb colours[2][2] = {{{255, 255, 255}, {40, 40, 40}}, {{200, 200, 200}, {120, 120, 120}}};  // [x][y]
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) SetRgb(bmp, x, y, colours[x][y]);
    RandomGenerator random(9), expected(9);
    test::RecordingHost host;
    AdjustTone(bmp, true, 127, random, host);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) {
            const Rgb c = colours[x][y];
            const int n = (c.r + c.g + c.b) / 32;
            const int v = std::min(255, c.r + n + expected.next(n / 4));
            EXPECT_EQ(GetRgb(bmp, x, y).r, v) << x << "," << y;
        }
}

struct EdgeCase {
    const char* name;
    int here, right, below;  // grey source values at (0, 0), (1, 0), (0, 1)
    int dst, out;             // the destination at (0, 0) before and after
};

class EdgeTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeTest, DarkensByTheEdgeStrength) {
    const EdgeCase& c = GetParam();
    const auto grey = [](int v) { return Rgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)}; };
    Bitmap src = test::Uniform(2, 2, grey(c.here));
    SetRgb(src, 1, 0, grey(c.right));
    SetRgb(src, 0, 1, grey(c.below));
    SetRgb(src, 1, 1, grey(0));
    Bitmap dst = test::Uniform(2, 2, grey(c.dst));
    test::RecordingHost host;
    DarkenEdges(src, dst, host);
    Bitmap expected = test::Uniform(2, 2, grey(c.dst));
    SetRgb(expected, 0, 0, grey(c.out));
    EXPECT_EQ(dst, expected);  // the last column and row never change
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeTest,
                         testing::Values(
                             // g = 120: 30 x (356 - 40) div 256 = 37.
                             EdgeCase{"darkensByO", 40, 0, 40, 150, 113},
                             // g = 12: 3 x 316 div 256 = 3, under 5.
                             EdgeCase{"weakEdgeLeftAlone", 40, 36, 40, 150, 150},
                             // g = 360: 90 x (356 - 250) div 256 = 37 in a bright part.
                             EdgeCase{"brightPartDarkensLess", 250, 130, 250, 150, 113},
                             EdgeCase{"cappedAt65", 0, 255, 0, 150, 85},
                             EdgeCase{"floorAtZero", 0, 255, 255, 20, 0}),
                         test::CaseName());

// The darkening worked out pixel by pixel, as plainly as it reads.
Bitmap PlainlyDarkened(const Bitmap& src, Bitmap dst) {
    for (int y = 0; y + 1 < src.height(); ++y)
        for (int x = 0; x + 1 < src.width(); ++x) {
            int g = 0, sum = 0;
            for (int c = 0; c < 3; ++c) {
                const int v = src.pixel(x, y)[c];
                g += std::abs(v - src.pixel(x + 1, y)[c]) + std::abs(v - src.pixel(x, y + 1)[c]);
                sum += v;
            }
            const int o = std::min(65, g / 4 * (356 - sum / 3) / 256);
            if (o < 5) continue;
            for (int c = 0; c < 3; ++c) dst.pixel(x, y)[c] = static_cast<std::uint8_t>(std::max(0, dst.pixel(x, y)[c] - o));
        }
    return dst;
}

// Widths around the sixteen bytes taken at a time and the row's last bytes,
// on pictures of strong edges (odd widths) and of weak ones, many under 5.
TEST(DarkenEdges, DarkensAsEachPixelWorkedOutAlone) {
    for (const int w : {1, 2, 3, 5, 6, 7, 11, 17, 33, 64}) {
        const Bitmap src = test::RandomPicture(w, 9, static_cast<unsigned>(w), 0, w % 2 ? 255 : 12);
        const Bitmap before = test::RandomPicture(w, 9, static_cast<unsigned>(w + 100), 0, 255);
        Bitmap dst = before;
        test::RecordingHost host;
        DarkenEdges(src, dst, host);
        EXPECT_EQ(dst, PlainlyDarkened(src, before)) << w << " wide";
    }
}

// The tone lets the events in at columns 0, 16 and 32, the edges at rows 0
// and 32; a stop seen at the second ends the stage there.
TEST(TexturedRegions, AStopSeenAsTheStagesLetTheEventsInLeavesTheRestAsItWas) {
    const Bitmap grey = test::Uniform(40, 40, Rgb{100, 100, 100});
    Bitmap stripes(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) SetRgb(stripes, x, y, x % 2 ? Rgb{255, 255, 255} : Rgb{0, 0, 0});
    RegionRun tone, edges;
    tone.host.stopAtLetIn = edges.host.stopAtLetIn = 2;
    Bitmap toned = grey, darkened = grey;
    AdjustTone(toned, true, 160, tone.random, tone.host);
    DarkenEdges(stripes, darkened, edges.host);
    for (int i = 0; i < 39; ++i) {
        EXPECT_EQ(GetRgb(toned, i, 5) == GetRgb(grey, i, 5), i >= 16) << "column " << i;
        EXPECT_EQ(GetRgb(darkened, 4, i) == GetRgb(grey, 4, i), i >= 32) << "row " << i;
    }
}

EffectParameters Defaults() { return {200, 10, 60, 160, 70}; }

// Painted on a watercolour paper of mean 130 or an impasto one of mean 90,
// as the texture's name chooses.
Bitmap Painted(const Bitmap& src, std::string_view name, RegionRun& run, EffectParameters p = Defaults()) {
    static const PaperTable watercolour = test::DiagonalPaper(130), impasto = test::DiagonalPaper(90);
    const RegionPaper paper(name == "Watercolor" ? watercolour : impasto, 2 * p.P5);
    Bitmap dst;
    PaintTexturedRegions(src, dst, name, p, paper, run.context);
    return dst;
}

TEST(TexturedRegions, RepeatsFromOneGeneratorState) {
    const Bitmap src = test::RegionScene(60, 45);
    RegionRun first, second;
    const Bitmap a = Painted(src, "Watercolor", first), b = Painted(src, "Watercolor", second);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, src);
    EXPECT_EQ(a.width(), 60);
    EXPECT_EQ(a.height(), 45);
}

// Only "Watercolor" exactly chooses the watercolour paper and its noise.
TEST(TexturedRegions, ThePaperNameIsComparedExactly) {
    const Bitmap src = test::RegionScene(50, 40);
    RegionRun watercolor, impasto, lower, other;
    const Bitmap w = Painted(src, "Watercolor", watercolor), i = Painted(src, "Impasto", impasto);
    EXPECT_NE(w, i);
    EXPECT_EQ(Painted(src, "watercolor", lower), i);
    EXPECT_EQ(Painted(src, "Watercolor ", other), i);
}

struct TexturedHostCase {
    const char* name;
    bool preview, busy, manualBrush;
    int refreshes;  // -1: at least three
    bool pumps;
};

class TexturedHostTest : public testing::TestWithParam<TexturedHostCase> {};

// The preview of paintings 5 and 6 runs with Busy clear and the panel shown:
// the pane is left alone and nothing pumps, but progress is reported.
TEST_P(TexturedHostTest, RefreshesThePaneOnlyWhenBusyOutsideRetouch) {
    const TexturedHostCase& c = GetParam();
    RegionRun run;
    run.host.preview = c.preview;
    run.host.isBusy = c.busy;
    run.host.manualBrush = c.manualBrush;
    Painted(test::RegionScene(40, 30), "Impasto", run);
    if (c.refreshes >= 0) EXPECT_EQ(run.host.resultRefreshes, c.refreshes);
    else EXPECT_GE(run.host.resultRefreshes, 3);
    EXPECT_EQ(run.host.pumps > 0, c.pumps);
    ASSERT_FALSE(run.host.progress.empty());
    EXPECT_EQ(run.host.progress.front(), (test::ProgressCall{0, 85, 1, 1}));
    EXPECT_EQ(run.host.progress.back(), (test::ProgressCall{85, 85, 1, 1}));
    EXPECT_EQ(run.host.busyCursorChanges, 1);
}

INSTANTIATE_TEST_SUITE_P(Settings, TexturedHostTest,
                         testing::Values(TexturedHostCase{"fullRun", false, true, false, -1, true},
                                         TexturedHostCase{"preview", true, false, false, 0, false},
                                         TexturedHostCase{"retouch", false, true, true, 0, true}),
                         test::CaseName());

// 40 x 30: the regions let the events in twice before they grow and once as
// they are filled in, the tone three times; the seventh let-in is the
// edges' first. A stop seen there ends the engine before the saturation,
// which pumps after each of the 30 rows.
TEST(TexturedRegions, AStopSeenInTheEdgesSkipsTheSaturation) {
    RegionRun whole, stopped;
    stopped.host.stopAtLetIn = 7;
    Painted(test::RegionScene(40, 30), "Watercolor", whole);
    Painted(test::RegionScene(40, 30), "Watercolor", stopped);
    EXPECT_EQ(whole.host.pumps - stopped.host.pumps, 30);
}

TEST(TexturedRegions, StopWhileRegionsGrowEndsTheEngine) {
    RegionRun run;
    run.host.stopAtPump = 1;
    const Bitmap dst = Painted(test::RegionScene(40, 30), "Watercolor", run);
    int white = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) white += GetRgb(dst, x, y) == Rgb{255, 255, 255};
    EXPECT_GT(white, 0);
    EXPECT_EQ(run.host.busyCursorChanges, 0);
}

}  // namespace
}  // namespace mq
