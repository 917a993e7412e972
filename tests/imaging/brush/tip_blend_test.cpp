// A stamp's row blended in vectors against the bytes written out one at a
// time: plain and blended stamps, rows of whole pixels shorter than a vector
// and of several with a tail, values at and around the painting limit, and
// every vector width the processor runs.
#include "imaging/brush/tip_blend.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/random.h"

namespace mq {
namespace {

std::vector<std::uint8_t> Reference(std::vector<std::uint8_t> pixels, const std::vector<std::uint8_t>& values,
                                    const TipStamp& s) {
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int v = values[i], c = static_cast<int>(i % 3), p = pixels[i];
        if (v >= s.below) continue;
        const int stamped = (p * v + s.colour[c] * (255 - v)) >> 8;
        pixels[i] = static_cast<std::uint8_t>(s.blended ? ((p * 50 + s.raised[c] * 50) / 100 + stamped) >> 1 : stamped);
    }
    return pixels;
}

TEST(TipBlender, GivesTheBytesOfOneAtATimeForEveryWidth) {
    RandomGenerator random(17);
    for (const int pixels : {0, 1, 10, 11, 21, 32, 33, 64, 100}) {
        for (const bool blended : {false, true}) {
            for (const int below : {0, 240, 245, 256}) {
                std::vector<std::uint8_t> row(3 * pixels), values(3 * pixels);
                for (std::uint8_t& b : row) b = static_cast<std::uint8_t>(random.next(256));
                for (std::size_t i = 0; i < values.size(); i += 3) {
                    // Around the limit often, anywhere else otherwise.
                    const int pick = random.next(3);
                    const auto v = static_cast<std::uint8_t>(pick == 0 ? 238 + random.next(10) : random.next(256));
                    values[i] = values[i + 1] = values[i + 2] = v;
                }
                const TipStamp stamp{{random.next(256), random.next(256), random.next(256)},
                                     {random.next(256), random.next(256), random.next(256)}, blended, below};
                const std::vector<std::uint8_t> expected = Reference(row, values, stamp);
                for (const VectorWidth width : UsableVectorWidths()) {
                    std::vector<std::uint8_t> out = row;
                    TipBlender(stamp, width).row(out.data(), values.data(), 3 * pixels);
                    ASSERT_EQ(out, expected) << pixels << " pixels, blended " << blended << ", below " << below
                                             << ", width " << static_cast<int>(width);
                }
            }
        }
    }
}

// A stamp jittered off the picture hands a row of no bytes or fewer.
TEST(TipBlender, ARowOfNoBytesOrFewerChangesNothing) {
    std::vector<std::uint8_t> row(40, 7), values(40, 0);
    for (const VectorWidth width : UsableVectorWidths())
        for (const int bytes : {0, -3, -40}) {
            TipBlender({{1, 2, 3}, {4, 5, 6}, true, 245}, width).row(row.data() + 20, values.data() + 20, bytes);
            EXPECT_EQ(row, std::vector<std::uint8_t>(40, 7));
        }
}

}  // namespace
}  // namespace mq
