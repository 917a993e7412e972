// Where a run of bytes holds bytes at most a bound: the first and the last
// of them, found sixteen bytes at a time.
#pragma once

#include <cstdint>

namespace mq {

struct ByteRange {
    int first = 0, last = -1;
    bool empty() const { return first > last; }
};

// The first and the last of the `count` bytes from `p` on that are at most
// `bound`; empty when none is. Reads no byte beyond the count.
ByteRange BytesAtMost(const std::uint8_t* p, int count, std::uint8_t bound);

}  // namespace mq
