// A stamp row painted eight pixels at a time gives exactly the pixels, the
// mismatch count and the stop of the one-at-a-time row, for every opacity
// rule, on rows of every length and start, also where the stroke's limit is
// passed in the middle of eight pixels.
#include "imaging/brush/brush3d_stamp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imaging/random.h"
#include "support/case_name.h"

namespace mq {
namespace {

struct StampCase {
    const char* name;
    int level;       // 1700 and above: large-stroke rules
    int rule;        // 0 fine, 1 gentle, 2 usual
    int dv;          // alpha divisor
    int closeBelow;  // K div 3 + 1
    std::int64_t limit;
    bool redSource;  // a source far from the paint: many mismatches
};

class StampRows : public testing::TestWithParam<StampCase> {};

TEST_P(StampRows, EightAtATimeMatchOneAtATime) {
    if (!WideStamps()) GTEST_SKIP() << "no AVX2 here: both are the same code";
    const StampCase& c = GetParam();
    RandomGenerator random(7);
    constexpr int kWidth = 61;
    std::vector<std::uint8_t> alpha(kWidth), shade(kWidth), src(3 * kWidth + 4);
    std::vector<std::uint8_t> dst(src.size());
    for (int x = 0; x < kWidth; ++x) {
        alpha[x] = static_cast<std::uint8_t>(x % 7 == 0 ? random.next(15) : random.next(256));
        shade[x] = static_cast<std::uint8_t>(random.next(256));
    }
    for (std::size_t i = 0; i < src.size(); ++i) {
        src[i] = static_cast<std::uint8_t>(c.redSource && i % 3 == 2 ? 250 : random.next(256));
        dst[i] = static_cast<std::uint8_t>(random.next(256));
    }
    const StampTables& tables = Stamps();
    StampPaint paint;
    paint.r = 20, paint.g = 150, paint.b = 240, paint.r2 = 40, paint.g2 = 255, paint.b2 = 255;
    paint.above1700 = c.level > 1700, paint.below1700 = c.level < 1700;
    paint.closeBelow = c.closeBelow;
    paint.share = tables.share[c.dv].data();
    paint.close = tables.penalty[c.rule == 0 ? 0 : 1].data();
    paint.penalty = c.rule == 0 ? paint.close : tables.penalty[c.rule].data();
    paint.opacityTimes = paint.above1700 ? kLargeOpacityTimes : kShareTimes[c.dv];
    paint.closeTimes = kPenaltyTimes[c.rule == 0 ? 0 : 1];
    paint.penaltyTimes = kPenaltyTimes[c.rule];
    paint.limit = c.limit;
    for (int from = 0; from < 9; ++from)
        for (const int to : {from, from + 7, from + 8, 40, kWidth - 1}) {
            std::vector<std::uint8_t> one = dst, eight = dst;
            std::int64_t mismatchesOne = 2, mismatchesEight = 2;
            const bool goneOnOne = StampPixels({alpha.data(), shade.data(), 0, src.data(), one.data()}, paint, from, to,
                                               mismatchesOne);
            const bool goneOnEight = StampPixelsFast({alpha.data(), shade.data(), 0, src.data(), eight.data()}, paint,
                                                     from, to, to, mismatchesEight);
            EXPECT_EQ(goneOnEight, goneOnOne) << from << ".." << to;
            EXPECT_EQ(mismatchesEight, mismatchesOne) << from << ".." << to;
            EXPECT_EQ(eight, one) << from << ".." << to;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, StampRows,
    testing::Values(StampCase{"FineBelow1700", 1200, 0, 1, 44, 1000, false},
                    StampCase{"GentleDivisor3", 1500, 1, 3, 60, 1000, false},
                    StampCase{"UsualDivisor5", 1000, 2, 5, 86, 1000, false},
                    StampCase{"LimitPassedMidRow", 1200, 2, 2, 44, 9, true},
                    StampCase{"LimitPassedAtOnce", 1200, 2, 1, 44, 2, true},
                    StampCase{"At1700NoStopInTheRow", 1700, 2, 1, 44, 3, true},
                    StampCase{"Above1700", 1750, 2, 1, 44, 3, true}),
    test::CaseName());

// The multiplications give the tables' divisions for every D and A.
TEST(StampTables, MultipliersDivideExactly) {
    const StampTables& tables = Stamps();
    for (int k = 0; k < 3; ++k)
        for (int d = 0; d < 768; ++d) EXPECT_EQ(d * 10 * kPenaltyTimes[k] >> 16, tables.penalty[k][d]) << k << " " << d;
    for (int a = 0; a < 256; ++a) {
        for (int dv = 1; dv <= 5; ++dv) EXPECT_EQ(a * kShareTimes[dv] >> 16, tables.share[dv][a]) << dv << " " << a;
        EXPECT_EQ(a * kLargeOpacityTimes >> 16, a * 10 / 15) << a;
    }
}

}  // namespace
}  // namespace mq
