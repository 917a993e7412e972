/*
 * Builds, at compile time, a straight-line comparator sequence for each listed window size and
 * rank, and runs it on byte vectors whose lanes are separate windows. A row takes two passes:
 * SortColumn sorts each vertical column of N bytes into N scratch rows, then RankWindow merges a
 * window's N sorted columns, 3 bytes apart, and keeps one output wire. Find picks a listed pair's
 * form for the vector width.
 */
#include "imaging/ops/window_rank.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "imaging/ops/rank_network.h"

namespace mq::rank {
namespace {

using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
using Bytes64 = std::uint8_t __attribute__((vector_size(64)));
constexpr int kColumnStep = 3;  // bytes from one pixel to the next

// The vector comparison yields a per-lane mask, so each lane of lo gets the smaller byte and each
// lane of hi the larger, for every window in the vector at once.
template <class V>
[[gnu::always_inline]] inline void Exchange(V& lo, V& hi) {
    const V a = lo, b = hi;
    lo = a < b ? a : b;
    hi = a < b ? b : a;
}

// The fold expression unrolls the network into one exchange per comparator with constant wire
// indices, so no loop or table is read at run time.
template <const auto& Net, class V, std::size_t... K>
[[gnu::always_inline]] inline void Apply(V* wires, std::index_sequence<K...>) {
    (Exchange(wires[Net[K].lo], wires[Net[K].hi]), ...);
}

template <const auto& Net, class V>
[[gnu::always_inline]] inline void Apply(V* wires) {
    Apply<Net>(wires, std::make_index_sequence<Net.size()>());
}

// A constexpr std::vector cannot outlive its evaluation, so the network is built once for its
// length, to size the array, and again to copy it into an array usable as a template argument.
template <int N>
constexpr auto ColumnSort() {
    constexpr std::size_t size = SortingNetwork(N).size();
    std::array<Comparator, size> net{};
    const std::vector<Comparator> built = SortingNetwork(N);
    for (std::size_t k = 0; k < size; ++k) net[k] = built[k];
    return net;
}

template <int N, int Rank>
constexpr auto Merges() {
    constexpr std::size_t size = MakeWindowNetwork(N, Rank).merges.size();
    std::array<Comparator, size> net{};
    const WindowNetwork built = MakeWindowNetwork(N, Rank);
    for (std::size_t k = 0; k < size; ++k) net[k] = built.merges[k];
    return net;
}

template <int N>
inline constexpr auto kColumnSort = ColumnSort<N>();
template <int N, int Rank>
inline constexpr auto kMerges = Merges<N, Rank>();
template <int N, int Rank>
inline constexpr int kOutput = MakeWindowNetwork(N, Rank).output;

// Vectors travel by reference: passing the wide ones by value would depend
// on the instruction set the caller was compiled for.
template <class V>
[[gnu::always_inline]] inline void Load(V& v, const std::uint8_t* p) {
    std::memcpy(&v, p, sizeof v);
}

template <class V>
[[gnu::always_inline]] inline void Store(std::uint8_t* p, const V& v) {
    std::memcpy(p, &v, sizeof v);
}

// Sorts the N bytes at position p of the N rows into the N sorted rows.
template <int N, class V>
[[gnu::always_inline]] inline void SortColumn(const std::uint8_t* const* rows, std::uint8_t* sorted,
                                              int span, int p) {
    // Lane k of wire j holds byte p + k of row j, so sorting the wires sorts each vertical column,
    // and scratch row j, span bytes long, receives the j-th smallest.
    V wires[N];
    for (int j = 0; j < N; ++j) Load(wires[j], rows[j] + p);
    Apply<kColumnSort<N>>(wires);
    for (int j = 0; j < N; ++j) Store(sorted + j * span + p, wires[j]);
}

template <int N, int Rank, class V>
[[gnu::always_inline]] inline void RankWindow(const std::uint8_t* sorted, std::uint8_t* out,
                                              int span, int i) {
    // Wire c * N + j is the j-th smallest of the window's column c, which lies 3 c bytes (c pixels
    // of the same channel) right of the window's start.
    V wires[N * N];
    for (int c = 0; c < N; ++c)
        for (int j = 0; j < N; ++j) Load(wires[c * N + j], sorted + j * span + i + kColumnStep * c);
    Apply<kMerges<N, Rank>>(wires);
    Store(out + i, wires[kOutput<N, Rank>]);
}

// Ranks the windows in groups of as many as a vector holds and returns how
// many it did: all of them, unless there are fewer than one group. The last
// group may overlap the one before, for the column sorts as for the
// windows; doing a column or a window twice changes nothing.
template <int N, int Rank, class V>
[[gnu::always_inline]] inline int RankRowWith(const std::uint8_t* const* rows, std::uint8_t* out,
                                              int count, std::uint8_t* scratch) {
    // span = count + 3 (N - 1) bytes of each row are sorted, since the columns reach that far past
    // the last window's start. Example: N = 3, count = 20, 16 lanes gives span 26; column sorts
    // run at 0 and 10, windows at 0 and 4.
    constexpr int lanes = sizeof(V);
    if (count < lanes) return 0;
    const int span = count + kColumnStep * (N - 1);
    for (int p = 0;; p += lanes) {
        const int at = std::min(p, span - lanes);
        SortColumn<N, V>(rows, scratch, span, at);
        if (at + lanes >= span) break;
    }
    for (int i = 0;; i += lanes) {
        const int at = std::min(i, count - lanes);
        RankWindow<N, Rank, V>(scratch, out, span, at);
        if (at + lanes >= count) break;
    }
    return count;
}

template <int N, int Rank>
int RankRow(const std::uint8_t* const* rows, std::uint8_t* out, int count, std::uint8_t* scratch) {
    return RankRowWith<N, Rank, Bytes16>(rows, out, count, scratch);
}

// The same with twice the lanes, for processors that have them.
template <int N, int Rank>
[[gnu::target("avx2")]] int RankRowWide(const std::uint8_t* const* rows, std::uint8_t* out,
                                        int count, std::uint8_t* scratch) {
    // Rows of 16 to 31 windows fall back to 16 lanes so they are still done; below 16 the narrow
    // form returns 0.
    if (count < static_cast<int>(sizeof(Bytes32)))
        return RankRowWith<N, Rank, Bytes16>(rows, out, count, scratch);
    return RankRowWith<N, Rank, Bytes32>(rows, out, count, scratch);
}

// Four times the lanes, and twice the registers: a 5 x 5 window's 25 wires
// stay in registers instead of going to the stack.
template <int N, int Rank>
[[gnu::target("avx512bw,avx512vl")]] int RankRowWidest(const std::uint8_t* const* rows,
                                                        std::uint8_t* out, int count,
                                                        std::uint8_t* scratch) {
    if (count < static_cast<int>(sizeof(Bytes64))) {
        if (count < static_cast<int>(sizeof(Bytes32)))
            return RankRowWith<N, Rank, Bytes16>(rows, out, count, scratch);
        return RankRowWith<N, Rank, Bytes32>(rows, out, count, scratch);
    }
    return RankRowWith<N, Rank, Bytes64>(rows, out, count, scratch);
}

struct Entry {
    int n, rank;
    WindowRanker::RowFunction narrow, wide, widest;
};

// The histogram median's rank counted from 0: n = 3 gives (8 >> 1) - 1 = 3, n = 2 gives 0.
constexpr int HistogramRank(int n) { return ((n * n - 1) >> 1) - 1; }
// The true median from 0: n = 3 gives 4. For odd n it is one above HistogramRank, so the two lists
// share no pair.
constexpr int Median(int n) { return n * n / 2; }

template <int... N>
constexpr auto HistogramEntries(std::integer_sequence<int, N...>) {
    // Sequence values 0 .. 9 become window sizes 2 .. 11, each with its 16-, 32- and 64-lane
    // forms.
    return std::array<Entry, sizeof...(N)>{Entry{N + 2, HistogramRank(N + 2),
                                                 RankRow<N + 2, HistogramRank(N + 2)>,
                                                 RankRowWide<N + 2, HistogramRank(N + 2)>,
                                                 RankRowWidest<N + 2, HistogramRank(N + 2)>}...};
}

template <int... R>
constexpr auto MedianEntries(std::integer_sequence<int, R...>) {
    return std::array<Entry, sizeof...(R)>{Entry{2 * R + 3, Median(2 * R + 3),
                                                 RankRow<2 * R + 3, Median(2 * R + 3)>,
                                                 RankRowWide<2 * R + 3, Median(2 * R + 3)>,
                                                 RankRowWidest<2 * R + 3, Median(2 * R + 3)>}...};
}

template <std::size_t A, std::size_t B>
constexpr std::array<Entry, A + B> Join(const std::array<Entry, A>& a,
                                        const std::array<Entry, B>& b) {
    std::array<Entry, A + B> all{};
    for (std::size_t k = 0; k < A; ++k) all[k] = a[k];
    for (std::size_t k = 0; k < B; ++k) all[A + k] = b[k];
    return all;
}

constexpr auto kEntries = Join(HistogramEntries(std::make_integer_sequence<int, 10>()),  // 2 .. 11
                               MedianEntries(std::make_integer_sequence<int, 5>()));     // 3 .. 11

// Returns the first entry matching both n and rank, choosing its form by width, or nullptr when
// the pair is not listed.
WindowRanker::RowFunction Find(int n, int rank, VectorWidth width) {
    for (const Entry& entry : kEntries) {
        if (entry.n != n || entry.rank != rank) continue;
        switch (width) {
            case VectorWidth::Bytes64: return entry.widest;
            case VectorWidth::Bytes32: return entry.wide;
            case VectorWidth::Bytes16: return entry.narrow;
        }
    }
    return nullptr;
}

}  // namespace

// Every entry carries all three forms, so the narrow one tells whether the pair is listed at all.
bool WindowRanker::Supports(int n, int rank) {
    return Find(n, rank, VectorWidth::Bytes16) != nullptr;
}

// A width beyond the processor's is lowered to WidestVectors; scratch holds n rows of maxCount + 3
// (n - 1) bytes, the span of the longest row run accepts.
WindowRanker::WindowRanker(int n, int rank, int maxCount, VectorWidth width)
    : function_(Find(n, rank, std::min(width, WidestVectors()))),
      scratch_(static_cast<std::size_t>(n) * (maxCount + kColumnStep * (n - 1))) {
    if (!function_) throw std::invalid_argument("no rank network for this window");
}

int WindowRanker::run(const std::uint8_t* const* rows, std::uint8_t* out, int count) {
    return function_(rows, out, count, scratch_.data());
}

}  // namespace mq::rank
