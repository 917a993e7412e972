/*
 * Checks the two rounding helpers against hand-worked cases. MulDiv(a, b, c) is expected to give a
 * * b / c rounded to the nearest integer, with exact halves going away from zero for every sign
 * combination. Nearest(v) is expected to round a double to the nearest integer, with exact halves
 * going to the even neighbour.
 */
#include "imaging/ops/rounding.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

struct MulDivCase {
    int a, b, c, result;
};

class MulDivTest : public testing::TestWithParam<MulDivCase> {};

// 2 * 65536 / 1000 = 131.072 gives 131. 7 / 2 = 3.5 gives 4, and 5 / -2 = -2.5 gives -3, so the
// sign of any operand moves the half outward.
TEST_P(MulDivTest, RoundsHalvesAwayFromZero) {
    const MulDivCase& m = GetParam();
    EXPECT_EQ(MulDiv(m.a, m.b, m.c), m.result) << m.a << " * " << m.b << " / " << m.c;
}

// 65535 * 65536 = 4294901760 and 2000000000 * 3 = 6e9 both exceed the 32-bit int range, so these
// two rows only pass if the product is formed in 64 bits before the division.
INSTANTIATE_TEST_SUITE_P(
    Cases, MulDivTest,
    testing::Values(MulDivCase{1, 65536, 4, 16384},    // the 2 x 2 to 4 x 4 step
                    MulDivCase{2, 65536, 1000, 131},   // 131.072
                    MulDivCase{1, 65536, 1000, 66},    // 65.536
                    MulDivCase{16384, 1, 65536, 0},    // 0.25
                    MulDivCase{32768, 1, 65536, 1},    // a half goes up
                    MulDivCase{49152, 1, 65536, 1},    // 0.75
                    MulDivCase{7, 1, 2, 4},            // 3.5
                    MulDivCase{-32768, 1, 65536, -1},  // a negative half goes down
                    MulDivCase{-1, 65536, 1000, -66}, MulDivCase{1, -65536, 1000, -66},
                    MulDivCase{1, 65536, -1000, -66}, MulDivCase{-1, -65536, 1000, 66},
                    MulDivCase{5, 1, -2, -3},                // -2.5
                    MulDivCase{65535, 65536, 65536, 65535},  // needs the 64-bit product
                    MulDivCase{2000000000, 3, 4, 1500000000}));

struct NearestCase {
    double v;
    long long result;
};

class NearestTest : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestTest, RoundsHalvesToEven) {
    EXPECT_EQ(Nearest(GetParam().v), GetParam().result) << GetParam().v;
}

INSTANTIATE_TEST_SUITE_P(Cases, NearestTest,
                         testing::Values(NearestCase{0.5, 0}, NearestCase{1.5, 2},
                                         NearestCase{2.5, 2}, NearestCase{-0.5, 0},
                                         NearestCase{-1.5, -2}, NearestCase{-2.5, -2},
                                         NearestCase{2.4999, 2}, NearestCase{2.5001, 3},
                                         NearestCase{-308.54, -309}, NearestCase{490.25, 490}));

}  // namespace
}  // namespace mq
