// The first and last bytes at most a bound, across the sixteen-byte blocks
// the search reads and the bytes after the last whole block, and the pixels
// that hold them.
#include "imaging/ops/bytes_at_most.h"

#include <gtest/gtest.h>

#include <vector>

namespace mq {
namespace {

constexpr std::uint8_t kBound = 240;

// Every count up to three blocks and a half, with bytes just above the
// bound everywhere but at `first` and `last`.
TEST(BytesAtMost, FindsTheFirstAndLastAtEveryPlace) {
    for (int count = 1; count <= 56; ++count)
        for (int first = 0; first < count; ++first)
            for (int last = first; last < count; ++last) {
                // Room after the count, above the bound: a search reading beyond it finds nothing.
                std::vector<std::uint8_t> bytes(count + 16, kBound + 1);
                bytes[first] = kBound;
                bytes[last] = static_cast<std::uint8_t>(first % 2 ? 0 : kBound);
                const ColumnRange found = BytesAtMost(bytes.data(), count, kBound);
                ASSERT_EQ(found.lo, first) << count << ": " << first << " " << last;
                ASSERT_EQ(found.hi, last) << count << ": " << first << " " << last;
            }
}

TEST(BytesAtMost, IsEmptyWhenNoByteIsAtMostTheBound) {
    for (const int count : {0, 1, 15, 16, 17, 40}) {
        const std::vector<std::uint8_t> bytes(count + 1, kBound + 1);
        EXPECT_TRUE(BytesAtMost(bytes.data(), count, kBound).empty()) << count;
    }
    const std::uint8_t outside[2] = {255, 0};  // the byte after the count is not read
    EXPECT_TRUE(BytesAtMost(outside, 1, kBound).empty());
}

// A pixel counts by any of its three bytes: the first and the last found
// bytes name their pixels.
TEST(PixelsWithAByteAtMost, NamesThePixelsOfTheFirstAndLastBytes) {
    std::vector<std::uint8_t> row(3 * 12, kBound + 1);
    EXPECT_TRUE(PixelsWithAByteAtMost(row.data(), 12, kBound).empty());
    row[3 * 2 + 2] = kBound;  // pixel 2's last byte
    row[3 * 9] = 0;           // pixel 9's first byte
    const ColumnRange found = PixelsWithAByteAtMost(row.data(), 12, kBound);
    EXPECT_EQ(found.lo, 2);
    EXPECT_EQ(found.hi, 9);
    EXPECT_EQ(PixelsWithAByteAtMost(row.data(), 9, kBound).hi, 2);  // pixel 9 lies beyond nine pixels
}

}  // namespace
}  // namespace mq
