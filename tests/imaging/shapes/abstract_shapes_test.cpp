// The abstract shapes: shapes a layer, the size base, a single layer, the
// brightness shift, a fixed seed, a stop that still finishes the picture,
// and the layers as painting every shape over the last one gives them.
#include "imaging/shapes/abstract_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "imaging/brush/brush_fixtures.h"
#include "imaging/canvas24.h"
#include "imaging/filter_fixtures.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/neighbourhood.h"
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
    // The expected counts are one more than the number of whole 40 x 40 squares in the picture,
    // capped at 101. Example: 399 x 400 holds 9 x 10 = 90 and gives 91, 39 x 900 holds none and
    // gives 1, and 3000 x 2000 hits the cap.
    EXPECT_EQ(AbstractShapesPerLayer(GetParam().width, GetParam().height), GetParam().shapes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AbstractShapesPerLayerTest,
                         testing::Values(LayerCase{"narrowerThan40", 39, 900, 1}, LayerCase{"one40Square", 40, 79, 2},
                                         LayerCase{"justBelowTheCap", 399, 400, 91},
                                         LayerCase{"square400", 400, 400, 101}, LayerCase{"large", 3000, 2000, 101}),
                         test::CaseName{});

TEST(AbstractSizeBase, IsTheViewWidthScaledBySizeLevelOver314) {
    // The expected values fit viewWidth * (sizeLevel + 1) / 314: 314 * 1 / 314 = 1, 628 * 157 /
    // 314 = 314, and 3000 * 151 / 314 = 1442.675.
    EXPECT_DOUBLE_EQ(AbstractSizeBase(0, 314), 1.0);
    EXPECT_DOUBLE_EQ(AbstractSizeBase(156, 628), 314.0);
    EXPECT_NEAR(AbstractSizeBase(150, 3000), 1442.675, 0.001);
}

// Paints into a fresh bitmap with a default MeanColour; seed only sets the generator the run is
// handed.
Bitmap Paint(const AbstractShapesArguments& args, test::RecordingHost& host, std::uint32_t seed = 0,
             const Bitmap& source = test::Landscape(80, 60)) {
    Bitmap dst;
    PaintAbstractShapes(source, dst, args, MeanColour{}, test::TestRun(host, seed));
    return dst;
}

// One layer, whose progress divides by at least 1.
TEST(AbstractShapes, PaintOneLayerWhenTheLastPassIsZero) {
    test::RecordingHost host;
    // The last pass, the second argument, is 0, so one layer is painted and its report divides by
    // max(0, 1) = 1 rather than by 0, giving {0, 1, 1, 3}.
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
    // Seeds 1 and 99 give the same picture because the generator is reseeded from sizeLevel +
    // lastPass (150 + 4 = 154), as PaintedInOrder does. Raising the last pass to 5 changes both
    // that seed and the layer count.
    const Bitmap a = Paint({150, 4, 80, 55, 127, 127}, host, 1), b = Paint({150, 4, 80, 55, 127, 127}, host, 99);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Paint({150, 5, 80, 55, 127, 127}, host, 1));
}

// With local contrast and saturation neutral, P4 shifts every channel of
// the average by P4 - 127.
TEST(AbstractShapes, ShiftTheAverageByTheBrightness) {
    test::RecordingHost host;
    // In PaintedInOrder, local contrast 1 halves to 0 and saturation 50 gives (50 - 50) * 2 = 0.
    // Brightness 147 then adds 147 - 127 = 20 to every byte, clipped at 255.
    const Bitmap neutral = Paint({60, 3, 80, 50, 127, 1}, host), lighter = Paint({60, 3, 80, 50, 147, 1}, host);
    for (int y = 0; y < neutral.height(); ++y)
        for (int i = 0; i < 3 * neutral.width(); ++i)
            ASSERT_EQ(lighter.row(y)[i], std::min(neutral.row(y)[i] + 20, 255)) << i / 3 << "," << y;
}

// A stop after the first layer still averages it and finishes the picture.
TEST(AbstractShapes, FinishThePictureAfterAStop) {
    test::RecordingHost host;
    host.stopAtPump = 1;
    // The first pump falls on the first layer's first shape, but the stop is checked only once a
    // layer is done. So exactly one layer report is made (steps 6, for last pass 6), and the
    // picture still ends at 101 of 100 and differs from a freshly made bitmap.
    const Bitmap stopped = Paint({150, 6, 80, 50, 127, 0}, host);
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{101, 100, 3, 3}));
    int layers = 0;
    for (const test::ProgressCall& p : host.progress) layers += p.pass == 1 && p.steps == 6;
    EXPECT_EQ(layers, 1);
    EXPECT_NE(stopped, Bitmap(80, 60));
}

// The engine painted plainly: each layer a white picture with every shape
// painted over the ones before it, the layers' channels summed, the average
// shifted and finished, with the engine's progress and pumps.
Bitmap PaintedInOrder(const Bitmap& src, const AbstractShapesArguments& args, const MeanColour& mean,
                      test::RecordingHost& host) {
    // The seed depends only on the arguments, not on the run's generator, which is why the
    // engine's result ignores the seed a test passes.
    RandomGenerator random(static_cast<std::uint32_t>(args.sizeLevel + args.lastPass));
    // Truncated to whole pixels: size level 150 on a 3000-wide view gives 1442.
    const int sizeBase = static_cast<int>(AbstractSizeBase(args.sizeLevel, args.sourceViewWidth));
    const int w = src.width(), h = src.height();
    Bitmap dst(w, h);
    host.showProgress(0, 100, 1, 3);
    // An empty picture gets only the opening and closing reports, and no layer is painted.
    if (dst.empty()) {
        host.showProgress(101, 100, 3, 3);
        return dst;
    }
    std::vector<int> sums(static_cast<std::size_t>(w) * h * 3, 0);
    int layers = 0;
    for (int pass = 0; pass <= args.lastPass; ++pass) {
        Bitmap layer(w, h);
        Canvas24 canvas(layer);
        const int shapes = AbstractShapesPerLayer(w, h);
        for (int j = 0; j < shapes; ++j) {
            // Shapes shrink by 4 with each pass. With last pass 15, pass 0 draws d from 60 +
            // sizeBase, and the last pass draws from sizeBase alone.
            const int d = random.next(4 * (args.lastPass - pass) + sizeBase);
            const int x = random.next(w), y = random.next(h);
            // The box reaches d / 2 either way from (x, y), so an odd d loses a pixel. The colour
            // is the source's at the centre.
            const Rect box{x - d / 2, y - d / 2, x + d / 2, y + d / 2};
            const Rgb colour = GetRgb(src, x, y);
            // Every fourth shape, starting with the first, is a filled square; the others are
            // ellipses whose pen and fill share the colour.
            if (j % 4 == 0) {
                canvas.fillRect(box, colour);
            } else {
                canvas.setPenColour(colour);
                canvas.ellipse(box, colour);
            }
            // Pumps come at shapes 0, 50 and 100, so a 101-shape layer pumps three times besides
            // the pump after it.
            if (j % 50 == 0) host.pump();
        }
        for (int y = 0; y < h; ++y)
            for (int i = 0; i < 3 * w; ++i) sums[(static_cast<std::size_t>(y) * w) * 3 + i] += layer.row(y)[i];
        ++layers;
        // The stop is checked only after the layer is summed, pumped and reported, so a stop
        // inside a layer still lets that layer count.
        host.pump();
        host.showProgress(pass, std::max(args.lastPass, 1), 1, 3);
        if (host.stopRequested()) break;
    }
    // This is an integer average over the layers actually painted, shifted by brightness - 127 and
    // clamped to 0..255. Example: sums of 500 over 2 layers at brightness 147 give 250 + 20 = 270,
    // written as 255.
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < 3 * w; ++i)
            dst.row(y)[i] = static_cast<std::uint8_t>(std::clamp(
                sums[(static_cast<std::size_t>(y) * w) * 3 + i] / layers + args.brightness - 127, 0, 255));
    // Pass 2 reports each column against max(w - 1, 1), so a one-column picture divides by 1.
    for (int x = 0; x < w; ++x) host.showProgress(x, std::max(w - 1, 1), 2, 3);
    host.showProgress(33, 100, 3, 3);
    // In pass 3, the reports at 33 and 67 bracket the contrast step (half the slider) and the
    // saturation step ((saturation - 50) * 2), before the closing 101 of 100.
    EnhanceLocalContrast(dst, args.localContrast / 2, mean, host);
    host.showProgress(67, 100, 3, 3);
    ChangeSaturation(dst, (args.saturation - 50) * 2, host);
    host.showProgress(101, 100, 3, 3);
    return dst;
}

struct InOrderCase {
    const char* name;
    int width, height;
    AbstractShapesArguments args;
    int stopAtPump = 0;
};

class AbstractShapesInOrderTest : public testing::TestWithParam<InOrderCase> {};

TEST_P(AbstractShapesInOrderTest, PaintWhatEachShapeOverTheLastGives) {
    const InOrderCase& c = GetParam();
    const Bitmap src = test::RandomPicture(c.width, c.height, 7);
    const MeanColour mean{90, 120, 150};
    test::RecordingHost host, plainHost;
    // Both hosts stop at the same pump, while the engine gets seed 5 and the reference reseeds
    // from the arguments. Picture, progress and pumps must all match exactly.
    host.stopAtPump = plainHost.stopAtPump = c.stopAtPump;
    Bitmap dst;
    PaintAbstractShapes(src, dst, c.args, mean, test::TestRun(host, 5));
    EXPECT_EQ(dst, PaintedInOrder(src, c.args, mean, plainHost));
    EXPECT_EQ(host.progress, plainHost.progress);
    EXPECT_EQ(host.pumps, plainHost.pumps);
}

// The cases cover a single pixel, a single row and column, size levels from 0 to 150, view widths
// from 1 to 3000, and a stop at the fifth pump.
INSTANTIATE_TEST_SUITE_P(
    Pictures, AbstractShapesInOrderTest,
    testing::Values(InOrderCase{"onePixel", 1, 1, {150, 3, 1, 50, 127, 0}},
                    InOrderCase{"oneRow", 97, 1, {40, 2, 97, 60, 127, 0}},
                    InOrderCase{"oneColumn", 1, 83, {40, 2, 1, 50, 120, 0}},
                    InOrderCase{"smallShapes", 213, 151, {0, 4, 213, 50, 127, 0}},
                    InOrderCase{"mediumShapes", 130, 90, {20, 6, 600, 70, 140, 60}},
                    InOrderCase{"largeShapes", 165, 120, {150, 15, 3000, 55, 127, 127}},
                    InOrderCase{"stoppedAtTheSecondLayer", 130, 90, {30, 8, 500, 50, 127, 0}, 5}),
    test::CaseName{});

}  // namespace
}  // namespace mq
