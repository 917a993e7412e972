// The full runs of "Vivify photo" (12), "Cartoon 2" (18) and "Vintage photo"
// (19) on a picture made in code: the engine on a copy of the source, the
// finish where the effect has one, the panes re-centred, the source left
// as it was.
#include <gtest/gtest.h>

#include <string>

#include "imaging/ops/soften_and_texture.h"
#include "imaging/region/colour_ink.h"
#include "imaging/region/sepia.h"
#include "imaging/region/vignette.h"
#include "imaging/region/vivify_image.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/drivers.h"
#include "support/gradient_picture.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

struct ColourRun {
    const char* name;
    EffectDriver driver;
    EffectParameters params;
    bool finished;      // the run applies the soften-and-texture finish
    bool showsPanel;    // the settings panel comes back when idle
};

class ColourEffectRun : public testing::TestWithParam<ColourRun> {};

// What the effect's engine draws from a copy of `source`, as a fresh run
// of the same generator would.
Bitmap EngineDrawing(const ColourRun& c, const Bitmap& source, const FinishingOptions& finish) {
    test::RunFixture engine;
    Bitmap work = source, drawing;
    const std::string name = c.name;
    if (name == "vivify") VivifyImage(work, drawing, c.params, MeanColour{}, engine.env.run);
    if (name == "colour_ink") PaintColourInk(work, drawing, c.params, MeanColour{}, finish, engine.env.run);
    if (name == "sepia")
        PaintSepia(work, drawing, c.params, resources::FindPicture("paper.aged"), engine.env.run);
    return drawing;
}

TEST_P(ColourEffectRun, DrawsTheEngineOnACopyAndFinishesAsTheEffectDoes) {
    const ColourRun& c = GetParam();
    const Bitmap tile = BuildTextureTile(resources::FindPicture("paper.textures"), 1);
    const FinishingOptions finish{true, true, 2, &tile};
    const Bitmap source = test::Gradient(37, 23, 5);
    test::RunFixture run;
    Bitmap result = test::Gradient(50, 9, 1);  // the previous result
    const RunOutcome outcome = c.driver(run.inputs(source, c.params, finish), result, run.env);

    Bitmap expected = EngineDrawing(c, source, finish);
    if (c.finished) ApplySoftenAndTexture(expected, expected, finish);
    EXPECT_EQ(result, expected);
    EXPECT_EQ(source, test::Gradient(37, 23, 5));
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_EQ(outcome.showPanelWhenIdle, c.showsPanel);
    EXPECT_EQ(run.view.calls, std::vector<std::string>{"recentre"});
    EXPECT_TRUE(run.host.isBusy) << "Busy stays the driver's until the last step";
}

INSTANTIATE_TEST_SUITE_P(Effects, ColourEffectRun,
                         testing::Values(ColourRun{"vivify", ProcessVivify, {35, 100, 55, 128, 20}, true, false},
                                         ColourRun{"colour_ink", ProcessColourInk, {30, 30, 10, 127, 0}, false, true},
                                         ColourRun{"sepia", ProcessSepia, {255, 127, 50, 220, 140}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColourInkRun, SoftenEdgesDoesNotChangeTheFullRun) {
    const Bitmap source = test::Gradient(20, 16, 3);
    Bitmap softened, plain;
    test::RunFixture a, b;
    ProcessColourInk(a.inputs(source, {30, 30, 2, 127, 0}, {true}), softened, a.env);
    ProcessColourInk(b.inputs(source, {30, 30, 2, 127, 0}, {false}), plain, b.env);
    EXPECT_EQ(softened, plain);
}

TEST(SepiaRun, IsVignettedInAFullRun) {
    const Bitmap source = test::Gradient(40, 30, 0);
    test::RunFixture run;
    Bitmap result;
    ProcessSepia(run.inputs(source, {0, 0, 0, 255, 127}), result, run.env);
    Bitmap smoothed = source;
    AddVignette(smoothed);
    SmoothSepiaPass(smoothed, 255);
    EXPECT_EQ(result, smoothed);
}

}  // namespace
}  // namespace mq
