#include "imaging/brush/stroke_trial.h"

#include <algorithm>
#include <array>

#include "imaging/brush/stroke_lanes.h"

namespace mq {

namespace {

// The rows the current error fetches ahead of the one it sums: a tip's rows
// lie far apart in the planes.
constexpr int kAhead = 4;

// A team shares a trial's rows when the trial reads at least this many
// blocks of rows: a round of the team then takes less than a tenth of the
// trial. Each band holds at least kBandRows rows.
constexpr int kSharedBlockRows = 256;
constexpr int kBandRows = 16;
constexpr int kMostBands = 64;

// The loops over the three channels are unrolled (#pragma GCC unroll 3), so
// that the rows' pointers stay in registers.

// The tip's rows and columns whose picture positions lie within a range.
struct Span {
    int first, last;  // first > last: none
    bool empty() const { return first > last; }
    int count() const { return last - first + 1; }
};

Span TipSpan(int origin, int side, int lo, int hi) {
    return {std::max(0, lo - origin), std::min(side - 1, hi - origin)};
}

// The first of the blocks of `lanes` bytes that hold the columns, and the
// end of the last.
int BlocksBegin(Span cols, int lanes) { return cols.first / lanes * lanes; }
int BlocksEnd(Span cols, int lanes) { return (cols.last / lanes + 1) * lanes; }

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

Walk WalkOf(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip, Span rows, Span cols,
            int left, int top, int lanes) {
    Walk w{tip, rows, cols, BlocksBegin(cols, lanes), BlocksEnd(cols, lanes), nullptr, {}, {}, src.stride()};
    for (int c = 0; c < 3; ++c) {
        w.s[c] = src.at(c, left + w.begin, top + rows.first);
        w.d[c] = dst.at(c, left + w.begin, top + rows.first);
    }
    return w;
}

// Band b of `bands` of the walk's rows.
Walk BandOf(const Walk& w, std::size_t b, std::size_t bands) {
    const auto at = [&](std::size_t k) {
        return w.rows.first + static_cast<int>(static_cast<std::size_t>(w.rows.count()) * k / bands);
    };
    Walk band = w;
    band.rows = {at(b), at(b + 1) - 1};
    const std::size_t skipped = static_cast<std::size_t>(band.rows.first - w.rows.first) * w.below;
    for (int c = 0; c < 3; ++c) {
        band.s[c] += skipped;
        band.d[c] += skipped;
    }
    return band;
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
    std::uint64_t error = 0, source[3] = {0, 0, 0}, count = 0;
    StrokeSums& operator+=(const StrokeSums& o) {
        error += o.error;
        for (int c = 0; c < 3; ++c) source[c] += o.source[c];
        count += o.count;
        return *this;
    }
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
    StrokeSums sums;
    sums.error = L::total(error);
    for (int c = 0; c < 3; ++c) sums.source[c] = L::total(source[c]);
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

// The rows of a stroke laid into Dst: the tip's rows and columns inside it.
struct Laying {
    ColourPlanes& dst;
    const StrokeTipRows& tip;
    const std::uint8_t* colour;
    int left, top;
    Span rows, cols;
};

template <class L>
void LayRows(const Laying& l) {
    typename L::V colours[3];
    ColourWords<L>(l.colour, colours);
    const int begin = BlocksBegin(l.cols, L::kBytes), end = BlocksEnd(l.cols, L::kBytes), x0 = l.left + begin;
    for (int by = l.rows.first; by <= l.rows.last; ++by) {
        const std::size_t tipAt = static_cast<std::size_t>(by) * l.tip.stride;
        const int y = l.top + by;
        std::uint8_t* const d[3] = {l.dst.at(0, x0, y), l.dst.at(1, x0, y), l.dst.at(2, x0, y)};
        for (int bx = begin; bx < end; bx += L::kBytes) {
            // Where nothing is painted the weights leave the byte as it is,
            // in the margins too, which no trial reads.
            typename L::Halves own, mixed;
            WeightsOf<L>(l.tip.ownWeight.data() + tipAt, l.tip.colourWeight.data() + tipAt, bx, own, mixed);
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

// The passes of one width.
template <class L>
struct Passes {
    static StrokeSums sum(const Walk& w) { return w.inside ? SumStroke<L, true>(w) : SumStroke<L, false>(w); }
    static std::int64_t trial(const Walk& w, const std::uint8_t* colour, std::int64_t threshold) {
        return w.inside ? TrialError<L, true>(w, colour, threshold) : TrialError<L, false>(w, colour, threshold);
    }
};

// Each width's form of each pass, with the lanes' operations inlined.
[[gnu::flatten]] StrokeSums SumNarrow(const Walk& w) { return Passes<stroke_lanes::Lanes16>::sum(w); }
[[gnu::target("avx2"), gnu::flatten]] StrokeSums SumWide(const Walk& w) {
    return Passes<stroke_lanes::Lanes32>::sum(w);
}
[[gnu::target("avx512f,avx512bw"), gnu::flatten]] StrokeSums SumWidest(const Walk& w) {
    return Passes<stroke_lanes::Lanes64>::sum(w);
}
[[gnu::flatten]] std::int64_t TrialNarrow(const Walk& w, const std::uint8_t* colour, std::int64_t threshold) {
    return Passes<stroke_lanes::Lanes16>::trial(w, colour, threshold);
}
[[gnu::target("avx2"), gnu::flatten]] std::int64_t TrialWide(const Walk& w, const std::uint8_t* colour,
                                                            std::int64_t threshold) {
    return Passes<stroke_lanes::Lanes32>::trial(w, colour, threshold);
}
[[gnu::target("avx512f,avx512bw"), gnu::flatten]] std::int64_t TrialWidest(const Walk& w, const std::uint8_t* colour,
                                                                          std::int64_t threshold) {
    return Passes<stroke_lanes::Lanes64>::trial(w, colour, threshold);
}
[[gnu::flatten]] void LayNarrow(const Laying& l) { LayRows<stroke_lanes::Lanes16>(l); }
[[gnu::target("avx2"), gnu::flatten]] void LayWide(const Laying& l) { LayRows<stroke_lanes::Lanes32>(l); }
[[gnu::target("avx512f,avx512bw"), gnu::flatten]] void LayWidest(const Laying& l) {
    LayRows<stroke_lanes::Lanes64>(l);
}

struct Forms {
    int lanes;
    StrokeSums (*sum)(const Walk&);
    std::int64_t (*trial)(const Walk&, const std::uint8_t*, std::int64_t);
    void (*lay)(const Laying&);
};

constexpr Forms kNarrow{16, SumNarrow, TrialNarrow, LayNarrow};
constexpr Forms kWide{32, SumWide, TrialWide, LayWide};
constexpr Forms kWidest{64, SumWidest, TrialWidest, LayWidest};

// The forms of the widest vectors allowed, the processor runs and a tip's
// row fits in: a vector reaching beyond the tip's row only reads more cache
// lines.
const Forms& FormsFor(VectorWidth width, int side) {
    const VectorWidth fitting = side <= 16 ? VectorWidth::Bytes16 : side <= 32 ? VectorWidth::Bytes32 : VectorWidth::Bytes64;
    switch (std::min({width, WidestVectors(), fitting})) {
        case VectorWidth::Bytes64: return kWidest;
        case VectorWidth::Bytes32: return kWide;
        case VectorWidth::Bytes16: break;
    }
    return kNarrow;
}

// How many bands a team shares a pass over `rows` rows of `blocks` blocks
// in; 1 when the pass is done on the calling thread alone.
std::size_t BandsFor(const TileTeam* team, int rows, int blocks) {
    if (!team || team->helpers() == 0 || rows * blocks < kSharedBlockRows) return 1;
    return std::min<std::size_t>({static_cast<std::size_t>(rows / kBandRows), 4 * (team->helpers() + 1), kMostBands});
}

// (error div 1024) x multiplier, a negative error counting as 0.
std::int64_t Threshold(std::int64_t error, int multiplier) { return std::max<std::int64_t>(error, 0) / 1024 * multiplier; }

StrokeSums SumOver(const Forms& f, const Walk& w, TileTeam* team, std::size_t bands) {
    if (bands == 1) return f.sum(w);
    std::array<StrokeSums, kMostBands> parts;
    auto band = [&](std::size_t b) { parts[b] = f.sum(BandOf(w, b, bands)); };
    team->run(bands, band);
    StrokeSums sums;
    for (std::size_t b = 0; b < bands; ++b) sums += parts[b];
    return sums;
}

// A band that reaches the threshold alone decides the verdict, as the
// whole sum would; otherwise the bands' sums make the whole.
std::int64_t TrialOver(const Forms& f, const Walk& w, const std::uint8_t* colour, std::int64_t threshold,
                       TileTeam* team, std::size_t bands) {
    if (bands == 1) return f.trial(w, colour, threshold);
    std::array<std::int64_t, kMostBands> parts;
    auto band = [&](std::size_t b) { parts[b] = f.trial(BandOf(w, b, bands), colour, threshold); };
    team->run(bands, band);
    std::int64_t error = 0;
    for (std::size_t b = 0; b < bands; ++b) error += parts[b];
    return error;
}

StrokeVerdict Judge(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip,
                    const StrokeTrial& trial, int x, int y, VectorWidth width, TileTeam* team) {
    const Forms& f = FormsFor(width, tip.side);
    const int side = tip.side, left = x - (side >> 1), top = y - (side >> 1);
    const Span rows = TipSpan(top, side, 1, src.height() - 2), cols = TipSpan(left, side, 1, src.width() - 2);
    StrokeVerdict verdict;
    if (rows.empty() || cols.empty()) {
        // No pixel inside: a black stroke, kept when the start alone makes a threshold.
        verdict.keep = Threshold(trial.errorStart, trial.multiplier) > 0;
        return verdict;
    }
    Walk w = WalkOf(src, dst, tip, rows, cols, left, top, f.lanes);
    alignas(64) std::uint8_t inside[StrokeTipRows::kLargestSide];
    if (cols.first > 0 || cols.last < side - 1) {
        for (int bx = w.begin; bx < w.end; ++bx) inside[bx] = bx >= cols.first && bx <= cols.last ? 0xFF : 0;
        w.inside = inside;
    }
    const std::size_t bands = BandsFor(team, rows.count(), (w.end - w.begin) / f.lanes);
    const StrokeSums sums = SumOver(f, w, team, bands);
    const std::int64_t threshold = Threshold(trial.errorStart + static_cast<std::int64_t>(sums.error), trial.multiplier);
    if (threshold <= 0) return verdict;  // no trial error lies below it
    // The stroke colour: the mean of Src over the stroke's pixels, black when none lies inside.
    for (int c = 0; c < 3; ++c)
        verdict.colour[c] = static_cast<std::uint8_t>(sums.count ? sums.source[c] / sums.count : 0);
    verdict.keep = TrialOver(f, w, verdict.colour, threshold, team, bands) < threshold;
    return verdict;
}

void Lay(ColourPlanes& dst, const StrokeTipRows& tip, const std::uint8_t colour[3], int x, int y,
         VectorWidth width, TileTeam* team) {
    const Forms& f = FormsFor(width, tip.side);
    const int side = tip.side, left = x - (side >> 1), top = y - (side >> 1);
    const Span rows = TipSpan(top, side, 0, dst.height() - 1), cols = TipSpan(left, side, 0, dst.width() - 1);
    if (rows.empty() || cols.empty()) return;
    const Laying laying{dst, tip, colour, left, top, rows, cols};
    const std::size_t bands =
        BandsFor(team, rows.count(), (BlocksEnd(cols, f.lanes) - BlocksBegin(cols, f.lanes)) / f.lanes);
    if (bands == 1) return f.lay(laying);
    // Each band lays rows of its own.
    auto band = [&](std::size_t b) {
        Laying part = laying;
        const auto at = [&](std::size_t k) {
            return rows.first + static_cast<int>(static_cast<std::size_t>(rows.count()) * k / bands);
        };
        part.rows = {at(b), at(b + 1) - 1};
        f.lay(part);
    };
    team->run(bands, band);
}

}  // namespace

StrokeVerdict JudgeStroke(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip,
                          const StrokeTrial& trial, int x, int y, VectorWidth width) {
    return Judge(src, dst, tip, trial, x, y, width, nullptr);
}

StrokeVerdict JudgeStroke(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip,
                          const StrokeTrial& trial, int x, int y, TileTeam& team) {
    return Judge(src, dst, tip, trial, x, y, WidestVectors(), &team);
}

void FetchStroke(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip, int x, int y) {
    const int side = tip.side, left = x - (side >> 1), top = y - (side >> 1);
    const Span rows = TipSpan(top, side, 1, src.height() - 2), cols = TipSpan(left, side, 1, src.width() - 2);
    if (rows.empty() || cols.empty()) return;
    const std::uint8_t* const at[6] = {src.at(0, left + cols.first, top + rows.first),
                                       src.at(1, left + cols.first, top + rows.first),
                                       src.at(2, left + cols.first, top + rows.first),
                                       dst.at(0, left + cols.first, top + rows.first),
                                       dst.at(1, left + cols.first, top + rows.first),
                                       dst.at(2, left + cols.first, top + rows.first)};
    const int fetched = std::min(rows.count(), kAhead), bytes = cols.count();
    for (int r = 0; r < fetched; ++r)
        for (const std::uint8_t* p : at)
            for (int b = 0; b < bytes; b += 64)
                _mm_prefetch(reinterpret_cast<const char*>(p + static_cast<std::size_t>(r) * src.stride() + b),
                             _MM_HINT_T0);
}

void LayStroke(ColourPlanes& dst, const StrokeTipRows& tip, const std::uint8_t colour[3], int x, int y,
               VectorWidth width) {
    Lay(dst, tip, colour, x, y, width, nullptr);
}

void LayStroke(ColourPlanes& dst, const StrokeTipRows& tip, const std::uint8_t colour[3], int x, int y,
               TileTeam& team) {
    Lay(dst, tip, colour, x, y, WidestVectors(), &team);
}

}  // namespace mq
