// The previews of the colour effects and the merge: vivify as its full run,
// the vintage photo without its vignette, the colour ink with the finish its
// full run leaves out (the paper printed a third time), the merge of the
// crop into the result picture's square; 18 and 19 render while Busy.
#include <gtest/gtest.h>

#include "imaging/ops/soften_and_texture.h"
#include "imaging/region/merge.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/effect_table.h"
#include "support/gradient_picture.h"
#include "support/run_fixture.h"
#include "support/small_photo.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

// Puts the fixture's host in the panel's preview state, with preview on and no run busy, before
// any render. Each effect is then rendered through its effect-table row.
struct Preview {
    test::RunFixture run;
    Preview() {
        run.host.isBusy = false;
        run.host.preview = true;
    }
    PreviewRendering render(int effect, const Bitmap& crop, EffectParameters params, FinishingOptions finish = {},
                            const Bitmap* square = nullptr) {
        // When no square is passed, a picture built from the crop's width and height is handed to
        // the renderer, so every preview gets a square matching the crop.
        const Bitmap white(crop.width(), crop.height());
        return runs::EffectRowOf(effect).preview.render({run.inputs(crop, params, finish), square ? *square : white},
                                                        run.env);
    }
};

// Runs a driver the way a full run does, on its own fixture whose host keeps its default state.
// The result begins as a copy of the source because the driver works on the previous result in
// place.
Bitmap FullRun(EffectDriver driver, const Bitmap& source, EffectParameters params, FinishingOptions finish) {
    test::RunFixture full;
    Bitmap result = source;
    driver(full.inputs(source, params, finish), result, full.env);
    return result;
}

class ColourPreviewFinish : public testing::TestWithParam<bool> {
protected:
    // The tile is a member so the pointer that finish() puts into the finishing options stays
    // valid for the whole test.
    Bitmap tile = BuildTextureTile(resources::FindPicture("paper.textures"), 6);
    FinishingOptions finish() const { return GetParam() ? FinishingOptions{true, true, 1, &tile} : FinishingOptions{}; }
};

TEST_P(ColourPreviewFinish, OfVivifyIsItsFullRunOnTheCrop) {
    const Bitmap crop = test::SmallPhoto(60, 60);
    Preview preview;
    EXPECT_EQ(preview.render(12, crop, {35, 100, 55, 128, 20}, finish()).result,
              FullRun(ProcessVivify, crop, {35, 100, 55, 128, 20}, finish()));
}

TEST_P(ColourPreviewFinish, OfTheColourInkAddsTheFinishItsFullRunLeavesOut) {
    const Bitmap crop = test::SmallPhoto(60, 60);
    const EffectParameters p{30, 30, 2, 127, 0};
    Preview preview;
    const Bitmap shown = preview.render(18, crop, p, finish()).result;
    Bitmap expected = FullRun(ProcessColourInk, crop, p, finish());
    // Keeps the bare full run before the extra finish is applied to the expected picture.
    const Bitmap run = expected;
    ApplySoftenAndTexture(expected, expected, finish());
    EXPECT_EQ(shown, expected);
    // With the finish on, the added soften and texture pass must change the picture, so the
    // preview differs from the bare run. With it off, the two are equal.
    EXPECT_EQ(shown == run, !GetParam());
}

TEST_P(ColourPreviewFinish, OfTheMergeBlendsTheCropIntoTheResultsSquare) {
    const Bitmap crop = test::SmallPhoto(50, 50), square = test::Gradient(50, 50, 40);
    const EffectParameters p{127, 80, 60, 0, 0};
    Preview preview;
    const Bitmap shown = preview.render(13, crop, p, finish(), &square).result;
    // The expected picture starts as the square, has the crop merged into it with these
    // parameters, and then gets the finish once.
    Bitmap expected = square;
    test::RecordingHost host;
    MergeSourceAndResult(crop, expected, p, host);
    ApplySoftenAndTexture(expected, expected, finish());
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(Finishes, ColourPreviewFinish, testing::Bool(),
                         [](const auto& info) { return info.param ? "soften_and_texture" : "none"; });

TEST(SepiaPreview, ShowsNoVignette) {
    const Bitmap crop = test::Uniform(60, 60, 180);
    Preview preview;
    // On a uniform crop the preview comes back exactly as the crop, while the full run's corner
    // pixel falls below 150 in its second channel from 180.
    EXPECT_EQ(preview.render(19, crop, {0, 0, 50, 255, 127}).result, crop);
    const Bitmap full = FullRun(ProcessSepia, crop, {0, 0, 50, 255, 127}, {});
    EXPECT_LT(full.pixel(0, 0)[1], 150);
}

TEST(ColourPreviews, TheColourInkAndTheVintagePhotoRenderWhileBusy) {
    // The table marks the previews of 18 and 19 as rendering while busy, and those of 12 and 13 as
    // not. The effect number is printed on a failure.
    for (const auto& [effect, busy] : {std::pair{12, false}, std::pair{13, false}, std::pair{18, true}, std::pair{19, true}})
        EXPECT_EQ(runs::EffectRowOf(effect).preview.busy, busy) << effect;
}

}  // namespace
}  // namespace mq
