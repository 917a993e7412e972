// Shapes laid untried and kept until they settle give the picture painting
// each at once gives, and answer for every pixel meanwhile as it would.
#include "imaging/shapes/emergence_shapes.h"

#include <gtest/gtest.h>

#include <utility>

#include "imaging/brush/brush_fixtures.h"
#include "support/case_name.h"

namespace mq {
namespace {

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
    RandomGenerator eagerRandom(7), keptRandom(7), spots(3);
    const auto eager = MakeEmergenceShapes(c.kind, src, eagerDst, false);
    const auto kept = MakeEmergenceShapes(c.kind, src, keptDst, true);
    for (int i = 0; i < c.shapes; ++i) {
        ShapePlan plan;
        plan.x = spots.next(c.width);
        plan.y = spots.next(c.height);
        plan.d = c.span;
        for (const auto& [shapes, random] : {std::pair{eager.get(), &eagerRandom}, {kept.get(), &keptRandom}}) {
            shapes->draw(*random, plan);
            shapes->paint(plan);
        }
        for (int probe = 0; probe < 8; ++probe) {
            const int px = spots.next(c.width), py = spots.next(c.height);
            const std::uint8_t* a = eagerDst.pixel(px, py);
            const std::uint8_t* b = kept->pixel(px, py);
            ASSERT_EQ((Rgb{a[2], a[1], a[0]}), (Rgb{b[2], b[1], b[0]})) << "shape " << i << " at " << px << "," << py;
        }
        if (i % 37 == 36) kept->settle();  // settled now and then, as the preview shows
    }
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

}  // namespace
}  // namespace mq
