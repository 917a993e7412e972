// The attempts' centres drawn ahead, with their pixels fetched together and
// the low edges told apart without reading the source, are the centres,
// thresholds and outcomes of drawing each attempt in its turn: below level
// 1500, from 1500 on (the tries for an unpainted pixel) and from 1700 on
// (every attempt paints), for thresholds from none to the highest, and the
// generator stands where drawing them in turn leaves it.
#include "imaging/brush/brush3d_centres.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging/ops/tile_team.h"
#include "support/small_photo.h"

namespace mq {
namespace {

// One attempt's draws in its turn: the centre (up to 250 tries for a pixel
// still red 255 from level 1500 on), the threshold, and whether it paints.
AttemptCentre InTurn(const Bitmap& src, const Bitmap& dst, int p3, int level, RandomGenerator& random) {
    AttemptCentre c{};
    for (int t = 0; t < (level >= 1500 ? 250 : 1); ++t) {
        c.x = random.next(dst.width() - 2) + 1;
        c.y = random.next(dst.height() - 2) + 1;
        if (dst.pixel(c.x, c.y)[2] == 255) break;
    }
    c.g = ScharrAt(src, c.x, c.y);
    const int threshold = 10 * p3 - random.next(p3);
    c.paints = std::abs(c.g.gx) + std::abs(c.g.gy) >= threshold || level >= 1700;
    return c;
}

TEST(StrokeCentres, DrawWhatDrawingEachAttemptInItsTurnDraws) {
    const Bitmap src = test::SmallPhoto(83, 61);
    Bitmap dst(83, 61);
    // Painted here and there, so that some tries miss.
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 83; ++x)
            if ((x * 7 + y * 3) % 5 != 0) dst.pixel(x, y)[2] = 200;
    TileTeam team(TileTeam::Helpers{2});
    for (const int p3 : {0, 1, 30, 100})
        for (const int level : {1200, 1499, 1500, 1650, 1700, 1800}) {
            StrokeCentres centres(src, dst, p3, team);
            RandomGenerator ahead(77), inTurn(77);
            int painted = 0;
            for (int i = 0; i < 400; ++i) {
                const AttemptCentre a = centres.draw(level, ahead), b = InTurn(src, dst, p3, level, inTurn);
                ASSERT_EQ(a.x, b.x) << p3 << " " << level << " " << i;
                ASSERT_EQ(a.y, b.y) << p3 << " " << level << " " << i;
                ASSERT_EQ(a.paints, b.paints) << p3 << " " << level << " " << i;
                if (a.paints) {
                    EXPECT_EQ(a.g.gx, b.g.gx);
                    EXPECT_EQ(a.g.gy, b.g.gy);
                    ++painted;
                    // A painting attempt draws on: the attempts ahead no longer follow.
                    ahead.next(7), inTurn.next(7);
                }
                ASSERT_EQ(ahead.seed(), inTurn.seed()) << p3 << " " << level << " " << i;
            }
            if (level >= 1700 || p3 == 0) {
                EXPECT_EQ(painted, 400);
            } else if (p3 == 100) {
                EXPECT_LT(painted, 400);
            }
        }
}

}  // namespace
}  // namespace mq
