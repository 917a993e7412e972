// The pencil and ink drivers against their rows: each result equals its
// engines called on the work pictures the row names, the source stays as it
// was, the panes are re-centred where the row says so and the finish is the
// engine's own or the common one.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/ops/soften_and_texture.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/drivers.h"
#include "imaging/sketch/hatched_pencil_sketch.h"
#include "imaging/sketch/ink_lines.h"
#include "imaging/sketch/new_pencil_sketch.h"
#include "imaging/sketch/paint_colour_sobel.h"
#include "imaging/sketch/paint_pen_and_ink.h"
#include "imaging/sketch/paint_sobel_sketch.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

// The row's engines on (source, finish), in a run context of their own with
// the generator as the driver found it.
using RowEngines = std::function<Bitmap(const Bitmap& s, const FinishingOptions& f, const RunContext& run)>;

// One driver row: the row's parameters, whether the view must record a single "recentre", the
// engines that rebuild the expected picture, and the effect index the outcome must report.
struct RowCase {
    const char* name;
    EffectDriver driver;
    EffectParameters params;
    bool recentres;
    RowEngines engines;
    std::optional<int> effectIndex;
};

// The hatching strip from the resource catalogue, handed to the pen-and-ink engine for the
// expected picture.
const Bitmap& PenStrip() { return resources::FindPicture("pen.hatching"); }

// Each lambda repeats its row's parameters literally, so editing one without the other breaks the
// equality test.
const RowCase kRows[] = {
    {"effect1_sobel_into_the_result", ProcessSobelFilter, {7, 127, 30, 127, 0}, false,
     [](const Bitmap& s, const FinishingOptions& f, const RunContext& run) {
         Bitmap r;
         PaintSobelSketch(s, r, {7, 127, 30, 127, 0}, f, run);
         return r;
     },
     std::nullopt},
    {"effect2_colour_sobel_into_the_result", ProcessColourSobel, {10, 200, 20, 50, 50}, false,
     [](const Bitmap& s, const FinishingOptions& f, const RunContext& run) {
         Bitmap r;
         PaintColourSobel(s, r, {10, 200, 20, 50, 50}, f, run);
         return r;
     },
     std::nullopt},
    {"effect3_pen_and_ink_on_a_copy_then_into_the_result", ProcessPenandInkSketch, {50, 50, 90, 110, 0}, true,
     [](const Bitmap& s, const FinishingOptions& f, const RunContext& run) {
         Bitmap a = s, b;
         PaintPenAndInk(a, b, {50, 50, 90, 110, 0}, PenStrip(), f, run);
         return b;
     },
     std::nullopt},
    {"effect21_ink_lines_on_a_copy_then_the_finish", ProcessPenandInkSketch2, {40, 160, 40, 0, 0}, true,
     [](const Bitmap& s, const FinishingOptions& f, const RunContext& run) {
         Bitmap a = s, r;
         // The ink lines and the despeckle both work in place on the copy, and only then does the
         // common finish write into r.
         ExtractInkLines(a, {40, 160, 40, 0, 0}, MeanColour{}, run);
         DespeckleInk(a, {40, 160, 40, 0, 0}, run);
         ApplySoftenAndTexture(a, r, f);
         return r;
     },
     std::nullopt},
    {"effect23_strokes_on_white_then_the_finish", ProcessNewPencilSketch, {20, 100, 25, 10, 140}, true,
     [](const Bitmap& s, const FinishingOptions& f, const RunContext& run) {
         Bitmap r = s;
         r.fill(255);
         // The engine is given P2 = 101 where the row holds 100, so the driver's result can only
         // match if it paints with P2 one higher.
         PaintNewPencilSketch(s, r, {20, 101, 25, 10, 140}, run);
         // The finish reads from a copy, so its source and destination are separate bitmaps.
         const Bitmap c = r;
         ApplySoftenAndTexture(c, r, f);
         return r;
     },
     23},
    {"effect24_hatched_sketch_on_a_copy", ProcessPencilSketch5, {50, 150, 25, 128, 200}, true,
     [](const Bitmap& s, const FinishingOptions& f, const RunContext& run) {
         Bitmap a = s, b;
         DrawHatchedPencilSketch(a, b, {50, 150, 25, 128, 200}, f, run);
         return b;
     },
     std::nullopt},
};

class SketchRun : public testing::TestWithParam<RowCase> {};

TEST_P(SketchRun, EqualsItsRowWithEveryFinish) {
    const RowCase& row = GetParam();
    // The second pass turns on soften and texture with this tile, checking that each row's finish
    // matches with the options on as well as off.
    const Bitmap tile = BuildTextureTile(resources::FindPicture("paper.textures"), 4);
    for (const FinishingOptions finish : {FinishingOptions{}, FinishingOptions{true, true, 1, &tile}}) {
        test::RunFixture run;
        const Bitmap source = test::PatternPicture(37, 29);
        // A previous result of another size shows the driver replaces it rather than painting onto
        // it.
        Bitmap result = test::PatternPicture(5, 50);  // the previous result
        const RunOutcome outcome = row.driver(run.inputs(source, row.params, finish), result, run.env);

        // Seed 11 is taken as the state the driver found, which RowEngines requires the engines to
        // start from. A fresh host and caches keep the driver run's records apart from the
        // expected picture.
        run.random.setSeed(11);
        test::RecordingHost host;
        host.isBusy = true;
        EngineCaches caches;
        EXPECT_EQ(result, row.engines(source, finish, {host, run.random, caches})) << "soften " << finish.soften;
        EXPECT_EQ(source, test::PatternPicture(37, 29));
        // Only rows marked recentres may ask the view for anything, and then exactly one
        // "recentre".
        EXPECT_EQ(run.view.calls, row.recentres ? std::vector<std::string>{"recentre"} : std::vector<std::string>{});
        EXPECT_EQ(outcome.end, RunEnd::Completed);
        EXPECT_EQ(outcome.effectIndex, row.effectIndex);
        EXPECT_TRUE(outcome.sliderMoves.empty());
        EXPECT_FALSE(outcome.showPanelWhenIdle);
    }
}

TEST_P(SketchRun, StoppedEndsAsStoppedWithAWholeResultOfTheSourceSize) {
    const RowCase& row = GetParam();
    test::RunFixture run;
    run.host.stop = true;  // the cancel command's flag, up before the engines test it
    const Bitmap source = test::PatternPicture(64, 45);
    Bitmap result;
    // The result starts empty, yet a stopped run must still leave it at the source's 64 x 45.
    const RunOutcome outcome = row.driver(run.inputs(source, row.params), result, run.env);
    EXPECT_EQ(outcome.end, RunEnd::Stopped);
    EXPECT_TRUE(outcome.runsLastStep());
    EXPECT_EQ(result.width(), 64);
    EXPECT_EQ(result.height(), 45);
}

INSTANTIATE_TEST_SUITE_P(Rows, SketchRun, testing::ValuesIn(kRows), test::CaseName{});

}  // namespace
}  // namespace mq
