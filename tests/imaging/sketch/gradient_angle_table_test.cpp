// The stroke angles: ArcTan(Gy / Gx) + 1.5707, and 3.14159 where Gx = 0, with
// exactly those constants, so a stroke's points fall where they are meant to.
#include <cmath>

#include <gtest/gtest.h>

#include "imaging/sketch/gradient_angle_table.h"
#include "imaging/sketch/stroke_canvas.h"
#include "support/case_name.h"

namespace mq {
namespace {

// One table for all the tests here, as the program keeps one.
const GradientAngleTable& Angles() {
    static const GradientAngleTable table;
    return table;
}

struct AngleCase {
    const char* name;
    int gx, gy;
    double angle;
};

class GradientAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(GradientAngle, HoldsTheStrokeAngle) {
    const AngleCase& c = GetParam();
    const GradientAngleTable& table = Angles();
    EXPECT_EQ(StrokeAngle(c.gx, c.gy), c.angle);
    EXPECT_EQ(table.direction(c.gx, c.gy).cos, std::cos(c.angle));
    EXPECT_EQ(table.direction(c.gx, c.gy).sin, std::sin(c.angle));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, GradientAngle,
    ::testing::Values(AngleCase{"NoGradient", 0, 0, 3.14159}, AngleCase{"VerticalGradient", 0, 200, 3.14159},
                      AngleCase{"VerticalGradientUpward", 0, -255, 3.14159},
                      AngleCase{"HorizontalGradient", 1, 0, 1.5707},
                      AngleCase{"HorizontalGradientLeftward", -255, 0, 1.5707},
                      AngleCase{"Diagonal", 10, 10, std::atan(1.0) + 1.5707},
                      AngleCase{"OtherDiagonal", -10, 10, std::atan(-1.0) + 1.5707},
                      AngleCase{"Corner", 255, -255, std::atan(-1.0) + 1.5707},
                      AngleCase{"Steep", 3, 200, std::atan(200.0 / 3.0) + 1.5707}),
    test::CaseName());

// Every entry, the mirrored halves included, is the direction of its own
// gradient's angle.
TEST(GradientAngleTable, HoldsEveryGradientsDirection) {
    const GradientAngleTable& table = Angles();
    for (int gx = -GradientAngleTable::kLimit; gx <= GradientAngleTable::kLimit; ++gx)
        for (int gy = -GradientAngleTable::kLimit; gy <= GradientAngleTable::kLimit; ++gy) {
            const double t = StrokeAngle(gx, gy);
            ASSERT_EQ(table.direction(gx, gy).cos, std::cos(t)) << gx << ", " << gy;
            ASSERT_EQ(table.direction(gx, gy).sin, std::sin(t)) << gx << ", " << gy;
        }
}

// The constants are not pi / 2 and pi: a vertical edge's stroke points fall
// one row short of k and a horizontal edge's reach exactly k columns.
TEST(GradientAngleTable, ConstantsPlaceVerticalAndHorizontalStrokePoints) {
    const StrokeDirection vertical = Angles().direction(100, 0);
    const StrokeDirection horizontal = Angles().direction(0, 100);
    for (int k = 1; k <= 60; ++k) {
        EXPECT_EQ(FloorToInt(k * vertical.cos), 0) << k;
        EXPECT_EQ(FloorToInt(k * vertical.sin), k - 1) << k;
        EXPECT_EQ(FloorToInt(k * horizontal.cos), -k) << k;
        EXPECT_EQ(FloorToInt(k * horizontal.sin), 0) << k;
    }
}

TEST(FloorToInt, RoundsDownOnBothSides) {
    for (auto [v, floor] : {std::pair{2.5, 2}, {-2.5, -3}, {-0.5, -1}, {0.0, 0}, {-3.0, -3}, {7.0, 7}, {-1e-9, -1}})
        EXPECT_EQ(FloorToInt(v), floor) << v;
}

}  // namespace
}  // namespace mq
