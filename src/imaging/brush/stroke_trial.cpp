#include "imaging/brush/stroke_trial.h"

#include <algorithm>

#include "imaging/brush/stroke_lanes.h"

namespace mq {

namespace {

// The rows the current error fetches ahead of the one it sums: a tip's rows
// lie far apart in the planes.
constexpr int kAhead = 4;

// The loops over the three channels are unrolled (#pragma GCC unroll 3), so
// that the rows' pointers stay in registers.

// The tip's rows and columns whose picture positions lie within a range.
struct Span {
    int first, last;  // first > last: none
};

Span TipSpan(int origin, int side, int lo, int hi) {
    return {std::max(0, lo - origin), std::min(side - 1, hi - origin)};
}

// What the passes of a trial walk over: the tip's rows `rows` and the
// blocks of its columns from `begin` to `end` (excluded), where the
// columns inside the picture, `cols`, lie; Src's and Dst's rows from the
// first of `rows` on, from the first block's column.
struct Walk {
    const StrokeTipRows& tip;
    Span rows, cols;
    int begin, end;
    const std::uint8_t* inside;  // 0xFF on the columns inside; only where some are not
    const std::uint8_t* s[3];
    const std::uint8_t* d[3];
    std::size_t below;  // from a plane row to the next
};

// The first of the blocks of L that hold the columns, and the end of the last.
template <class L>
int BlocksBegin(Span cols) { return cols.first / L::kBytes * L::kBytes; }
template <class L>
int BlocksEnd(Span cols) { return (cols.last / L::kBytes + 1) * L::kBytes; }

template <class L>
Walk WalkOf(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip, Span rows, Span cols,
            int left, int top) {
    Walk w{tip, rows, cols, BlocksBegin<L>(cols), BlocksEnd<L>(cols), nullptr, {}, {}, src.stride()};
    for (int c = 0; c < 3; ++c) {
        w.s[c] = src.at(c, left + w.begin, top + rows.first);
        w.d[c] = dst.at(c, left + w.begin, top + rows.first);
    }
    return w;
}

// One row of the tip, its masks and weights, and the rows of Src and Dst
// under it, from the first block's column (the picture's columns at tip
// column bx lie at bx - begin).
struct Row {
    const std::uint8_t* s[3];
    const std::uint8_t* d[3];
    const std::uint8_t* stroke;
    const std::uint16_t* own;
    const std::uint16_t* mixed;
};

inline Row RowOf(const Walk& w, int by) {
    const std::size_t at = static_cast<std::size_t>(by - w.rows.first) * w.below;
    const std::size_t tipAt = static_cast<std::size_t>(by) * w.tip.stride;
    return {{w.s[0] + at, w.s[1] + at, w.s[2] + at},
            {w.d[0] + at, w.d[1] + at, w.d[2] + at},
            w.tip.stroke.data() + tipAt,
            w.tip.ownWeight.data() + tipAt,
            w.tip.colourWeight.data() + tipAt};
}

// The stroke's pixels among the row's block at bx, inside the picture.
template <class L, bool kClipped>
inline void StrokeMask(const Walk& w, const Row& row, int bx, typename L::V& m) {
    L::load(m, row.stroke + bx);
    if constexpr (kClipped) {
        typename L::V in;
        L::load(in, w.inside + bx);
        L::both(m, m, in);
    }
}

template <class L>
inline void WeightsOf(const std::uint16_t* ownRow, const std::uint16_t* mixedRow, int bx, typename L::Halves& own,
                      typename L::Halves& mixed) {
    // A block as wide as the tip's own blocks starts its words at its column.
    const std::size_t low = L::kBytes == StrokeTipRows::kBlock ? static_cast<std::size_t>(bx)
                                                               : StrokeTipRows::blockWords(bx);
    const std::size_t high = low + StrokeTipRows::kBlock / 2;
    L::load(own.low, ownRow + low);
    L::load(own.high, ownRow + high);
    L::load(mixed.low, mixedRow + low);
    L::load(mixed.high, mixedRow + high);
}

inline void FetchAhead(const Walk& w, const Row& row) {
    const std::size_t ahead = kAhead * w.below;
    for (int bx = w.begin; bx < w.end; bx += 64)
        #pragma GCC unroll 3
        for (int c = 0; c < 3; ++c) {
            _mm_prefetch(reinterpret_cast<const char*>(row.s[c] + ahead + (bx - w.begin)), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(row.d[c] + ahead + (bx - w.begin)), _MM_HINT_T0);
        }
}

// Over the stroke's pixels: the sum of |Src - Dst| and the source's sums,
// channel by channel.
struct StrokeSums {
    std::uint64_t error, source[3], count;
};

// Both in one pass; the count of pixels is the tip's own rows' where every
// column lies inside.
template <class L, bool kClipped>
StrokeSums SumStroke(const Walk& w) {
    typename L::V z, one, error, count, source[3];
    L::zero(z);
    L::bytes(one, 1);
    L::zero(error);
    L::zero(count);
    for (auto& v : source) L::zero(v);
    for (int by = w.rows.first; by <= w.rows.last; ++by) {
        const Row row = RowOf(w, by);
        if (by + kAhead <= w.rows.last) FetchAhead(w, row);
        for (int bx = w.begin; bx < w.end; bx += L::kBytes) {
            typename L::V m;
            StrokeMask<L, kClipped>(w, row, bx, m);
            if constexpr (kClipped) {
                typename L::V ones;
                L::both(ones, m, one);
                L::addDistance(count, ones, z);
            }
#pragma GCC unroll 3
            for (int c = 0; c < 3; ++c) {
                typename L::V s, d;
                L::load(s, row.s[c] + (bx - w.begin));
                L::load(d, row.d[c] + (bx - w.begin));
                L::both(s, s, m);
                L::both(d, d, m);
                L::addDistance(error, s, d);
                L::addDistance(source[c], s, z);
            }
        }
    }
    StrokeSums sums{L::total(error), {L::total(source[0]), L::total(source[1]), L::total(source[2])}, 0};
    sums.count = kClipped ? L::total(count) : w.tip.strokePixels(w.rows.first, w.rows.last);
    return sums;
}

// The stroke's colour in every word, channel by channel.
template <class L>
void ColourWords(const std::uint8_t colour[3], typename L::V words[3]) {
    for (int c = 0; c < 3; ++c) L::words(words[c], static_cast<std::uint16_t>(colour[c]));
}

// The sum of |Src - Dst with the stroke blended in| over the stroke's
// pixels, ended once it reaches the threshold, since the verdict then
// stands.
template <class L, bool kClipped>
std::int64_t TrialError(const Walk& w, const std::uint8_t colour[3], std::int64_t threshold) {
    typename L::V colours[3];
    ColourWords<L>(colour, colours);
    std::int64_t error = 0;
    for (int by = w.rows.first; by <= w.rows.last && error < threshold; ++by) {
        const Row row = RowOf(w, by);
        typename L::V sum;
        L::zero(sum);
        for (int bx = w.begin; bx < w.end; bx += L::kBytes) {
            typename L::V m;
            typename L::Halves own, mixed;
            StrokeMask<L, kClipped>(w, row, bx, m);
            WeightsOf<L>(row.own, row.mixed, bx, own, mixed);
            #pragma GCC unroll 3
            for (int c = 0; c < 3; ++c) {
                typename L::V s, d;
                L::load(s, row.s[c] + (bx - w.begin));
                L::load(d, row.d[c] + (bx - w.begin));
                L::mix(d, d, own, mixed, colours[c]);
                L::both(s, s, m);
                L::both(d, d, m);
                L::addDistance(sum, s, d);
            }
        }
        error += static_cast<std::int64_t>(L::total(sum));
    }
    return error;
}

// (error div 1024) x multiplier, a negative error counting as 0.
std::int64_t Threshold(std::int64_t error, int multiplier) { return std::max<std::int64_t>(error, 0) / 1024 * multiplier; }

template <class L, bool kClipped>
StrokeVerdict JudgeWalk(const Walk& w, const StrokeTrial& trial) {
    StrokeVerdict verdict;
    const StrokeSums sums = SumStroke<L, kClipped>(w);
    const std::int64_t threshold = Threshold(trial.errorStart + static_cast<std::int64_t>(sums.error), trial.multiplier);
    if (threshold <= 0) return verdict;  // no trial error lies below it
    // The stroke colour: the mean of Src over the stroke's pixels, black when none lies inside.
    for (int c = 0; c < 3; ++c) verdict.colour[c] = static_cast<std::uint8_t>(sums.count ? sums.source[c] / sums.count : 0);
    verdict.keep = TrialError<L, kClipped>(w, verdict.colour, threshold) < threshold;
    return verdict;
}

template <class L>
StrokeVerdict Judge(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip,
                    const StrokeTrial& trial, int x, int y) {
    const int side = tip.side, left = x - (side >> 1), top = y - (side >> 1);
    const Span rows = TipSpan(top, side, 1, src.height() - 2), cols = TipSpan(left, side, 1, src.width() - 2);
    if (rows.first > rows.last || cols.first > cols.last) {
        // No pixel inside: a black stroke, kept when the start alone makes a threshold.
        StrokeVerdict verdict;
        verdict.keep = Threshold(trial.errorStart, trial.multiplier) > 0;
        return verdict;
    }
    Walk w = WalkOf<L>(src, dst, tip, rows, cols, left, top);
    if (cols.first == 0 && cols.last == side - 1) return JudgeWalk<L, false>(w, trial);
    alignas(64) std::uint8_t inside[StrokeTipRows::kLargestSide];
    for (int bx = w.begin; bx < w.end; ++bx) inside[bx] = bx >= cols.first && bx <= cols.last ? 0xFF : 0;
    w.inside = inside;
    return JudgeWalk<L, true>(w, trial);
}

template <class L>
void Lay(ColourPlanes& dst, const StrokeTipRows& tip, const std::uint8_t colour[3], int x, int y) {
    const int side = tip.side, left = x - (side >> 1), top = y - (side >> 1);
    const Span rows = TipSpan(top, side, 0, dst.height() - 1), cols = TipSpan(left, side, 0, dst.width() - 1);
    if (rows.first > rows.last || cols.first > cols.last) return;
    typename L::V colours[3];
    ColourWords<L>(colour, colours);
    const int begin = BlocksBegin<L>(cols), end = BlocksEnd<L>(cols);
    for (int by = rows.first; by <= rows.last; ++by) {
        const std::size_t tipAt = static_cast<std::size_t>(by) * tip.stride;
        const int x0 = left + begin;
        std::uint8_t* const d[3] = {dst.at(0, x0, top + by), dst.at(1, x0, top + by), dst.at(2, x0, top + by)};
        for (int bx = begin; bx < end; bx += L::kBytes) {
            // Where nothing is painted the weights leave the byte as it is,
            // in the margins too, which no trial reads.
            typename L::Halves own, mixed;
            WeightsOf<L>(tip.ownWeight.data() + tipAt, tip.colourWeight.data() + tipAt, bx, own, mixed);
            #pragma GCC unroll 3
            for (int c = 0; c < 3; ++c) {
                typename L::V v;
                L::load(v, d[c] + (bx - begin));
                L::mix(v, v, own, mixed, colours[c]);
                L::store(d[c] + (bx - begin), v);
            }
        }
    }
}

// The narrowest vectors a row of the tip fits in: a vector reaching beyond
// the tip's row only reads more cache lines.
VectorWidth FittingVectors(int side) {
    if (side <= 16) return VectorWidth::Bytes16;
    return side <= 32 ? VectorWidth::Bytes32 : VectorWidth::Bytes64;
}

// An attempt as the forms of each width take it.
struct Attempt {
    const ColourPlanes& src;
    const ColourPlanes& dst;
    const StrokeTipRows& tip;
    const StrokeTrial& trial;
    int x, y;
};

struct Laying {
    ColourPlanes& dst;
    const StrokeTipRows& tip;
    const std::uint8_t* colour;
    int x, y;
};

// Each width's form, with the passes and the lanes' operations inlined.
[[gnu::flatten]] StrokeVerdict JudgeNarrow(const Attempt& a) {
    return Judge<stroke_lanes::Lanes16>(a.src, a.dst, a.tip, a.trial, a.x, a.y);
}
[[gnu::target("avx2"), gnu::flatten]] StrokeVerdict JudgeWide(const Attempt& a) {
    return Judge<stroke_lanes::Lanes32>(a.src, a.dst, a.tip, a.trial, a.x, a.y);
}
[[gnu::target("avx512f,avx512bw"), gnu::flatten]] StrokeVerdict JudgeWidest(const Attempt& a) {
    return Judge<stroke_lanes::Lanes64>(a.src, a.dst, a.tip, a.trial, a.x, a.y);
}
[[gnu::flatten]] void LayNarrow(const Laying& l) { Lay<stroke_lanes::Lanes16>(l.dst, l.tip, l.colour, l.x, l.y); }
[[gnu::target("avx2"), gnu::flatten]] void LayWide(const Laying& l) {
    Lay<stroke_lanes::Lanes32>(l.dst, l.tip, l.colour, l.x, l.y);
}
[[gnu::target("avx512f,avx512bw"), gnu::flatten]] void LayWidest(const Laying& l) {
    Lay<stroke_lanes::Lanes64>(l.dst, l.tip, l.colour, l.x, l.y);
}

}  // namespace

StrokeVerdict JudgeStroke(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip,
                          const StrokeTrial& trial, int x, int y, VectorWidth width) {
    const Attempt attempt{src, dst, tip, trial, x, y};
    switch (std::min({width, WidestVectors(), FittingVectors(tip.side)})) {
        case VectorWidth::Bytes64: return JudgeWidest(attempt);
        case VectorWidth::Bytes32: return JudgeWide(attempt);
        case VectorWidth::Bytes16: break;
    }
    return JudgeNarrow(attempt);
}

void FetchStroke(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip, int x, int y) {
    const int side = tip.side, left = x - (side >> 1), top = y - (side >> 1);
    const Span rows = TipSpan(top, side, 1, src.height() - 2), cols = TipSpan(left, side, 1, src.width() - 2);
    if (rows.first > rows.last || cols.first > cols.last) return;
    const std::uint8_t* const at[6] = {src.at(0, left + cols.first, top + rows.first),
                                       src.at(1, left + cols.first, top + rows.first),
                                       src.at(2, left + cols.first, top + rows.first),
                                       dst.at(0, left + cols.first, top + rows.first),
                                       dst.at(1, left + cols.first, top + rows.first),
                                       dst.at(2, left + cols.first, top + rows.first)};
    const int fetched = std::min(rows.last - rows.first + 1, kAhead), bytes = cols.last - cols.first + 1;
    for (int r = 0; r < fetched; ++r)
        for (const std::uint8_t* p : at)
            for (int b = 0; b < bytes; b += 64)
                _mm_prefetch(reinterpret_cast<const char*>(p + static_cast<std::size_t>(r) * src.stride() + b),
                             _MM_HINT_T0);
}

void LayStroke(ColourPlanes& dst, const StrokeTipRows& tip, const std::uint8_t colour[3], int x, int y,
               VectorWidth width) {
    const Laying laying{dst, tip, colour, x, y};
    switch (std::min({width, WidestVectors(), FittingVectors(tip.side)})) {
        case VectorWidth::Bytes64: return LayWidest(laying);
        case VectorWidth::Bytes32: return LayWide(laying);
        case VectorWidth::Bytes16: break;
    }
    LayNarrow(laying);
}

}  // namespace mq
