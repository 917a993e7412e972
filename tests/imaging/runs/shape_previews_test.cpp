// The live preview's renderings of the shape painters: the crop's size,
// what each asks of the program, and the abstract shapes' one layer less.
#include "imaging/runs/shape_previews.h"

#include <gtest/gtest.h>

#include "imaging/brush/brush_fixtures.h"
#include "imaging/runs/drivers.h"
#include "support/case_name.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

using Rendering = PreviewRendering (*)(const RunInputs&, RunEnvironment&);

struct PreviewCase {
    const char* name;
    Rendering render;
    EffectParameters params;
    std::optional<int> effectIndex;
};

class ShapePreviewTest : public testing::TestWithParam<PreviewCase> {};

TEST_P(ShapePreviewTest, RendersTheCropAndLeavesIt) {
    const PreviewCase& c = GetParam();
    const Bitmap crop = test::Landscape(40, 40);
    test::RunFixture run;
    run.host.isBusy = false;
    run.host.preview = true;
    const PreviewRendering rendering = c.render(run.inputs(crop, c.params), run.env);
    EXPECT_EQ(crop, test::Landscape(40, 40));
    EXPECT_EQ(rendering.result.width(), 40);
    EXPECT_EQ(rendering.result.height(), 40);
    EXPECT_NE(rendering.result, crop);
    EXPECT_EQ(rendering.outcome.effectIndex, c.effectIndex);
    EXPECT_GT(run.host.previewChanges, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, ShapePreviewTest,
    testing::Values(PreviewCase{"squares", PreviewColouredSquares, {65, 100, 55, 15, 180}, std::nullopt},
                    PreviewCase{"discs", PreviewColouredCircles, {65, 100, 55, 15, 180}, std::nullopt},
                    PreviewCase{"polygons", PreviewRandomPolygons, {100, 0, 30, 25, 130}, 22},
                    PreviewCase{"triangles", PreviewShadedTriangles, {130, 0, 10, 15, 180}, 25},
                    PreviewCase{"blobs", PreviewPainting9, {1, 170, 90, 127, 10}, 27}),
    test::CaseName{});

// The preview paints P2 + 1 layers where a full run paints P2 + 2, from a
// seed one lower: a preview at P2 is a full run at P2 - 1.
TEST(AbstractPreview, IsTheFullRunOfOneLayerLess) {
    const Bitmap crop = test::Landscape(40, 40);
    test::RunFixture preview, full;
    const RunInputs in = preview.inputs(crop, {150, 5, 55, 127, 127});
    const Bitmap noResult;
    const PreviewRendering rendering = PreviewAbstract({in, noResult, 40}, preview.env);
    Bitmap result;
    ProcessAbstract(full.inputs(crop, {150, 4, 55, 127, 127}), result, full.env);
    EXPECT_EQ(rendering.result, result);
    EXPECT_EQ(rendering.outcome.end, RunEnd::Completed);
}

}  // namespace
}  // namespace mq
