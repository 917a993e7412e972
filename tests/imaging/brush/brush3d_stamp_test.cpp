// A stamp row painted in vectors of every width gives exactly the pixels,
// the mismatch count and the stop of the one-at-a-time row, for every
// opacity rule, on rows of every length and start, also where the stroke's
// limit is passed in the middle of a vector.
#include "imaging/brush/brush3d_stamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/brush/source_planes.h"
#include "imaging/ops/tile_team.h"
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
    // Random, or far from the paint in red (many mismatches), or grey just
    // far enough from a black paint that its mismatched pixels still paint.
    enum class Source { Random, FarRed, JustMismatched } source = Source::Random;
};

class StampRows : public testing::TestWithParam<StampCase> {};

TEST_P(StampRows, EveryVectorWidthMatchesOneAtATime) {
    const StampCase& c = GetParam();
    RandomGenerator random(7);
    constexpr int kWidth = 101;
    std::vector<std::uint8_t> alpha(kWidth), shade(kWidth);
    Bitmap source(kWidth, 1), result(kWidth, 1);
    for (int x = 0; x < kWidth; ++x) {
        alpha[x] = static_cast<std::uint8_t>(x % 7 == 0 ? random.next(15) : random.next(256));
        shade[x] = static_cast<std::uint8_t>(random.next(256));
        for (int k = 0; k < 3; ++k) {
            source.pixel(x, 0)[k] = static_cast<std::uint8_t>(
                c.source == StampCase::Source::FarRed && k == 2   ? 250
                : c.source == StampCase::Source::JustMismatched ? 166 + random.next(4)
                                                                : random.next(256));
            result.pixel(x, 0)[k] = static_cast<std::uint8_t>(random.next(256));
        }
    }
    TileTeam alone(TileTeam::Helpers{0});
    const SourcePlanes planes(source, alone);
    const StampTables& tables = Stamps();
    StampPaint paint;
    paint.r = 20, paint.g = 150, paint.b = 240, paint.r2 = 40, paint.g2 = 255, paint.b2 = 255;
    if (c.source == StampCase::Source::JustMismatched) paint.r = paint.g = paint.b = paint.r2 = paint.g2 = paint.b2 = 0;
    paint.above1700 = c.level > 1700, paint.below1700 = c.level < 1700;
    paint.closeBelow = c.closeBelow;
    paint.share = tables.share[c.dv].data();
    paint.close = tables.penalty[c.rule == 0 ? 0 : 1].data();
    paint.penalty = c.rule == 0 ? paint.close : tables.penalty[c.rule].data();
    paint.opacityTimes = paint.above1700 ? kLargeOpacityTimes : kShareTimes[c.dv];
    paint.closeTimes = kPenaltyTimes[c.rule == 0 ? 0 : 1];
    paint.penaltyTimes = kPenaltyTimes[c.rule];
    paint.limit = c.limit;
    const auto rowOf = [&](Bitmap& dst) {
        return StampRow{alpha.data(),        shade.data(),       0, planes.blue(), planes.green(),
                        planes.red(), dst.row(0)};
    };
    for (const VectorWidth width : UsableVectorWidths())
        for (int from = 0; from < 33; ++from)
            for (const int to : {from, from + 7, from + 8, from + 31, from + 32, 40, 70, kWidth - 1}) {
                if (to >= kWidth) continue;
                Bitmap one = result, wide = result;
                std::int64_t mismatchesOne = 2, mismatchesWide = 2;
                const bool goneOnOne = StampPixels(rowOf(one), paint, from, to, mismatchesOne);
                // The picture's last row: eight at a time only where four bytes past a colour are its own.
                const int wideTo = std::min(to, static_cast<int>((wide.stride() - 7) / 3));
                const bool goneOnWide = StampPixelsWith(width, rowOf(wide), paint, from, to, wideTo, mismatchesWide);
                const auto where = testing::Message() << static_cast<int>(width) << " bytes, " << from << ".." << to;
                EXPECT_EQ(goneOnWide, goneOnOne) << where;
                EXPECT_EQ(mismatchesWide, mismatchesOne) << where;
                EXPECT_EQ(wide, one) << where;
            }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, StampRows,
    testing::Values(StampCase{"FineBelow1700", 1200, 0, 1, 44, 1000},
                    StampCase{"GentleDivisor3", 1500, 1, 3, 60, 1000},
                    StampCase{"UsualDivisor5", 1000, 2, 5, 86, 1000},
                    StampCase{"LimitPassedMidRow", 1200, 2, 2, 44, 9, StampCase::Source::FarRed},
                    StampCase{"LimitPassedInASecondVector", 1200, 2, 2, 44, 40, StampCase::Source::FarRed},
                    StampCase{"LimitPassedAtOnce", 1200, 2, 1, 44, 2, StampCase::Source::FarRed},
                    StampCase{"LimitPassedAtAPixelThatWouldPaint", 1200, 0, 1, 44, 9,
                              StampCase::Source::JustMismatched},
                    StampCase{"At1700NoStopInTheRow", 1700, 2, 1, 44, 3, StampCase::Source::FarRed},
                    StampCase{"Above1700", 1750, 2, 1, 44, 3, StampCase::Source::FarRed}),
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
