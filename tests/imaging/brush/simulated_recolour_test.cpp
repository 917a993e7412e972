// A level stroke's brush loaded with colour from the source: the pixels over
// the source draw and take the centre's colour or the one under them plus
// their offset, the others keep theirs and draw nothing, in vectors of
// every width as written out one pixel after the other; also for brushes
// reaching past every edge of the picture.
#include "imaging/brush/simulated_recolour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/small_photo.h"

namespace mq {
namespace {

// The colours written out: every pixel over Src draws r, the offset when
// r mod 3 = 0, then v.
std::vector<std::uint8_t> WrittenOut(std::vector<std::uint8_t> colours, int bw, int bh, const Bitmap& src, int x,
                                     int y, int sx, int sy, int base, int split, RandomGenerator& random) {
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            const int px = sx + bx, py = sy + by;
            if (px < 0 || py < 0 || px >= src.width() || py >= src.height()) continue;
            const int r = random.next(bx + by);
            const int offset = r % 3 == 0 ? -random.next(20) : 25;
            const std::uint8_t* c = random.next(150) + base < split ? src.pixel(x, y) : src.pixel(px, py);
            for (int k = 0; k < 3; ++k)
                colours[3 * (by * bw + bx) + k] = static_cast<std::uint8_t>(std::clamp(c[k] + offset, 0, 255));
        }
    return colours;
}

TEST(RecolourFromSource, TakesTheCentreOrThePixelUnderPlusTheOffsetInEveryVectorWidth) {
    const Bitmap src = test::SmallPhoto(90, 70);
    BrushBitmap picture(37, 29);
    picture.fill(100);
    const WorkingBrush brush(picture);
    std::vector<std::uint8_t> start(3 * 37 * 29);
    for (std::size_t i = 0; i < start.size(); ++i) start[i] = static_cast<std::uint8_t>(i * 7);
    for (const VectorWidth width : UsableVectorWidths())
        for (const auto& [sx, sy] : {std::pair{20, 15}, std::pair{-10, 5}, std::pair{70, -20}, std::pair{60, 50}})
            for (const int base : {-50, 100}) {
                const int x = std::clamp(sx + 18, 0, 89), y = std::clamp(sy + 14, 0, 69);
                RandomGenerator random(4), replay(4);
                std::vector<std::uint8_t> colours = start;
                RecolourFromSource(colours.data(), brush, src, x, y, sx, sy, base, 85, random, width);
                const auto where = testing::Message() << static_cast<int>(width) << " bytes at " << sx << ", " << sy;
                EXPECT_EQ(colours, WrittenOut(start, 37, 29, src, x, y, sx, sy, base, 85, replay)) << where;
                EXPECT_EQ(random.seed(), replay.seed()) << where;
            }
}

}  // namespace
}  // namespace mq
