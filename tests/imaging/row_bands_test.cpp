// Row bands: every row of the range in exactly one band, the bands in
// order without gaps, whatever the team and the number of rows.
#include "imaging/ops/row_bands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace mq {
namespace {

TEST(RunRowBands, CoversEveryRowOnceInWholeBands) {
    for (const std::size_t helpers : {0u, 1u, 3u, 7u}) {
        TileTeam team(TileTeam::Helpers{helpers});
        for (const auto& [first, last] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{2, 5}, std::pair{1, 1000}}) {
            std::vector<std::atomic<int>> seen(static_cast<std::size_t>(last) + 1);
            std::atomic<int> bands{0};
            RunRowBands(team, first, last, [&](int y0, int y1) {
                EXPECT_LT(y0, y1);
                for (int y = y0; y < y1; ++y) seen[static_cast<std::size_t>(y)].fetch_add(1);
                bands.fetch_add(1);
            });
            for (int y = 0; y <= last; ++y)
                EXPECT_EQ(seen[static_cast<std::size_t>(y)].load(), y >= first && y < last ? 1 : 0)
                    << "row " << y << " of " << first << " .. " << last << ", helpers " << helpers;
            const int rows = last - first;
            EXPECT_EQ(bands.load(), rows == 0 ? 0 : helpers == 0 ? 1 : std::min<int>(rows, 4 * (helpers + 1)));
        }
    }
}

}  // namespace
}  // namespace mq
