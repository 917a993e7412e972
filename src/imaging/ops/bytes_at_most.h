// Where a row holds bytes at most a bound: the first and the last of them,
// found sixteen bytes at a time.
#pragma once

#include <cstdint>

#include "imaging/ops/column_range.h"

namespace mq {

// The first and the last of the `count` bytes from `p` on that are at most
// `bound`; empty when none is. Reads no byte beyond the count.
ColumnRange BytesAtMost(const std::uint8_t* p, int count, std::uint8_t bound);

// The first and the last of the `pixels` three-byte pixels from `row` on
// that have a byte at most `bound`.
ColumnRange PixelsWithAByteAtMost(const std::uint8_t* row, int pixels, std::uint8_t bound);

}  // namespace mq
