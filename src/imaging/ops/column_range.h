// A run of places lo .. hi along one row: a picture's columns, or the bytes
// of a row.
#pragma once

namespace mq {

// lo .. hi, both included; none when lo > hi.
struct ColumnRange {
    int lo = 0, hi = -1;
    bool empty() const { return lo > hi; }
};

}  // namespace mq
