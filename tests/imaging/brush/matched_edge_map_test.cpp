// The matched strokes' edge map against the per-pixel sums it stands for,
// on random pictures of awkward sizes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging/filter_fixtures.h"
#include "imaging/brush/matched_passes.h"

namespace mq {
namespace {

// Per inner pixel and channel |c - (sum of the 8 neighbours) div 8|, the
// three averaged; 0 on the outer ring.
std::vector<std::uint8_t> PlainEdgeMap(const Bitmap& src) {
    const int w = src.width(), h = src.height();
    std::vector<std::uint8_t> edges(static_cast<std::size_t>(w) * h, 0);
    for (int y = 1; y <= h - 2; ++y)
        for (int x = 1; x <= w - 2; ++x) {
            int sum = 0;
            for (int c = 0; c < 3; ++c) {
                int around = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx != 0 || dy != 0) around += src.pixel(x + dx, y + dy)[c];
                sum += std::abs(src.pixel(x, y)[c] - around / 8);
            }
            edges[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(sum / 3);
        }
    return edges;
}

// For every team: the rows in bands give the same map.
TEST(MakeEdgeMap, GivesThePerPixelSums) {
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {3, 3}, {17, 5}, {5, 17}, {64, 31}, {20, 90}};
    for (const std::size_t helpers : {0u, 1u, 3u, 7u}) {
        TileTeam team(TileTeam::Helpers{helpers});
        for (const auto& [w, h] : sizes)
            for (unsigned seed = 1; seed <= 3; ++seed) {
                // Seed 3 keeps every byte high, where the sums are largest.
                const Bitmap src = test::RandomPicture(w, h, seed * 7 + w, seed == 3 ? 230 : 0, 255);
                EXPECT_EQ(MakeEdgeMap(src, team), PlainEdgeMap(src))
                    << w << " x " << h << " seed " << seed << ", " << helpers << " helpers";
            }
    }
}

}  // namespace
}  // namespace mq
