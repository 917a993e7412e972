// Shapes laid untried and kept until they settle give the picture painting
// each at once gives, and answer for every pixel meanwhile as it would; a
// trial that stops summing once it cannot be kept gives the verdict and
// the commit of its full sums.
#include "imaging/shapes/emergence_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "imaging/brush/brush_fixtures.h"
#include "support/case_name.h"

namespace mq {
namespace {

// One laying test: a picture of width by height, the span each shape plan is given as d, and how
// many shapes are laid.
struct KeptCase {
    const char* name;
    EmergenceShape kind;
    int width, height, span, shapes;
};

class KeptShapesTest : public testing::TestWithParam<KeptCase> {};

TEST_P(KeptShapesTest, AnswerAndSettleAsPaintedAtOnce) {
    const KeptCase& c = GetParam();
    const Bitmap src = test::Landscape(c.width, c.height);
    Bitmap eagerDst(c.width, c.height), keptDst(c.width, c.height);
    eagerDst.fill(0);
    keptDst.fill(0);
    // Both engines get generators with the same seed, so the same plan draws the same shape in
    // each. A separate generator picks the spots and probe points, so those picks never shift the
    // shapes' draws.
    RandomGenerator eagerRandom(7), keptRandom(7), spots(3);
    const auto eager = MakeEmergenceShapes(c.kind, src, eagerDst, false);
    const auto kept = MakeEmergenceShapes(c.kind, src, keptDst, true);
    for (int i = 0; i < c.shapes; ++i) {
        ShapePlan plan;
        plan.x = spots.next(c.width);
        plan.y = spots.next(c.height);
        plan.d = c.span;
        // Each shape is drawn and then painted on both engines in the same order, so the two
        // generators stay in step shape by shape.
        for (const auto& [shapes, random] : {std::pair{eager.get(), &eagerRandom}, {kept.get(), &keptRandom}}) {
            shapes->draw(*random, plan);
            shapes->paint(plan);
        }
        // Between settles, keptDst need not hold every shape yet, so the kept engine is asked
        // through pixel() and compared with the eagerly painted bitmap. Bytes 2, 1 and 0 are read
        // as red, green and blue.
        for (int probe = 0; probe < 8; ++probe) {
            const int px = spots.next(c.width), py = spots.next(c.height);
            const std::uint8_t* a = eagerDst.pixel(px, py);
            const std::uint8_t* b = kept->pixel(px, py);
            ASSERT_EQ((Rgb{a[2], a[1], a[0]}), (Rgb{b[2], b[1], b[0]})) << "shape " << i << " at " << px << "," << py;
        }
        // For example, with 300 shapes this settles after shapes 36, 73 and so on up to 295, eight
        // times in all; with 200 shapes, five times.
        if (i % 37 == 36) kept->settle();  // settled now and then, as the preview shows
    }
    // Shapes laid since the last mid-run settle reach keptDst only through this final settle, so
    // it must come before the bitmaps are compared.
    kept->settle();
    EXPECT_EQ(keptDst, eagerDst);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, KeptShapesTest,
    testing::Values(KeptCase{"largePolygons", EmergenceShape::Polygons, 60, 50, 1000, 300},
                    KeptCase{"polygonsSmallerThanThePicture", EmergenceShape::Polygons, 90, 70, 40, 200},
                    KeptCase{"largeTriangles", EmergenceShape::Triangles, 60, 50, 1000, 300},
                    KeptCase{"trianglesSmallerThanThePicture", EmergenceShape::Triangles, 90, 70, 40, 200},
                    KeptCase{"onePixelWide", EmergenceShape::Triangles, 1, 30, 1000, 50}),
    test::CaseName{});

// One stopping trial: a picture size, the span, and the margin p1 that EmergenceGain and
// EmergenceKeeps are given.
struct StopCase {
    const char* name;
    EmergenceShape kind;
    int width, height, span, p1;
};

class TrialStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(TrialStopTest, KeepsAndCommitsAsTheFullSums) {
    const StopCase& c = GetParam();
    const Bitmap src = test::Landscape(c.width, c.height);
    Bitmap stopped(c.width, c.height), full(c.width, c.height);
    stopped.fill(90);
    full.fill(90);
    const auto stopping = MakeEmergenceShapes(c.kind, src, stopped);
    const auto summing = MakeEmergenceShapes(c.kind, src, full);
    const RunErrorsKernel errors;
    RandomGenerator random(11);
    TrialScratch scratch;
    int kept = 0, trials = 300;
    for (int i = 0; i < trials; ++i) {
        ShapePlan plan;
        plan.x = random.next(c.width);
        plan.y = random.next(c.height);
        plan.d = c.span;
        // Only the stopping engine draws, and whole is a copy of the placed plan, so both ways of
        // measuring see the very same shape.
        stopping->draw(random, plan);
        PlaceShape(plan, c.width, c.height);
        ShapePlan whole = plan;
        summing->measureShape(whole, scratch);
        whole.errors.before = ErrorBefore(whole, src, full, errors);
        // The stopping measure is told the gain, and its before must always match the full sum.
        // Its after is compared only for kept trials, because a trial that stops early need not
        // finish that sum.
        stopping->measure(plan, scratch, EmergenceGain(c.kind, c.p1, c.span));
        const bool keep = EmergenceKeeps(c.kind, whole.errors.before, whole.errors.after, c.p1, c.span);
        ASSERT_EQ(EmergenceKeeps(c.kind, plan.errors.before, plan.errors.after, c.p1, c.span), keep) << "trial " << i;
        EXPECT_EQ(plan.errors.before, whole.errors.before) << "trial " << i;
        // A rejected trial commits nothing on either side, so both paintings stay equal for the
        // trials that follow.
        if (!keep) continue;
        ++kept;
        EXPECT_EQ(plan.errors.after, whole.errors.after) << "trial " << i;
        // Each engine commits its own plan, so the final bitmap comparison shows that a commit
        // from a stopped trial paints as one from full sums.
        stopping->commit(plan);
        summing->commit(whole);
    }
    EXPECT_EQ(stopped, full);
    // Both verdicts come up, so that the stop is tried both ways.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, trials);
}

INSTANTIATE_TEST_SUITE_P(
    Trials, TrialStopTest,
    testing::Values(StopCase{"polygons", EmergenceShape::Polygons, 90, 70, 40, 100},
                    StopCase{"trianglesAskingNoGain", EmergenceShape::Triangles, 90, 70, 40, 7},
                    StopCase{"trianglesAskingAGain", EmergenceShape::Triangles, 90, 70, 40, 130},
                    StopCase{"trianglesOverTheEdges", EmergenceShape::Triangles, 37, 29, 60, 60},
                    StopCase{"trianglesTwoRowsHigh", EmergenceShape::Triangles, 50, 2, 20, 0}),
    test::CaseName{});

}  // namespace
}  // namespace mq
