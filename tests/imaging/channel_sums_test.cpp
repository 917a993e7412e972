// The channel sums in vectors of every width give the byte-by-byte sums of
// each channel, for rows of every length around the vectors' blocks, at any
// alignment.
#include "imaging/ops/channel_sums.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/random.h"

namespace mq {
namespace {

ChannelSums SummedOneByOne(const std::uint8_t* p, int count) {
    ChannelSums sums;
    for (int x = 0; x < count; ++x, p += 3) sums.blue += p[0], sums.green += p[1], sums.red += p[2];
    return sums;
}

TEST(SumChannels, SumsEachChannelOfTheRowInEveryWidth) {
    RandomGenerator random(3);
    for (const VectorWidth width : UsableVectorWidths())
        for (int count = 0; count <= 140; ++count)
            for (const int offset : {0, 1, 2}) {
                std::vector<std::uint8_t> bytes(3 * static_cast<std::size_t>(count) + 2);
                for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random.next(256));
                const std::uint8_t* row = bytes.data() + offset;
                EXPECT_EQ(SumChannels(row, count, width), SummedOneByOne(row, count))
                    << static_cast<int>(width) << " bytes, " << count << " pixels from byte " << offset;
            }
}

// A row longer than the vectors sum in one go before they widen their sums:
// every byte 255, so each channel's sum is 255 times the pixels.
TEST(SumChannels, SumsARowOfManyWhitePixelsWithoutOverflow) {
    constexpr int kCount = 70000;
    const std::vector<std::uint8_t> bytes(3 * static_cast<std::size_t>(kCount), 255);
    for (const VectorWidth width : UsableVectorWidths())
        EXPECT_EQ(SumChannels(bytes.data(), kCount, width), SummedOneByOne(bytes.data(), kCount))
            << static_cast<int>(width) << " bytes";
}

}  // namespace
}  // namespace mq
