// The summed channel distances over runs of every length around the
// sixteen-byte blocks, against a plain sum, with the largest distances.
#include "imaging/ops/pixel_distances.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace mq {
namespace {

// Deterministic bytes mixed from the index and the seed, reduced modulo 256.
std::vector<std::uint8_t> Bytes(int count, int seed) {
    std::vector<std::uint8_t> bytes(count);
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>((i * 37 + seed * 101 + i * i * seed) % 256);
    return bytes;
}

// Reference sum of absolute byte differences; with cycleB, b is one three-byte colour that is
// reused for every pixel.
long long PlainSum(const std::uint8_t* a, const std::uint8_t* b, int bytes, bool cycleB) {
    long long sum = 0;
    for (int i = 0; i < bytes; ++i) sum += std::abs(a[i] - b[cycleB ? i % 3 : i]);
    return sum;
}

TEST(PixelDistances, MatchAPlainSumForEveryRunLength) {
    const std::uint8_t colour[3] = {7, 200, 131};
    // Offsets 0, 1 and 5 start each run at different alignments, and 0 to 40 pixels cover short
    // runs, whole blocks and tails.
    for (int offset : {0, 1, 5})
        for (int pixels = 0; pixels <= 40; ++pixels) {
            const std::vector<std::uint8_t> a = Bytes(3 * pixels + offset, 3), b = Bytes(3 * pixels + offset, 8);
            EXPECT_EQ(PixelDistances(a.data() + offset, b.data() + offset, pixels),
                      PlainSum(a.data() + offset, b.data() + offset, 3 * pixels, false))
                << pixels << " pixels at " << offset;
            EXPECT_EQ(ColourDistances(colour).of(a.data() + offset, pixels),
                      PlainSum(a.data() + offset, colour, 3 * pixels, true))
                << pixels << " pixels at " << offset;
        }
}

TEST(PixelDistances, AddUpTheLargestDistancesOfALongRun) {
    const std::vector<std::uint8_t> black(3 * 5000, 0), white(3 * 5000, 255);
    const std::uint8_t whiteColour[3] = {255, 255, 255};
    // 765 is three channels of 255, the largest distance a pixel can have.
    EXPECT_EQ(PixelDistances(black.data(), white.data(), 5000), 765LL * 5000);
    EXPECT_EQ(ColourDistances(whiteColour).of(black.data(), 5000), 765LL * 5000);
}

}  // namespace
}  // namespace mq
