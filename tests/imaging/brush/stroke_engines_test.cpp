// The random brush strokes and the pencil strokes on small pictures: their
// canvases, repeatability, stops, reports and the searches that find nothing.
#include <gtest/gtest.h>

#include "brush_fixtures.h"
#include "imaging/brush/pencil_strokes.h"
#include "imaging/brush/random_strokes.h"
#include "imaging/canvas24.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/neighbourhood.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

// Small strokes on a small picture, so a run takes milliseconds.
constexpr RandomStrokeArguments kSmall{4, 14, 20, 30, 190};
constexpr EffectParameters kPencil{2, 14, 20, 100, 200};

struct Painted {
    Bitmap src, dst;
    BrushEngineReport report;
};

Painted Random(test::RecordingHost& host, const RandomStrokeArguments& args = kSmall,
               const RandomStrokeSettings& settings = {}, Bitmap src = test::Landscape(48, 40),
               std::uint32_t seed = 3) {
    Painted run{src, src, {}};
    test::SheetTips tips;
    RandomGenerator random(seed);
    run.report = PaintRandomStrokes(run.src, run.dst, args, settings, MeanColour{}, tips.pictures, test::BrushRun(host, random));
    return run;
}

Painted Pencil(test::RecordingHost& host, RandomGenerator& random, const EffectParameters& params = kPencil,
               Bitmap src = test::Landscape(48, 40)) {
    Painted run{src, src, {}};
    run.report = PaintPencilStrokes(run.src, run.dst, params, resources::FindPicture("pencil.tip"), {},
                                    MeanColour{}, test::BrushRun(host, random));
    return run;
}

TEST(RandomStrokes, RepeatWhateverTheGeneratorHeld) {
    test::RecordingHost host;
    const Painted first = Random(host, kSmall, {}, test::Landscape(48, 40), 1);
    const Painted second = Random(host, kSmall, {}, test::Landscape(48, 40), 99);
    EXPECT_EQ(first.dst, second.dst);
    EXPECT_NE(first.dst, test::Uniform(48, 40, 255));
    EXPECT_EQ(first.report, (BrushEngineReport{{}, false, {}}));
    EXPECT_EQ(host.progress.front(), (test::ProgressCall{0, 10, 1, 2}));
}

TEST(PencilStrokes, DrawFromTheGeneratorAsTheyFindIt) {
    test::RecordingHost host;
    RandomGenerator random(1);
    const Painted first = Pencil(host, random);
    const Painted second = Pencil(host, random);
    EXPECT_NE(first.dst, second.dst);
    RandomGenerator again(1);
    EXPECT_EQ(Pencil(host, again).dst, first.dst);
    EXPECT_EQ(first.report, (BrushEngineReport{{}, false, {}}));
}

struct CanvasCase {
    const char* name;
    bool frame;
    Rgb canvas;
};

class RandomCanvasTest : public testing::TestWithParam<CanvasCase> {};

// Stopped before the first stroke, the painting is the bare canvas: the
// frame's fill while a frame is painted (whatever effect ran last), else
// near-white. The stop is seen where the events are let in before the edge
// layer, so no edge row is drawn and nothing is pumped.
TEST_P(RandomCanvasTest, IsChosenByTheFramePainting) {
    test::RecordingHost host;
    host.frame = GetParam().frame;
    host.stop = true;
    RandomStrokeSettings settings;
    settings.frameFill = {10, 20, 30};
    const Painted run = Random(host, kSmall, settings);
    Bitmap canvas(48, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) SetRgb(canvas, x, y, GetParam().canvas);
    EXPECT_EQ(run.dst, canvas);
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{101, 100, 1, 1}));
    EXPECT_EQ(run.report, BrushEngineReport{});
    EXPECT_EQ(host.pumps, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, RandomCanvasTest,
                         testing::Values(CanvasCase{"painting", false, {255, 255, 251}},
                                         CanvasCase{"frame", true, {10, 20, 30}}),
                         test::CaseName{});

TEST(RandomStrokes, LeaveAFrameStripAsFilledWhileThePanelShows) {
    test::RecordingHost host;
    host.frame = true;
    host.preview = true;
    const Bitmap strip = test::Uniform(30, 10, 40);
    const Painted run = Random(host, kSmall, {}, strip);
    EXPECT_EQ(run.dst, strip);
    EXPECT_EQ(run.src, strip);
    EXPECT_TRUE(host.progress.empty());
}

TEST(RandomStrokes, AStopMidwayKeepsTheStrokesWithoutDarkening) {
    test::RecordingHost full;
    const Painted whole = Random(full);
    test::RecordingHost host;
    host.stopAtPump = full.pumps / 2;
    const Painted part = Random(host);
    EXPECT_NE(part.dst, whole.dst);
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{101, 100, 1, 1}));
    EXPECT_EQ(part.report, BrushEngineReport{});
}

TEST(PencilStrokes, AStopMidwayClearsTheBusyFlagToo) {
    test::RecordingHost host;
    host.stopAtPump = 4;  // at the second tip change, after the edge layer's two pumps
    RandomGenerator random(5);
    const Painted part = Pencil(host, random);
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{101, 100, 1, 1}));
    EXPECT_EQ(part.report, (BrushEngineReport{{}, false, {}}));
}

// Edge strength 0 leaves the painting as the strokes made it; any other
// strength only darkens.
TEST(RandomStrokes, DarkenTheEdgesByTheEdgeStrength) {
    test::RecordingHost host;
    RandomStrokeArguments none = kSmall, strong = kSmall;
    none.edgeStrength = 0;
    strong.edgeStrength = 255;
    const Bitmap plain = Random(host, none).dst, dark = Random(host, strong).dst;
    EXPECT_NE(plain, dark);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            const Rgb p = GetRgb(plain, x, y), d = GetRgb(dark, x, y);
            ASSERT_TRUE(d.r <= p.r && d.g <= p.g && d.b <= p.b) << x << "," << y;
        }
}

struct SliderCase {
    const char* name;
    int p1, p2;
    std::optional<int> moved;
};

class PencilSliderTest : public testing::TestWithParam<SliderCase> {};

// P1 above P2 paints as P1 = P2 and asks for the slider to move there.
TEST_P(PencilSliderTest, PaintsAFirstSizeAboveTheSecondAsEqual) {
    const SliderCase c = GetParam();
    test::RecordingHost host;
    RandomGenerator random(8), same(8);
    const Painted run = Pencil(host, random, {c.p1, c.p2, 20, 100, 200});
    EXPECT_EQ(run.report.p1Slider, c.moved);
    EXPECT_EQ(run.dst, Pencil(host, same, {c.p2, c.p2, 20, 100, 200}).dst);
}

INSTANTIATE_TEST_SUITE_P(Sliders, PencilSliderTest,
                         testing::Values(SliderCase{"above", 30, 12, 12}, SliderCase{"equal", 12, 12, {}}),
                         test::CaseName{});

// On a source as light as the canvas no point ever qualifies: the run ends
// instead of searching for ever, with the bare canvas (finished as usual).
TEST(NearWhiteSource, EndsARandomStrokeRunOnTheCanvas) {
    test::RecordingHost host;
    const Painted run = Random(host, {0, 60, 100, 0, 100}, {}, test::Uniform(64, 48, 255));
    Bitmap canvas(64, 48);
    Canvas24(canvas).fillRect({0, 0, 64, 48}, {255, 255, 251});
    EXPECT_EQ(run.dst, canvas);
    EXPECT_EQ(run.report.busy, false);
}

TEST(NearWhiteSource, EndsAPencilStrokeRunOnTheCanvas) {
    test::RecordingHost host;
    RandomGenerator random(2);
    const Painted run = Pencil(host, random, {0, 60, 100, 0, 100}, test::Uniform(64, 48, 255));
    Bitmap canvas(64, 48);
    Canvas24(canvas).fillRect({0, 0, 64, 48}, {255, 255, 240});
    ChangeSaturation(canvas, 10, host);
    EnhanceLocalContrast(canvas, 10, MeanColour{}, host);
    EXPECT_EQ(run.dst, canvas);
    EXPECT_EQ(run.report.busy, false);
}

}  // namespace
}  // namespace mq
