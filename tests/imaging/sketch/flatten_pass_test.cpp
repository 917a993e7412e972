// One flattening pass against the 5 x 3 means it stands for, pixel by
// pixel, for every vector width and team size, on random pictures of
// awkward sizes, into another picture and in place; the pixels no pass
// reaches stay as they were.
#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging/filter_fixtures.h"
#include "imaging/sketch/flatten_pass.h"

namespace mq {
namespace {

Bitmap PlainPass(const Bitmap& from, Bitmap to, const Bitmap& reference, int tolerance) {
    const int w = from.width(), h = from.height();
    if (w < 5 || h < 4) return to;
    for (int y = 2; y <= h - 2; ++y)
        for (int x = 2; x <= w - 3; ++x) {
            int mean[3];
            bool flat = true;
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (dx != 0 || dy != 0) sum += from.pixel(x + dx, y + dy)[c];
                mean[c] = sum / 14;
                flat = flat && std::abs(mean[c] - from.pixel(x, y)[c]) <= tolerance;
            }
            for (int c = 0; c < 3; ++c)
                to.pixel(x, y)[c] = static_cast<std::uint8_t>(flat ? mean[c] : reference.pixel(x, y)[c]);
        }
    return to;
}

TEST(FlattenPass, GivesThePlainMeansForEveryWidthAndTeam) {
    const std::pair<int, int> sizes[] = {{1, 1}, {4, 4}, {5, 3}, {5, 4}, {6, 4}, {7, 5}, {21, 9}, {23, 17}, {64, 8}, {100, 3}, {19, 90}};
    for (const auto& [w, h] : sizes)
        for (const int tolerance : {0, 6, 127}) {
            // Faint noise, so that both flat and uneven pixels occur.
            const Bitmap from = test::RandomPicture(w, h, w * 5 + h, 100, 100 + 2 * tolerance + 8);
            const Bitmap reference = test::RandomPicture(w, h, w * 7 + h);
            const Bitmap before = test::RandomPicture(w, h, w * 11 + h);
            const Bitmap plain = PlainPass(from, before, reference, tolerance);
            const Bitmap plainInPlace = PlainPass(from, from, reference, tolerance);
            for (const std::size_t helpers : {0u, 2u, 5u}) {
                TileTeam team(TileTeam::Helpers{helpers});
                for (const VectorWidth width : UsableVectorWidths()) {
                    Bitmap to = before;
                    FlattenPass(from, to, reference, tolerance, width, team);
                    ASSERT_EQ(to, plain) << w << " x " << h << " tolerance " << tolerance << " helpers " << helpers
                                         << " width " << static_cast<int>(width);
                    Bitmap inPlace = from;
                    FlattenPassInPlace(inPlace, reference, tolerance, width, team);
                    ASSERT_EQ(inPlace, plainInPlace) << "in place, " << w << " x " << h << " tolerance " << tolerance
                                                     << " helpers " << helpers << " width " << static_cast<int>(width);
                }
            }
        }
}

}  // namespace
}  // namespace mq
