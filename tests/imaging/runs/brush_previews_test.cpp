// The live preview's renderings of effects 15, 16 and 20 on a crop: the crop
// left as it was, the result at its size, drawn into the panel's preview
// while the engines work, and what each asks of the program.
#include <gtest/gtest.h>

#include "imaging/runs/brush_previews.h"
#include "imaging/brush/brush_fixtures.h"
#include "support/case_name.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

Bitmap Crop() { return test::Landscape(60, 60); }

using Rendering = PreviewRendering (*)(const RunInputs&, RunEnvironment&);

struct PreviewCase {
    const char* name;
    Rendering render;
    EffectParameters params;
    std::optional<int> effectIndex;
};

class BrushPreviewTest : public testing::TestWithParam<PreviewCase> {};

PreviewRendering Render(const PreviewCase& c, const Bitmap& crop, test::RunFixture& run) {
    run.host.isBusy = false;
    run.host.preview = true;
    return c.render(run.inputs(crop, c.params, {true}), run.env);
}

TEST_P(BrushPreviewTest, PaintsACopyOfTheCropAndShowsItInThePreview) {
    const Bitmap crop = Crop();
    // Each fixture seeds the program's generator with 11 when it is made.
    test::RunFixture first;
    const PreviewRendering a = Render(GetParam(), crop, first);
    test::RunFixture second;
    const PreviewRendering b = Render(GetParam(), crop, second);
    EXPECT_EQ(crop, Crop());
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(a.result.width(), 60);
    EXPECT_NE(a.result, crop);
    EXPECT_GT(first.host.previewChanges, 0);
    EXPECT_EQ(a.outcome.effectIndex, GetParam().effectIndex);
    EXPECT_TRUE(a.outcome.sliderMoves.empty());
}

INSTANTIATE_TEST_SUITE_P(Effects, BrushPreviewTest,
                         testing::Values(PreviewCase{"random_strokes", PreviewRandomStrokes, {10, 200, 50, 30, 190}, {}},
                                         PreviewCase{"pencil_strokes", PreviewPencilStrokes, {0, 200, 20, 100, 200}, {}},
                                         PreviewCase{"expressive", PreviewExpressivePainting, {50, 25, 70, 85, 215}, 20}),
                         test::CaseName{});

struct ReadCase {
    const char* name;
    Rendering render;
    std::vector<std::string> pictures;  // the resource pictures read, in order
};

class BrushPreviewReads : public testing::TestWithParam<ReadCase> {};

// Reading the tips' sheet costs a fresh process milliseconds; a rendering
// that draws without it leaves it unread.
TEST_P(BrushPreviewReads, OnlyThePicturesItDrawsWith) {
    test::RunFixture run;
    std::vector<std::string> read;
    const RunResources catalogue = RunResources::Catalogue();
    run.resources.picture = [&](std::string_view name) -> const Bitmap& {
        read.emplace_back(name);
        return catalogue.picture(name);
    };
    Render({"", GetParam().render, {10, 100, 20, 100, 200}, {}}, Crop(), run);
    EXPECT_EQ(read, GetParam().pictures);
}

INSTANTIATE_TEST_SUITE_P(Effects, BrushPreviewReads,
                         testing::Values(ReadCase{"random_strokes", PreviewRandomStrokes, {"brush.tips"}},
                                         ReadCase{"pencil_strokes", PreviewPencilStrokes, {"pencil.tip"}},
                                         ReadCase{"expressive", PreviewExpressivePainting, {"brush.tips"}}),
                         test::CaseName{});

TEST(RandomStrokesPreview, DrawsAFirstSizeAboveTheSecondAsItAndMovesTheSlider) {
    const Bitmap crop = Crop();
    test::RunFixture above;
    const PreviewRendering moved = Render({"", PreviewRandomStrokes, {40, 20, 50, 30, 190}, {}}, crop, above);
    test::RunFixture equal;
    const PreviewRendering plain = Render({"", PreviewRandomStrokes, {20, 20, 50, 30, 190}, {}}, crop, equal);
    EXPECT_EQ(moved.outcome.sliderMoves, (std::vector<SliderMove>{{0, 20}}));
    EXPECT_EQ(moved.result, plain.result);
}

}  // namespace
}  // namespace mq
