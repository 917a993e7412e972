// mq-render runs the pencil and ink engines on picture files: with their
// effects' default parameters unless --params are given, from the seed
// given, with the finishing options given, and refuses values beyond the
// sliders' ranges.
#include <functional>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/random.h"
#include "imaging/resources/catalogue.h"
#include "imaging/sketch/draw_edge_strokes.h"
#include "imaging/sketch/flatten_colours_with_ink.h"
#include "imaging/sketch/paint_colour_sobel.h"
#include "imaging/sketch/paint_pen_and_ink.h"
#include "imaging/sketch/paint_pencil_sketch.h"
#include "imaging/sketch/paint_sobel_sketch.h"
#include "support/codec_fixtures.h"
#include "support/recording_host.h"
#include "support/render_files.h"
#include "support/test_run.h"

namespace mq::cli {
namespace {

using Direct = std::function<Bitmap(Bitmap src, const EffectParameters&, const FinishingOptions&)>;

// Calls an engine with the signature (source, output, parameters, finish, run). It uses a
// RecordingHost that lives only for the call and the shared program generator, and returns the
// picture the engine wrote.
template <auto Engine>
Bitmap Straight(Bitmap src, const EffectParameters& p, const FinishingOptions& f) {
    test::RecordingHost host;
    Bitmap dst;
    Engine(src, dst, p, f, test::TestRun(host, test::ProgramGenerator()));
    return dst;
}

// The pencil engine also needs its grain picture from the resource catalogue.
Bitmap PencilSketch(Bitmap src, const EffectParameters& p, const FinishingOptions& f) {
    test::RecordingHost host;
    Bitmap dst;
    PaintPencilSketch(src, dst, p, resources::FindPicture("pencil.grain"), f, test::TestRun(host, test::ProgramGenerator()));
    return dst;
}

// The pen and ink engine also needs the hatching picture from the catalogue.
Bitmap PenAndInk(Bitmap src, const EffectParameters& p, const FinishingOptions& f) {
    test::RecordingHost host;
    Bitmap dst;
    PaintPenAndInk(src, dst, p, resources::FindPicture("pen.hatching"), f, test::TestRun(host, test::ProgramGenerator()));
    return dst;
}

// The flattening engine takes the source's mean colour, so it is computed from the source before
// the call.
Bitmap Flatten(Bitmap src, const EffectParameters& p, const FinishingOptions& f) {
    test::RecordingHost host;
    MeanColour mean;
    ComputeMeanColour(src, mean);
    Bitmap dst;
    FlattenColoursWithInk(src, dst, p, mean, f, test::TestRun(host, test::ProgramGenerator()));
    return dst;
}

// One engine: its row name, its slider defaults and the direct call whose picture the render must
// equal.
struct OpCase {
    const char* op;
    EffectParameters defaults;  // the effect's, as its sliders start
    Direct direct;
};

class PencilAndInkOp : public ::testing::TestWithParam<OpCase> {
protected:
    // Renders through mq-render's command line at 40 x 30, the size of the source.
    Bitmap render(std::vector<std::string> argv) { return files_.render(std::move(argv), "40x30"); }

    Bitmap direct(const EffectParameters& params, const FinishingOptions& finish = {}) {
        // Reseeds the shared generator to 42 before the direct run, so it starts from the same
        // seed that --seed 42 gives the render.
        test::ProgramGenerator().setSeed(42);
        return GetParam().direct(source_, params, finish);
    }

    // Declared before files_, so it is initialised first, as the member order requires, and files_
    // is built from a finished picture.
    const Bitmap source_ = test::PatternPicture(40, 30);
    test::RenderFiles files_{source_};
};

TEST_P(PencilAndInkOp, DrawsWithTheEffectsDefaults) {
    EXPECT_EQ(render({GetParam().op, "--seed", "42"}), direct(GetParam().defaults));
}

TEST_P(PencilAndInkOp, DrawsWithTheParametersGiven) {
    EXPECT_EQ(render({GetParam().op, "--seed", "42", "--params", "40,90,60,150,200"}),
              direct({40, 90, 60, 150, 200}));
}

TEST_P(PencilAndInkOp, AppliesTheFinishingOptionsGiven) {
    // Texture 6 and strength 2 on the command line must match a direct run with tile 6 and
    // strength index 2. The tile lives until direct returns.
    const Bitmap tile = BuildTextureTile(resources::FindPicture("paper.textures"), 6);
    EXPECT_EQ(render({GetParam().op, "--seed", "42", "--soften", "--texture", "6", "--strength", "2"}),
              direct(GetParam().defaults,
                     {.soften = true, .texture = true, .strengthIndex = 2, .tile = &tile}));
}

TEST_P(PencilAndInkOp, RefusesParametersBeyondTheSliders) {
    // Each string puts exactly one value outside its slider: P1 -1, P2 256, P3 101, P4 256, P5
    // 300.
    for (const char* params : {"-1,0,0,0,0", "0,256,0,0,0", "0,0,101,0,0", "0,0,0,256,0", "0,0,0,0,300"})
        EXPECT_THROW(files_.run({GetParam().op, "--params", params}), UsageError) << params;
}

// The defaults are each effect's starting slider values, which a render without --params must use.
INSTANTIATE_TEST_SUITE_P(Ops, PencilAndInkOp,
                         ::testing::Values(
                             OpCase{"PaintSobelSketch", {7, 127, 30, 127, 0}, Straight<PaintSobelSketch>},
                             OpCase{"PaintColourSobel", {10, 200, 20, 50, 50}, Straight<PaintColourSobel>},
                             OpCase{"PaintPencilSketch", {25, 100, 80, 160, 25}, PencilSketch},
                             OpCase{"PaintPenAndInk", {50, 50, 90, 110, 0}, PenAndInk},
                             OpCase{"FlattenColoursWithInk", {30, 30, 10, 127, 0}, Flatten}),
                         [](const auto& info) { return std::string(info.param.op); });

class EdgeStrokesOp : public ::testing::Test {
protected:
    const Bitmap source_ = test::PatternPicture(40, 30);
    test::RenderFiles files_{source_};
};

// DrawEdgeStrokes takes --args (threshold, intensity, length) rather than --params, and here gets
// them together with --soften.
TEST_F(EdgeStrokesOp, DrawsWithTheArgumentsGiven) {
    test::RecordingHost host;
    Bitmap expected;
    DrawEdgeStrokes(source_, expected, 15, 190, 25, {.soften = true}, test::TestRun(host, test::ProgramGenerator()));
    EXPECT_EQ(files_.render({"DrawEdgeStrokes", "--args", "15,190,25", "--soften"}, "40x30"), expected);
}

TEST_F(EdgeStrokesOp, RefusesArgumentsBeyondTheirRange) {
    // The first three strings each put one argument outside 0..255; "4,180" gives too few
    // arguments.
    for (const char* args : {"-1,180,20", "4,256,20", "4,180,300", "4,180"})
        EXPECT_THROW(files_.run({"DrawEdgeStrokes", "--args", args}), UsageError) << args;
}

}  // namespace
}  // namespace mq::cli
