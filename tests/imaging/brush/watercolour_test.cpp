// The watercolour painter: the walk's choice of neighbour and what it paints,
// its sweeps, the saturation period, the paper print, stops, small pictures
// and the generator's draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/brush/brush_fixtures.h"
#include "imaging/brush/watercolour.h"
#include "imaging/brush/watercolour_walk.h"
#include "imaging/ops/hls.h"
#include "imaging/resources/catalogue.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/small_photo.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

struct PeriodCase {
    const char* name;
    int p1, p3;
    int every;
};

class SaturationPeriodTest : public testing::TestWithParam<PeriodCase> {};

TEST_P(SaturationPeriodTest, IsP3Div2Plus210LessP1Div2Steps) {
    EXPECT_EQ(WalkSettingsOf(GetParam().p1, GetParam().p3).saturationEvery, GetParam().every);
    EXPECT_EQ(WalkSettingsOf(GetParam().p1, GetParam().p3).tolerance, GetParam().p1);
}

INSTANTIATE_TEST_SUITE_P(Parameters, SaturationPeriodTest,
                         testing::Values(PeriodCase{"defaults", 90, 25, 177}, PeriodCase{"zeros", 0, 0, 210},
                                         PeriodCase{"largest", 255, 100, 133}),
                         test::CaseName{});

// A 3 x 3 picture has one inner pixel, so every jump lands on (1, 1); with
// tolerance 0 the walk never goes on. One neighbour, (2, 1), is d away from
// the grey centre; the others are far.
enum class Becomes { Left, Carried, Averaged };

struct NeighbourCase {
    const char* name;
    int d;
    Becomes becomes;
};

class WalkNeighbourTest : public testing::TestWithParam<NeighbourCase> {};

// A grey that keeps its value through the saturation boost of step 0.
int SteadyGrey() {
    for (int g = 100;; ++g) {
        const Hls hls = ColorRGBToHLS(PackColour(g, g, g));
        if (ColorHLSToRGB(hls.hue, hls.luminance, hls.saturation) == PackColour(g, g, g)) return g;
    }
}

TEST_P(WalkNeighbourTest, WithToleranceZeroPaintsNeighboursWithin4To15) {
    const auto grey = static_cast<std::uint8_t>(SteadyGrey());
    const int d = GetParam().d;
    Bitmap bmp = test::Uniform(3, 3, 250);
    SetRgb(bmp, 1, 1, {grey, grey, grey});
    SetRgb(bmp, 2, 1, {static_cast<std::uint8_t>(grey + d), grey, grey});
    WalkState walk;
    RandomGenerator random(3);
    // A stop requested before the sweep ends it after its first step.
    const bool finished = WalkSweep(bmp, walk, WalkSettingsOf(0, 0), random, true, {});
    EXPECT_FALSE(finished);
    const Rgb centre{grey, grey, grey}, neighbour{static_cast<std::uint8_t>(grey + d), grey, grey};
    const Rgb mean{static_cast<std::uint8_t>((2 * grey + d) / 2), grey, grey};
    switch (GetParam().becomes) {
        case Becomes::Left:
            EXPECT_EQ(GetRgb(bmp, 1, 1), centre);
            EXPECT_EQ(GetRgb(bmp, 2, 1), neighbour);
            break;
        case Becomes::Carried:
            EXPECT_EQ(GetRgb(bmp, 1, 1), centre);
            EXPECT_EQ(GetRgb(bmp, 2, 1), centre);
            break;
        case Becomes::Averaged:
            EXPECT_EQ(GetRgb(bmp, 1, 1), mean);
            EXPECT_EQ(GetRgb(bmp, 2, 1), mean);
            break;
    }
    EXPECT_EQ(GetRgb(bmp, 0, 0), (Rgb{250, 250, 250}));
}

INSTANTIATE_TEST_SUITE_P(Differences, WalkNeighbourTest,
                         testing::Values(NeighbourCase{"three_never_attracts", 3, Becomes::Left},
                                         NeighbourCase{"four_takes_the_carried_colour", 4, Becomes::Carried},
                                         NeighbourCase{"five_takes_the_carried_colour", 5, Becomes::Carried},
                                         NeighbourCase{"six_is_averaged", 6, Becomes::Averaged},
                                         NeighbourCase{"fifteen_is_averaged", 15, Becomes::Averaged},
                                         NeighbourCase{"sixteen_is_left", 16, Becomes::Left}),
                         test::CaseName{});

// The walk goes on while the best neighbour differs by 4 .. P1 - 1: along a
// ramp of steps of 5 it moves one column at a time, and jumps only when the
// move would leave the inner pixels.
TEST(WalkSweep, GoesOnAlongSimilarNeighboursAndJumpsAtTheBorder) {
    constexpr int kWidth = 30;
    Bitmap bmp(kWidth, 3);
    for (int x = 0; x < kWidth; ++x) {
        SetRgb(bmp, x, 0, {0, 250, 0});
        SetRgb(bmp, x, 1, {static_cast<std::uint8_t>(100 + 5 * x), 100, 100});
        SetRgb(bmp, x, 2, {0, 250, 0});
    }
    WalkState walk;
    RandomGenerator random(3);
    struct Seen {
        int x, y, stepX, bestDiff;
    };
    std::vector<Seen> seen;
    WalkSweep(bmp, walk, WalkSettingsOf(90, 0), random, false, {1, [&] {
                  seen.push_back({walk.x, walk.y, walk.stepX, walk.bestDiff});
                  return seen.size() > 60;
              }});
    int moves = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].y, 1);
        const int next = seen[i - 1].x + seen[i - 1].stepX;
        const bool goesOn = seen[i - 1].bestDiff > 3 && seen[i - 1].bestDiff < 90;
        if (goesOn && next >= 1 && next <= kWidth - 2) {
            EXPECT_EQ(seen[i].x, next) << "step " << i;
            ++moves;
        }
    }
    EXPECT_GT(moves, 10);
}

struct Painted {
    Bitmap dst;
    test::RecordingHost host;
    RandomGenerator random{7};
    WatercolourEnd end{};
};

const PaperTable& Paper() {
    static const PaperTable paper = PaperTableOf(resources::FindPicture("paper.watercolour"));
    return paper;
}

void Paint(Painted& p, const Bitmap& src, EffectParameters params, Bitmap* shownIn = nullptr,
           MeanColour mean = {}) {
    test::SheetTips tips;
    test::BrushRun run(p.host, p.random);
    p.end = PaintWatercolour(src, p.dst, {params, {}, mean, Paper(), shownIn}, tips.pictures, run);
}

TEST(PaintWatercolour, TheDefaultsMake26SweepsAndShowTheWalkFromTheFourth) {
    Painted p;
    p.host.isBusy = true;
    const Bitmap src = test::SmallPhoto(40, 30);
    Bitmap result = src;
    Paint(p, src, {90, 110, 25, 140, 50}, &result);
    EXPECT_EQ(p.end, WatercolourEnd::Completed);
    std::vector<test::ProgressCall> sweeps;
    for (const test::ProgressCall& c : p.host.progress)
        if (c.passes == 4 && c.pass == 4 && c.step <= 100) sweeps.push_back(c);
    ASSERT_EQ(sweeps.size(), 26u);
    EXPECT_EQ(sweeps.front(), (test::ProgressCall{12, 25, 4, 4}));
    EXPECT_EQ(sweeps.back(), (test::ProgressCall{25, 25, 4, 4}));
    EXPECT_EQ(p.host.progress.front(), (test::ProgressCall{0, 100, 1, 4}));
    EXPECT_EQ(p.host.progress.back(), (test::ProgressCall{101, 100, 4, 4}));
    // Sweeps 3 .. 25 draw the walk into the result; matched strokes refresh too.
    EXPECT_GE(p.host.resultRefreshes, 23);
    EXPECT_NE(result, src);
}

TEST(PaintWatercolour, P3ZeroMakesOneSweepWithoutIntermediatePictures) {
    Painted p;
    p.host.isBusy = true;
    const Bitmap src = test::SmallPhoto(40, 30);
    Bitmap result = src;
    Paint(p, src, {90, 0, 0, 140, 50}, &result);
    const std::vector<test::ProgressCall> want{{0, 100, 1, 4}, {0, 0, 4, 4}, {101, 100, 4, 4}};
    EXPECT_EQ(p.host.progress, want);
    EXPECT_EQ(p.host.resultRefreshes, 0);
    EXPECT_EQ(result, src);
}

TEST(PaintWatercolour, AFullRunOf200PixelsWideOnlyRefreshes) {
    Painted p;
    p.host.isBusy = true;
    const Bitmap src = test::SmallPhoto(200, 8);
    Bitmap result = src;
    Paint(p, src, {90, 0, 4, 140, 50}, &result);
    EXPECT_EQ(result, src);
    EXPECT_EQ(p.host.resultRefreshes, 0);
}

// A recording host that keeps the order of the calls.
class CallLogHost final : public test::RecordingHost {
public:
    std::vector<std::string> calls;
    void pump() override {
        test::RecordingHost::pump();
        calls.push_back("pump");
    }
    void showProgress(int step, int steps, int pass, int passes) override {
        calls.push_back("progress " + std::to_string(step) + " " + std::to_string(steps) + " " +
                        std::to_string(pass) + " " + std::to_string(passes));
    }
    void refreshResult() override { calls.push_back("refresh"); }
    void setBusyCursor(bool on) override { calls.push_back(on ? "cursor on" : "cursor off"); }
};

// The filters, the steps after the walk and the walk's pictures in the
// result shared by teams of every size give the pictures and the host's
// calls, in their order, of one thread, also when a stop comes during the
// stroke layer or the walk.
TEST(PaintWatercolour, GivesThePicturesOfOneThreadForEveryTeam) {
    const Bitmap src = test::SmallPhoto(61, 47);
    const EffectParameters params{70, 140, 4, 100, 90};
    const MeanColour mean{90, 120, 150};
    struct Run {
        Bitmap dst, shown;
        std::vector<std::string> calls;
        WatercolourEnd end;
    };
    auto paint = [&](std::size_t helpers, int stopAtPump) {
        CallLogHost host;
        host.isBusy = true;
        host.stopAtPump = stopAtPump;
        RandomGenerator random(7);
        Run r{{}, src, {}, {}};
        test::SheetTips tips;
        test::BrushRun run(host, random);
        TileTeam team(TileTeam::Helpers{helpers});
        r.end = PaintWatercolourOn(team, src, r.dst, {params, {}, mean, Paper(), &r.shown}, tips.pictures, run);
        r.calls = host.calls;
        return r;
    };
    for (const int stopAtPump : {0, 3, 12, 40}) {
        const Run alone = paint(0, stopAtPump);
        EXPECT_EQ(alone.end, stopAtPump == 0 ? WatercolourEnd::Completed : WatercolourEnd::Stopped) << stopAtPump;
        for (const std::size_t helpers : {1u, 3u, 7u}) {
            const Run r = paint(helpers, stopAtPump);
            EXPECT_EQ(r.end, alone.end) << helpers << " helpers, stop at pump " << stopAtPump;
            EXPECT_EQ(r.dst, alone.dst) << helpers << " helpers, stop at pump " << stopAtPump;
            EXPECT_EQ(r.shown, alone.shown) << helpers << " helpers, stop at pump " << stopAtPump;
            EXPECT_EQ(r.calls, alone.calls) << helpers << " helpers, stop at pump " << stopAtPump;
        }
    }
}

TEST(PaintWatercolour, WithTheStrokeLayerRepeatsAndWithoutItDrawsOnFromTheGenerator) {
    const Bitmap src = test::SmallPhoto(40, 30);
    Painted a, b, c, d;
    b.random.setSeed(99);
    Paint(a, src, {90, 110, 3, 140, 50});
    Paint(b, src, {90, 110, 3, 140, 50});
    EXPECT_EQ(a.dst, b.dst);  // the matched strokes seed the generator with 1969
    d.random.setSeed(99);
    Paint(c, src, {90, 0, 3, 140, 50});
    Paint(d, src, {90, 0, 3, 140, 50});
    EXPECT_NE(c.dst, d.dst);
}

TEST(PaintWatercolour, AStopDuringTheWalkEndsItWithThePictureAsFarAsItGot) {
    Painted p;
    p.host.isBusy = true;
    p.host.stopAtPump = 10;
    const Bitmap src = test::SmallPhoto(40, 30);
    Paint(p, src, {90, 0, 25, 140, 50});
    EXPECT_EQ(p.end, WatercolourEnd::Stopped);
    EXPECT_EQ(p.host.progress.back(), (test::ProgressCall{101, 100, 4, 4}));
    EXPECT_EQ(p.dst.width(), 40);
}

// A stopped run never lays the stroke layer, so it leaves it unmade: its
// pass (2 of 4) is not completed.
TEST(PaintWatercolour, AStopBeforeTheStrokeLayerIsMadeSkipsIt) {
    Painted p;
    p.host.isBusy = true;
    p.host.stop = true;
    Paint(p, test::SmallPhoto(40, 30), {90, 110, 25, 140, 50});
    EXPECT_EQ(p.end, WatercolourEnd::Stopped);
    for (const test::ProgressCall& call : p.host.progress) EXPECT_NE(call, (test::ProgressCall{100, 100, 2, 4}));
    EXPECT_EQ(p.host.progress.back(), (test::ProgressCall{101, 100, 4, 4}));
}

// The paper repeats every 1023 columns and 767 rows of the picture: on a
// uniform picture of the source's mean nothing else varies away from the
// right and bottom edges.
TEST(PaintWatercolour, ThePaperRepeatsEvery1023ColumnsAnd767Rows) {
    Painted p;
    const Bitmap src = test::Uniform(1040, 790, 128);
    Paint(p, src, {90, 0, 0, 127, 255}, nullptr, {128, 128, 128});
    for (const int x : {5, 10}) {
        EXPECT_EQ(GetRgb(p.dst, x, 5), GetRgb(p.dst, x + 1023, 5)) << x;
        EXPECT_EQ(GetRgb(p.dst, x, 5), GetRgb(p.dst, x, 5 + 767)) << x;
        EXPECT_EQ(GetRgb(p.dst, x, 5), GetRgb(p.dst, x + 1023, 5 + 767)) << x;
    }
    bool grain = false;
    for (int x = 6; x < 40; ++x) grain = grain || GetRgb(p.dst, x, 5) != GetRgb(p.dst, 5, 5);
    EXPECT_TRUE(grain);
}

TEST(PaintWatercolour, PicturesUnderThreePixelsBecomeACopyOfTheSource) {
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 9}, std::pair{9, 2}}) {
        Painted p;
        const Bitmap src = test::SmallPhoto(w, h);
        Paint(p, src, {90, 110, 25, 140, 50});
        EXPECT_EQ(p.dst, src) << w << " x " << h;
        EXPECT_EQ(p.end, WatercolourEnd::Completed);
    }
    Painted smallest;
    Paint(smallest, test::SmallPhoto(3, 3), {90, 110, 2, 140, 50});
    EXPECT_EQ(smallest.dst.width(), 3);
}

TEST(SkipDraws, AdvancesTheGeneratorAsThatManyDraws) {
    for (const std::uint64_t n : {0ull, 1ull, 2ull, 7ull, 1000ull, 65537ull}) {
        RandomGenerator stepped(12345), skipped(12345);
        for (std::uint64_t i = 0; i < n; ++i) EXPECT_EQ(stepped.next(1), 0);
        SkipDraws(skipped, n);
        EXPECT_EQ(skipped.seed(), stepped.seed()) << n;
    }
}

}  // namespace
}  // namespace mq
