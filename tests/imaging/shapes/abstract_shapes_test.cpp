// The abstract shapes: shapes a layer, the size base, a single layer, the
// brightness shift, a fixed seed and a stop that still finishes the picture.
#include "imaging/shapes/abstract_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/brush/brush_fixtures.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"

namespace mq {
namespace {

struct LayerCase {
    const char* name;
    int width, height, shapes;
};

class AbstractShapesPerLayerTest : public testing::TestWithParam<LayerCase> {};

TEST_P(AbstractShapesPerLayerTest, FollowThePictureUpTo101) {
    EXPECT_EQ(AbstractShapesPerLayer(GetParam().width, GetParam().height), GetParam().shapes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AbstractShapesPerLayerTest,
                         testing::Values(LayerCase{"narrowerThan40", 39, 900, 1}, LayerCase{"one40Square", 40, 79, 2},
                                         LayerCase{"justBelowTheCap", 399, 400, 91},
                                         LayerCase{"square400", 400, 400, 101}, LayerCase{"large", 3000, 2000, 101}),
                         test::CaseName{});

TEST(AbstractSizeBase, IsTheViewWidthScaledBySizeLevelOver314) {
    EXPECT_DOUBLE_EQ(AbstractSizeBase(0, 314), 1.0);
    EXPECT_DOUBLE_EQ(AbstractSizeBase(156, 628), 314.0);
    EXPECT_NEAR(AbstractSizeBase(150, 3000), 1442.675, 0.001);
}

Bitmap Paint(const AbstractShapesArguments& args, test::RecordingHost& host, std::uint32_t seed = 0,
             const Bitmap& source = test::Landscape(80, 60)) {
    Bitmap dst;
    PaintAbstractShapes(source, dst, args, MeanColour{}, test::TestRun(host, seed));
    return dst;
}

// One layer, whose progress divides by at least 1.
TEST(AbstractShapes, PaintOneLayerWhenTheLastPassIsZero) {
    test::RecordingHost host;
    Paint({150, 0, 80, 50, 127, 0}, host);
    const auto firstPass = std::count_if(host.progress.begin(), host.progress.end(),
                                         [](const test::ProgressCall& p) { return p.pass == 1 && p.passes == 3; });
    EXPECT_EQ(firstPass, 2);  // the opening report and the one layer's
    EXPECT_EQ(host.progress[1], (test::ProgressCall{0, 1, 1, 3}));
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{101, 100, 3, 3}));
}

// The generator is seeded from the size level and the last pass.
TEST(AbstractShapes, RepeatWhateverTheGeneratorHeld) {
    test::RecordingHost host;
    const Bitmap a = Paint({150, 4, 80, 55, 127, 127}, host, 1), b = Paint({150, 4, 80, 55, 127, 127}, host, 99);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Paint({150, 5, 80, 55, 127, 127}, host, 1));
}

// With local contrast and saturation neutral, P4 shifts every channel of
// the average by P4 - 127.
TEST(AbstractShapes, ShiftTheAverageByTheBrightness) {
    test::RecordingHost host;
    const Bitmap neutral = Paint({60, 3, 80, 50, 127, 1}, host), lighter = Paint({60, 3, 80, 50, 147, 1}, host);
    for (int y = 0; y < neutral.height(); ++y)
        for (int i = 0; i < 3 * neutral.width(); ++i)
            ASSERT_EQ(lighter.row(y)[i], std::min(neutral.row(y)[i] + 20, 255)) << i / 3 << "," << y;
}

// A stop after the first layer still averages it and finishes the picture.
TEST(AbstractShapes, FinishThePictureAfterAStop) {
    test::RecordingHost host;
    host.stopAtPump = 1;
    const Bitmap stopped = Paint({150, 6, 80, 50, 127, 0}, host);
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{101, 100, 3, 3}));
    int layers = 0;
    for (const test::ProgressCall& p : host.progress) layers += p.pass == 1 && p.steps == 6;
    EXPECT_EQ(layers, 1);
    EXPECT_NE(stopped, Bitmap(80, 60));
}

}  // namespace
}  // namespace mq
