// Comparator networks that pick one rank of a square window.
//
// A comparator (lo, hi) leaves the smaller of its two wires on lo and the
// larger on hi. Because a network only ever compares, it can run on whole
// vectors of bytes at once, one window per byte, with no branches; and a
// network that picks the right value for every input of zeros and ones
// picks it for every input.
//
// The windows here are N x N with wire c * N + j holding row j of column c.
// The columns are sorted first (one sort per column, which the N windows
// sharing the column share), then merged pairwise, in a balanced tree, with
// Batcher's odd-even merge; of the merges only the comparators that lead to
// the wanted rank are kept.
#pragma once

#include <cstdint>
#include <vector>

namespace mq::rank {

struct Comparator {
    std::uint8_t lo, hi;
};

// Sorts wires 0 .. n - 1 ascending (Batcher's merge exchange).
constexpr std::vector<Comparator> SortingNetwork(int n) {
    std::vector<Comparator> net;
    if (n < 2) return net;
    int t = 0;
    while ((1 << t) < n) ++t;
    for (int p = 1 << (t - 1); p > 0; p >>= 1) {
        int q = 1 << (t - 1), r = 0, d = p;
        for (;;) {
            for (int i = 0; i + d < n; ++i)
                if ((i & p) == r) net.push_back({std::uint8_t(i), std::uint8_t(i + d)});
            if (q == p) break;
            d = q - p;
            q >>= 1;
            r = p;
        }
    }
    return net;
}

// Appends the comparators that merge the sorted wire sequences a and b, and
// returns the wires of the merged sequence, smallest first.
constexpr std::vector<int> OddEvenMerge(const std::vector<int>& a, const std::vector<int>& b,
                                        std::vector<Comparator>& net) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (a.size() == 1 && b.size() == 1) {
        net.push_back({std::uint8_t(a[0]), std::uint8_t(b[0])});
        return {a[0], b[0]};
    }
    auto every = [](const std::vector<int>& s, std::size_t first) {
        std::vector<int> out;
        for (std::size_t i = first; i < s.size(); i += 2) out.push_back(s[i]);
        return out;
    };
    const std::vector<int> even = OddEvenMerge(every(a, 0), every(b, 0), net);
    const std::vector<int> odd = OddEvenMerge(every(a, 1), every(b, 1), net);
    // The first of the evens is the smallest; then each odd is compared with
    // the next even.
    std::vector<int> merged{even[0]};
    std::size_t e = 1, o = 0;
    while (e < even.size() || o < odd.size()) {
        if (e < even.size() && o < odd.size()) {
            net.push_back({std::uint8_t(odd[o]), std::uint8_t(even[e])});
            merged.push_back(odd[o++]);
            merged.push_back(even[e++]);
        } else if (e < even.size()) {
            merged.push_back(even[e++]);
        } else {
            merged.push_back(odd[o++]);
        }
    }
    return merged;
}

// Merges the sorted columns first .. last - 1 of an N x N window.
constexpr std::vector<int> MergeColumns(int n, int first, int last, std::vector<Comparator>& net) {
    if (last - first == 1) {
        std::vector<int> column;
        for (int j = 0; j < n; ++j) column.push_back(first * n + j);
        return column;
    }
    const int middle = first + (last - first) / 2;
    const std::vector<int> left = MergeColumns(n, first, middle, net);
    const std::vector<int> right = MergeColumns(n, middle, last, net);
    return OddEvenMerge(left, right, net);
}

struct WindowNetwork {
    std::vector<Comparator> merges;  // to run after the columns are sorted
    int output = 0;                  // the wire that ends holding the rank
};

// The merges that bring the rank-th smallest (from 0) of an N x N window
// with sorted columns onto one wire, without the comparators that do not
// lead to it.
constexpr WindowNetwork MakeWindowNetwork(int n, int rank) {
    std::vector<Comparator> all;
    const std::vector<int> order = MergeColumns(n, 0, n, all);
    WindowNetwork result;
    result.output = order[rank];
    // Whole bytes rather than bits: clang cannot work a vector<bool> out at
    // compile time, and the fuzzing build compiles the library with it.
    std::vector<char> needed(n * n, false);
    needed[result.output] = true;
    std::vector<Comparator> kept;
    for (std::size_t k = all.size(); k-- > 0;) {
        const Comparator c = all[k];
        if (!needed[c.lo] && !needed[c.hi]) continue;
        needed[c.lo] = needed[c.hi] = true;
        kept.push_back(c);
    }
    for (std::size_t k = 0; k < kept.size(); ++k)
        result.merges.push_back(kept[kept.size() - 1 - k]);
    return result;
}

}  // namespace mq::rank
