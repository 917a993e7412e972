// The simulated strokes' byte runs in vectors of every width give the
// blend's and the difference's byte-by-byte results for every run length
// (whole vectors, their ends and runs shorter than a vector), at any
// offset, and leave the bytes beside a run as they were.
#include "imaging/brush/simulated_blend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "imaging/random.h"

namespace mq {
namespace {

constexpr int kGuard = 80;  // bytes on either side of a run

std::vector<std::uint8_t> Scrambled(RandomGenerator& random, int count) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random.next(256));
    return bytes;
}

// The blend written out: m = (c (255 - A) + s A) div 255, then
// ((255 - o) c + o m) div 255.
std::uint8_t Blended(int c, int s, int a, int opacity) {
    const int m = (c * (255 - a) + s * a) / 255;
    return static_cast<std::uint8_t>(((255 - opacity) * c + opacity * m) / 255);
}

TEST(SimulatedBlendRuns, BlendEveryByteOfTheRunAndNoneBesideIt) {
    RandomGenerator random(5);
    for (const VectorWidth width : UsableVectorWidths()) {
        const BlendRun blend = BlendRunFor(width);
        for (int count = 0; count <= 150; ++count)
            for (const int opacity : {0, 1, 37, 128, 254, 255}) {
                const int offset = random.next(16);
                const int size = 2 * kGuard + count;
                std::vector<std::uint8_t> canvas = Scrambled(random, size), colour = Scrambled(random, size),
                                          alpha = Scrambled(random, size);
                for (int k = 0; k < count; k += 7) alpha[static_cast<std::size_t>(kGuard + k)] = k % 2 ? 0 : 255;
                const std::vector<std::uint8_t> before = canvas;
                blend(canvas.data() + kGuard - offset, colour.data() + kGuard - offset, alpha.data() + kGuard - offset,
                      count, opacity);
                for (int i = 0; i < size; ++i) {
                    const std::size_t at = static_cast<std::size_t>(i);
                    const bool inRun = i >= kGuard - offset && i < kGuard - offset + count;
                    const std::uint8_t expected =
                        inRun ? Blended(before[at], colour[at], alpha[at], opacity) : before[at];
                    ASSERT_EQ(canvas[at], expected) << static_cast<int>(width) << " bytes, run of " << count
                                                    << " at opacity " << opacity << ", byte " << i - kGuard + offset;
                }
            }
    }
}

TEST(SimulatedDiffRuns, SumEveryByteOfTheRunAndNoneBesideIt) {
    RandomGenerator random(9);
    for (const VectorWidth width : UsableVectorWidths()) {
        const DiffRun diff = DiffRunFor(width);
        for (int count = 0; count <= 150; ++count) {
            const int size = 2 * kGuard + count, offset = random.next(16);
            const std::vector<std::uint8_t> a = Scrambled(random, size), b = Scrambled(random, size);
            std::int64_t expected = 0;
            for (int i = kGuard - offset; i < kGuard - offset + count; ++i)
                expected += std::abs(a[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)]);
            EXPECT_EQ(diff(a.data() + kGuard - offset, b.data() + kGuard - offset, count), expected)
                << static_cast<int>(width) << " bytes, run of " << count;
        }
    }
}

}  // namespace
}  // namespace mq
