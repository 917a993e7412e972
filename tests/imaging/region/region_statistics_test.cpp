// A region's statistics: the sums over a counter that starts at 1 and the
// painting box of a visit column by column, whatever order the box is read.
#include "imaging/region/region_statistics.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"

namespace mq {
namespace {

constexpr Rgb kMark{255, 127, 0};

struct StatisticsCase {
    const char* name;
    std::vector<Point> marked;
    Point least, greatest;
};

class RegionStatisticsTest : public testing::TestWithParam<StatisticsCase> {};

TEST_P(RegionStatisticsTest, FindsThePaintingBox) {
    const StatisticsCase& c = GetParam();
    Bitmap src(10, 8), work(10, 8);
    for (const Point p : c.marked) {
        SetRgb(work, p.x, p.y, kMark);
        SetRgb(src, p.x, p.y, {90, 60, 30});
    }
    SetRgb(work, 9, 7, kMark);  // outside the box: not counted
    const RegionStatistics stats = MeasureRegion(src, work, kMark, {0, 0, 8, 6});
    EXPECT_EQ(stats.least, c.least);
    EXPECT_EQ(stats.greatest, c.greatest);
    const int n = static_cast<int>(c.marked.size());
    EXPECT_EQ(stats.r, 90 * n / (n + 1));
    EXPECT_EQ(stats.g, 60 * n / (n + 1));
    EXPECT_EQ(stats.b, 30 * n / (n + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegionStatisticsTest,
    testing::Values(StatisticsCase{"nothingMarked", {}, {10, 8}, {1, 1}},
                    StatisticsCase{"lonePixelLowersTheLeastOnly", {{5, 3}}, {5, 3}, {1, 1}},
                    StatisticsCase{"columnOfTwo", {{5, 3}, {5, 6}}, {5, 3}, {5, 6}},
                    // (2, 5) is visited first; (4, 1) raises the greatest x
                    // but lowers the least y, so it does not raise the greatest y.
                    StatisticsCase{"laterColumnHigherUp", {{4, 1}, {2, 5}}, {2, 1}, {4, 1}},
                    StatisticsCase{"rowReadOrderDoesNotMatter", {{6, 0}, {1, 2}, {3, 4}, {1, 6}}, {1, 0}, {6, 6}}),
    test::CaseName());

}  // namespace
}  // namespace mq
