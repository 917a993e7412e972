// Rank filtering of N x N windows over rows of bytes, one window per byte.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/ops/vector_width.h"

namespace mq::rank {

// Picks the rank-th smallest (from 0) of N x N windows whose columns lie 3
// bytes apart, so that the three channels of 24-bit rows are filtered side
// by side. Runs comparator networks (rank_network.h) on 16 windows at a
// time, or 32 or 64 where the processor has the wider vectors; the windows it
// knows are those the median filters use.
class WindowRanker {
public:
    using RowFunction = int (*)(const std::uint8_t* const* rows, std::uint8_t* out, int count,
                                std::uint8_t* scratch);

    // The histogram median's windows (N 2 .. 11 at rank (N * N - 1) shr 1,
    // counted from 1) and the true medians of odd windows 3 .. 11.
    static bool Supports(int n, int rank);
    // The fewest windows a row must hold for `run` to do it.
    static constexpr int kFewest = 16;
    // With vectors of `width` bytes, or the widest the processor runs when
    // it runs no such width.
    WindowRanker(int n, int rank, int maxCount, VectorWidth width = WidestVectors());

    // out[i] = the rank of the window whose top-left byte is rows[0][i]:
    // bytes rows[j][i + 3 c] for j, c = 0 .. N - 1, for i = 0 .. count - 1
    // (count at most maxCount). Returns how many it did: all, or none when
    // count is below 16, which the caller then does itself.
    int run(const std::uint8_t* const* rows, std::uint8_t* out, int count);

private:
    RowFunction function_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace mq::rank
