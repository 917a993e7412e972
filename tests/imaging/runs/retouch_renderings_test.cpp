// The retouch brush's rendering of every effect on a stroke's area: the
// area's size kept, the rows that differ from the full run, and what each
// row leaves out.
#include "imaging/runs/retouch_renderings.h"

#include <gtest/gtest.h>

#include "imaging/brush/brush_fixtures.h"
#include "imaging/brush/brush3d_strokes.h"
#include "imaging/filter_fixtures.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/effect_catalogue.h"
#include "imaging/runs/painting_previews.h"
#include "imaging/sketch/hatched_pencil_sketch.h"
#include "imaging/sketch/new_pencil_sketch.h"
#include "imaging/sketch/paint_colour_sobel.h"
#include "imaging/sketch/paint_pen_and_ink.h"
#include "imaging/sketch/paint_sobel_sketch.h"
#include "support/case_name.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

using runs::DefaultParameters;

// A stroke's rendering with the retouch brush's host: panel hidden, busy,
// retouch mode on.
struct Stroke : test::RunFixture {
    // The reference fixtures in NoFinishOfItsOwn and ThreeDBrushPaintsThePreviewsStrokes set
    // manualBrush the same way, so the stroke and its reference meet the same host state.
    Stroke() { host.manualBrush = true; }

    // Builds the run inputs from the area, then draws into a bitmap that starts as the result's
    // part when one is given and otherwise as a copy of the area. A viewWidth of 0 passes the
    // area's own width: a 56-wide area gives 56, while the abstract test passes 3 * 56 = 168. The
    // run's outcome is kept in the fixture.
    Bitmap render(int effect, const Bitmap& area, EffectParameters params, FinishingOptions finish = {},
                  int viewWidth = 0, const Bitmap* resultPart = nullptr) {
        const RunInputs in = inputs(area, params, finish);
        // Because dst starts as a copy, a rendering that paints nothing returns a bitmap equal to
        // the starting picture, which ANumberBeyondTheEffectsLeavesTheAreaAsItCame relies on.
        Bitmap dst = resultPart ? *resultPart : area;
        outcome = RenderStroke(effect, {in, viewWidth ? viewWidth : area.width()}, dst, env);
        return dst;
    }
    // Holds the outcome of the latest render call only; each call overwrites it.
    RunOutcome outcome;
};

// Each call builds a new 56 x 44 picture, so comparing against a fresh Area() shows whether a
// rendering changed the bitmap it was handed.
Bitmap Area() { return test::Landscape(56, 44); }

class EveryEffect : public testing::TestWithParam<int> {};

TEST_P(EveryEffect, RendersTheAreaAtItsSizeAndLeavesTheSource) {
    const int effect = GetParam();
    const Bitmap area = Area();
    Stroke stroke;
    const Bitmap resultPart = test::Solid(56, 44, {30, 60, 90});
    const Bitmap drawn = stroke.render(effect, area, DefaultParameters(effect), {}, 0, &resultPart);
    // The area was passed by const reference, and this equality confirms that the source came back
    // unchanged.
    EXPECT_EQ(area, Area());
    EXPECT_EQ(drawn.width(), 56);
    EXPECT_EQ(drawn.height(), 44);
    EXPECT_NE(stroke.outcome.end, RunEnd::Failed) << stroke.outcome.error;
    // Frame-only with default parameters can hand the source back unchanged (see
    // FrameOnlyWithoutOptionsPaintsTheSourceBack), so only the other effects must differ from the
    // area.
    if (effect != runs::kFrameOnlyEffect) {
        EXPECT_NE(drawn, area) << "effect " << effect << " painted nothing";
    }
}

// Covers each index from 0 to kEffectCount - 1.
INSTANTIATE_TEST_SUITE_P(Effects, EveryEffect, testing::Range(0, runs::kEffectCount));

// Out-of-range numbers on either side paint nothing: the result is the copy of the area that
// render started from.
TEST(RenderStroke, ANumberBeyondTheEffectsLeavesTheAreaAsItCame) {
    Stroke stroke;
    const Bitmap area = Area();
    EXPECT_EQ(stroke.render(30, area, {}), area);
    EXPECT_EQ(stroke.render(-1, area, {}), area);
}

TEST(RenderStroke, FrameOnlyWithoutOptionsPaintsTheSourceBack) {
    Stroke stroke;
    const Bitmap area = Area();
    EXPECT_EQ(stroke.render(runs::kFrameOnlyEffect, area, DefaultParameters(runs::kFrameOnlyEffect)), area);
    // {true} sets only the first finishing option, which the failure message names as soften
    // edges. With it on, frame-only must change the area.
    EXPECT_NE(stroke.render(runs::kFrameOnlyEffect, area, {}, {true}), area) << "soften edges is applied";
}

// With "Soften edges" ticked, these rows hand the option to their engines
// and add no finish of their own: each gives exactly its engine's picture.
struct NoFinishCase {
    const char* name;
    int effect;
    // A plain function pointer, so only captureless lambdas fit. The fixture passed in supplies
    // the host, generator, caches and resources for the reference run.
    Bitmap (*engine)(const Bitmap& area, const EffectParameters& p, const FinishingOptions& f, test::RunFixture& run);
};

class NoFinishOfItsOwn : public testing::TestWithParam<NoFinishCase> {};

TEST_P(NoFinishOfItsOwn, GivesTheEnginesPictureAlone) {
    const NoFinishCase& c = GetParam();
    const Bitmap area = Area();
    const FinishingOptions soften{true};
    Stroke stroke;
    const Bitmap drawn = stroke.render(c.effect, area, DefaultParameters(c.effect), soften);
    // A fresh fixture with the same host flag, so the engine's generator and caches start as the
    // stroke's did and equal pictures can be expected.
    test::RunFixture reference;
    reference.host.manualBrush = true;
    EXPECT_EQ(drawn, c.engine(area, DefaultParameters(c.effect), soften, reference));
}

INSTANTIATE_TEST_SUITE_P(
    Effects, NoFinishOfItsOwn,
    testing::Values(
        NoFinishCase{"Sobel", 1,
                     [](const Bitmap& a, const EffectParameters& p, const FinishingOptions& f, test::RunFixture& r) {
                         Bitmap d = a;
                         PaintSobelSketch(a, d, p, f, {r.host, r.random, r.caches});
                         return d;
                     }},
        NoFinishCase{"ColourSobel", 2,
                     [](const Bitmap& a, const EffectParameters& p, const FinishingOptions& f, test::RunFixture& r) {
                         Bitmap d = a;
                         PaintColourSobel(a, d, p, f, {r.host, r.random, r.caches});
                         return d;
                     }},
        NoFinishCase{"PenAndInk", 3,
                     [](const Bitmap& a, const EffectParameters& p, const FinishingOptions& f, test::RunFixture& r) {
                         // Pen and ink gets a separate copy as its source, so the engine never
                         // reads from the bitmap it writes.
                         Bitmap s = a, d = a;
                         PaintPenAndInk(s, d, p, r.resources.picture("pen.hatching"), f,
                                        {r.host, r.random, r.caches});
                         return d;
                     }},
        NoFinishCase{"MedianAndBlocks", 6,
                     [](const Bitmap& a, const EffectParameters& p, const FinishingOptions& f, test::RunFixture& r) {
                         // This row's reference is the live preview's rendering of the same
                         // inputs, not a paint call.
                         return PreviewPainting3(r.inputs(a, p, f), r.env).result;
                     }},
        NoFinishCase{"NewPencil", 23,
                     [](const Bitmap& a, const EffectParameters& p, const FinishingOptions&, test::RunFixture& r) {
                         // New pencil ignores the finishing options and paints onto a blank bitmap
                         // of the area's size, with its arguments taken from the parameters.
                         Bitmap d(a.width(), a.height());
                         PaintNewPencilSketch(a, d, NewPencilSketchArguments::FromParameters(p),
                                              {r.host, r.random, r.caches});
                         return d;
                     }},
        NoFinishCase{"HatchedPencil", 24,
                     [](const Bitmap& a, const EffectParameters& p, const FinishingOptions& f, test::RunFixture& r) {
                         Bitmap d = a;
                         DrawHatchedPencilSketch(a, d, p, f, {r.host, r.random, r.caches});
                         return d;
                     }}),
    test::CaseName{});

TEST(RenderStroke, NewPencilSketchMakesItsEffectCurrent) {
    Stroke stroke;
    stroke.render(23, Area(), DefaultParameters(23));
    EXPECT_EQ(stroke.outcome.effectIndex, 23);
}

// A black area turned by 45 degrees: without the padding the turned
// corners would come from the white background of the turn.
TEST(RenderStroke, HalftoneLinesReachTheAreasCornersThroughThePadding) {
    const Bitmap area = test::Solid(60, 40, {0, 0, 0});
    EffectParameters p = DefaultParameters(26);
    // Per the comment above, P2 is the turn's angle, 45 degrees here.
    p.P2 = 45;
    Stroke stroke;
    const Bitmap drawn = stroke.render(26, area, p);
    ASSERT_EQ(drawn.width(), 60);
    ASSERT_EQ(drawn.height(), 40);
    // Samples a 3 x 3 block at each corner. The last corner starts at (57, 37) and so reaches the
    // 60 x 40 area's final pixel, (59, 39).
    for (const auto& [cx, cy] : {std::pair{0, 0}, {57, 0}, {0, 37}, {57, 37}}) {
        int sum = 0;
        for (int y = cy; y < cy + 3; ++y)
            for (int x = cx; x < cx + 3; ++x) sum += GetRgb(drawn, x, y).g;
        // The mean green of the nine pixels must stay below 128. For example, a sum of 1100 gives
        // 122, which passes as dark.
        EXPECT_LT(sum / 9, 128) << "corner " << cx << "," << cy;
    }
}

// The full run paints layers 0 .. P2 + 1 seeded with P1 + P2 + 1; the stroke
// paints layers 0 .. P2 seeded with P1 + P2, so a stroke with P2 one higher
// is the full run's picture.
TEST(RenderStroke, AbstractShapesAreSeededWithP1PlusP2) {
    const Bitmap area = Area();
    EffectParameters p = DefaultParameters(29);
    test::RunFixture full;
    Bitmap run = area;
    ProcessAbstract(full.inputs(area, p), run, full.env);
    // With the default P2 at k, the full run paints layers 0 .. k + 1 from seed P1 + k + 1. The
    // stroke at k + 1 paints the same layers from the same seed.
    ++p.P2;
    Stroke stroke;
    // The engine reseeds the generator itself, so an arbitrary prior seed must not change the
    // picture.
    stroke.random.setSeed(12345);  // the engine seeds the generator itself
    // The view width is given explicitly as the area's width, so that the size base matches the
    // full run.
    EXPECT_EQ(stroke.render(29, area, p, {}, area.width()), run);
    Stroke wider;
    EXPECT_NE(wider.render(29, area, p, {}, 3 * area.width()), run) << "the size base follows the view width";
}

TEST(RenderStroke, ThreeDBrushPaintsThePreviewsStrokes) {
    const Bitmap area = Area();
    Stroke stroke;
    const Bitmap drawn = stroke.render(28, area, DefaultParameters(28));
    test::RunFixture preview;
    preview.host.manualBrush = true;
    // The stroke must equal the preview of effect 28 and differ from its full run.
    EXPECT_EQ(drawn, PreviewPainting10(preview.inputs(area, DefaultParameters(28)), preview.env).result);
    test::RunFixture full;
    full.host.manualBrush = true;
    Bitmap run = area;
    ProcessPainting10(full.inputs(area, DefaultParameters(28)), run, full.env);
    EXPECT_NE(drawn, run);
}

TEST(RenderStroke, MergeWorksOnTheResultsPart) {
    const Bitmap area = Area();
    const Bitmap resultPart = test::Solid(56, 44, {200, 20, 20});
    Stroke stroke;
    const Bitmap drawn = stroke.render(runs::kMergeEffect, area, DefaultParameters(runs::kMergeEffect), {}, 0, &resultPart);
    Stroke fromArea;
    // Without a result part, render starts from the area, so a difference shows that merge takes
    // the result's part in.
    EXPECT_NE(drawn, fromArea.render(runs::kMergeEffect, area, DefaultParameters(runs::kMergeEffect))) << "the result's part is merged in";
}

}  // namespace
}  // namespace mq
