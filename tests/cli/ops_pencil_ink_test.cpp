// mq-render runs the pencil, ink and halftone engines with each effect's
// defaults unless --params says otherwise, and refuses parameters beyond the
// sliders' ranges.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "cli/command_line.h"
#include "cli/op_registry.h"
#include "imaging/headless_host.h"
#include "imaging/ops/colour.h"
#include "imaging/resources/catalogue.h"
#include "imaging/sketch/halftone_lines.h"
#include "imaging/sketch/hatched_pencil_sketch.h"
#include "imaging/sketch/ink_lines.h"
#include "imaging/sketch/new_pencil_sketch.h"
#include "imaging/sketch/pencil_texture_shading.h"
#include "support/case_name.h"
#include "support/op_runs.h"
#include "support/test_run.h"

namespace mq::cli {
namespace {

// Builds a fresh 48x36 picture on each call, so the op and the engine start from equal pixels. Red
// grows with x (x*5), blue with y (y*7), and green alternates 200 and 40 in a checkerboard by the
// parity of x+y. At (3,4), x+y is 7, odd, so the pixel is (15, 40, 28).
Bitmap Scene() {
    Bitmap bmp(48, 36);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 48; ++x)
            SetRgb(bmp, x, y,
                   {static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>((x + y) % 2 ? 40 : 200),
                    static_cast<std::uint8_t>(y * 7)});
    return bmp;
}

// Runs the op registered as name on a new scene, with 5 as the last argument. std::nullopt leaves
// the choice of parameters to the op, which the defaults test relies on.
Bitmap RunOp(const std::string& name, std::optional<std::array<int, 5>> params, FinishOptions finish = {}) {
    return test::RunRegisteredOp(name, Scene(), {}, params, finish, 5);
}

// ExtractInkLines takes the mean colour of its input, so it is measured on a scene equal to the
// one the engine draws on.
MeanColour SceneMean() {
    MeanColour mean;
    ComputeMeanColour(Scene(), mean);
    return mean;
}

// Pairs a registered op's name with the parameters it should use when none are given and a direct
// call of its engine, so each case compares the op's output with the engine's.
struct EngineCase {
    const char* name;
    EffectParameters defaults;
    std::function<Bitmap(const EffectParameters&)> engine;  // run as the program would, from seed 5
};

const EngineCase kEngines[] = {
    {"ExtractInkLines",
     {40, 160, 40, 0, 0},
     [](const EffectParameters& p) {
         Bitmap bmp = Scene();
         HeadlessHost host;
         ExtractInkLines(bmp, p, SceneMean(), test::TestRun(host));
         return bmp;
     }},
    {"DespeckleInk",
     {40, 160, 40, 0, 0},
     [](const EffectParameters& p) {
         Bitmap bmp = Scene();
         HeadlessHost host;
         DespeckleInk(bmp, p, test::TestRun(host));
         return bmp;
     }},
    {"ShadeWithPencilTextures",
     {50, 150, 25, 128, 200},
     [](const EffectParameters& p) {
         Bitmap dst(48, 36);
         HeadlessHost host;
         ShadeWithPencilTextures(Scene(), dst, p, test::TestRun(host));
         return dst;
     }},
    {"DrawHatchedPencilSketch",
     {50, 150, 25, 128, 200},
     [](const EffectParameters& p) {
         // Unlike the 48x36 targets above, this engine is handed an empty bitmap, empty finishing
         // options and an explicit seed of 5.
         Bitmap dst;
         HeadlessHost host;
         DrawHatchedPencilSketch(Scene(), dst, p, {}, test::TestRun(host, 5));
         return dst;
     }},
    {"PaintHalfToneLines",
     {12, 45, 100, 0, 0},
     [](const EffectParameters& p) {
         Bitmap dst(48, 36);
         HeadlessHost host;
         PaintHalfToneLines(Scene(), dst, p, test::TestRun(host));
         return dst;
     }},
    {"PaintNewPencilSketch",
     {20, 100, 25, 10, 140},
     [](const EffectParameters& p) {
         Bitmap dst;
         HeadlessHost host;
         // The op must match this engine given the second value plus one: the default 100 arrives
         // as 101, and the test's 90 as 91.
         PaintNewPencilSketch(Scene(), dst, {p.P1, p.P2 + 1, p.P3, p.P4, p.P5}, test::TestRun(host));
         return dst;
     }},
};

class PencilInkOps : public testing::TestWithParam<EngineCase> {};

TEST_P(PencilInkOps, RunTheEngineWithTheEffectsDefaults) {
    EXPECT_EQ(RunOp(GetParam().name, std::nullopt), GetParam().engine(GetParam().defaults));
}

TEST_P(PencilInkOps, RunTheEngineWithTheParametersGiven) {
    const std::array<int, 5> given{3, 90, 70, 20, 30};
    EXPECT_EQ(RunOp(GetParam().name, given), GetParam().engine({3, 90, 70, 20, 30}));
}

TEST_P(PencilInkOps, RefuseParametersBeyondTheSliders) {
    // Each array breaks one bound: 256 in the first or fifth slot, 101 in the third, -1 in the
    // fourth. The second slot is checked below, because the halftone takes angles up to 360.
    for (const std::array<int, 5> bad :
         {std::array<int, 5>{256, 0, 0, 0, 0}, {0, 0, 101, 0, 0}, {0, 0, 0, -1, 0}, {0, 0, 0, 0, 256}})
        EXPECT_THROW(RunOp(GetParam().name, bad), UsageError);
}

INSTANTIATE_TEST_SUITE_P(Cli, PencilInkOps, testing::ValuesIn(kEngines), test::CaseName());

TEST(PencilInkOps, OnlyTheHalftoneAngleGoesBeyond255) {
    // 360 passes in the halftone's second slot and 361 is refused, while the hatched sketch
    // already refuses 256 in that slot.
    EXPECT_NO_THROW(RunOp("PaintHalfToneLines", std::array<int, 5>{12, 360, 100, 0, 0}));
    EXPECT_THROW(RunOp("PaintHalfToneLines", std::array<int, 5>{12, 361, 100, 0, 0}), UsageError);
    EXPECT_THROW(RunOp("DrawHatchedPencilSketch", std::array<int, 5>{50, 256, 25, 128, 200}), UsageError);
}

TEST(PencilInkOps, TheHatchedSketchTakesTheFinishingOptions) {
    const FinishOptions finish{.soften = true, .texture = true, .textureIndex = 4, .strength = 2};
    // The options hold this tile's address, so it must outlive the call. --texture 4 becomes tile
    // 4, and --strength 2 becomes strengthIndex 2.
    const Bitmap tile = BuildTextureTile(resources::FindPicture("paper.textures"), 4);
    Bitmap expected;
    HeadlessHost host;
    DrawHatchedPencilSketch(Scene(), expected, {50, 150, 25, 128, 200},
                            {.soften = true, .texture = true, .strengthIndex = 2, .tile = &tile}, test::TestRun(host, 5));
    EXPECT_EQ(RunOp("DrawHatchedPencilSketch", std::nullopt, finish), expected);
}

}  // namespace
}  // namespace mq::cli
