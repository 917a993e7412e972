#include "imaging/brush/stroke_trial.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "imaging/brush/stroke_lanes.h"

namespace mq {

namespace {

// The rows the current error fetches ahead of the one it sums: a tip's rows
// lie far apart in the planes. A trial of a few rows is over before the
// fetches would arrive, and only spends their instructions.
constexpr int kAhead = 4;
constexpr int kFewestFetchedRows = 24;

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
    const StrokeTipRows* tip;
    Span rows, cols;
    int begin, end;
    // Where some columns lie outside: at tip column bx, rise[bx] is 0xFF
    // from the first column inside on, fall[bx] up to the last; else null.
    const std::uint8_t* rise;
    const std::uint8_t* fall;
    const std::uint8_t* s[3];
    const std::uint8_t* d[3];
    std::size_t below;  // from a plane row to the next
};

// Fills `w` field by field, in place: a walk made aside and copied in
// whole is read back in pieces of other sizes than it was written in, which
// holds up every small trial.
void PlaceWalk(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip, Span rows, Span cols,
               int left, int top, int lanes, Walk& w) {
    w.tip = &tip;
    w.rows = rows;
    w.cols = cols;
    w.begin = BlocksBegin(cols, lanes);
    w.end = BlocksEnd(cols, lanes);
    w.rise = w.fall = nullptr;
    w.below = src.stride();
    for (int c = 0; c < 3; ++c) {
        w.s[c] = src.at(c, left + w.begin, top + rows.first);
        w.d[c] = dst.at(c, left + w.begin, top + rows.first);
    }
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

// The blocks of `lanes` bytes from `begin` to `end` (excluded) that hold
// stroke pixels of tip row by: a block without any adds nothing to a sum,
// and its weights leave every byte as it is.
struct Blocks {
    int begin, end;
};

inline Blocks StrokeBlocks(const StrokeTipRows& tip, int by, int begin, int end, int lanes) {
    const StrokeTipRows::Columns columns = tip.strokeColumns[static_cast<std::size_t>(by)];
    if (columns.first > columns.last) return {begin, begin};
    return {std::max(begin, columns.first / lanes * lanes), std::min(end, (columns.last / lanes + 1) * lanes)};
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
    const std::size_t tipAt = static_cast<std::size_t>(by) * w.tip->stride;
    return {{w.s[0] + at, w.s[1] + at, w.s[2] + at},
            {w.d[0] + at, w.d[1] + at, w.d[2] + at},
            w.tip->stroke.data() + tipAt,
            w.tip->ownWeight.data() + tipAt,
            w.tip->colourWeight.data() + tipAt};
}

// The stroke's pixels among the row's block at bx, inside the picture.
template <class L, bool kClipped>
inline void StrokeMask(const Walk& w, const Row& row, int bx, typename L::V& m) {
    L::load(m, row.stroke + bx);
    if constexpr (kClipped) {
        typename L::V in;
        L::load(in, w.rise + bx);
        L::both(m, m, in);
        L::load(in, w.fall + bx);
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

// Row by + kAhead's blocks that hold stroke pixels.
inline void FetchAhead(const Walk& w, const Row& row, int by) {
    const std::size_t ahead = kAhead * w.below;
    const Blocks blocks = StrokeBlocks(*w.tip, by + kAhead, w.begin, w.end, 64);
    for (int bx = blocks.begin; bx < blocks.end; bx += 64)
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
    const int lastFetching = w.rows.count() < kFewestFetchedRows ? w.rows.first - 1 : w.rows.last - kAhead;
    for (int by = w.rows.first; by <= w.rows.last; ++by) {
        const Row row = RowOf(w, by);
        if (by <= lastFetching) FetchAhead(w, row, by);
        const Blocks blocks = StrokeBlocks(*w.tip, by, w.begin, w.end, L::kBytes);
        for (int bx = blocks.begin; bx < blocks.end; bx += L::kBytes) {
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
    sums.count = kClipped ? L::total(count) : w.tip->strokePixels(w.rows.first, w.rows.last);
    return sums;
}

// The same sums for a tip of at most sixteen columns, whose walk is one
// block of sixteen bytes a row, two rows at a time in the halves of a
// thirty-two-byte vector: the same bytes summed as by SumStroke, in half
// the vector operations. The columns inside the picture are the same in
// every row.
[[gnu::target("avx2")]] inline __m256i RowPair(const std::uint8_t* row, std::size_t below) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + below)), 1);
}

[[gnu::target("avx2")]] inline __m256i LastRow(const std::uint8_t* row) {
    return _mm256_zextsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row)));
}

// Two rows from `row` on, or (kPair false) the one row with nothing above it.
template <bool kPair>
[[gnu::target("avx2")]] inline __m256i Rows(const std::uint8_t* row, std::size_t below) {
    if constexpr (kPair) return RowPair(row, below);
    return LastRow(row);
}

struct PairSums {
    __m256i error, count, source[3];
};

template <bool kClipped, bool kPair>
[[gnu::target("avx2")]] inline void AddRows(const Walk& w, int by, const __m256i& inside, PairSums& sums) {
    const __m256i z = _mm256_setzero_si256();
    const std::size_t at = static_cast<std::size_t>(by - w.rows.first) * w.below;
    const std::size_t tipBelow = static_cast<std::size_t>(w.tip->stride);
    const __m256i m =
        _mm256_and_si256(Rows<kPair>(w.tip->stroke.data() + w.begin + static_cast<std::size_t>(by) * tipBelow, tipBelow),
                         inside);
    if constexpr (kClipped)
        sums.count = _mm256_add_epi64(sums.count, _mm256_sad_epu8(_mm256_and_si256(m, _mm256_set1_epi8(1)), z));
#pragma GCC unroll 3
    for (int c = 0; c < 3; ++c) {
        const __m256i s = _mm256_and_si256(Rows<kPair>(w.s[c] + at, w.below), m);
        const __m256i d = _mm256_and_si256(Rows<kPair>(w.d[c] + at, w.below), m);
        sums.error = _mm256_add_epi64(sums.error, _mm256_sad_epu8(s, d));
        sums.source[c] = _mm256_add_epi64(sums.source[c], _mm256_sad_epu8(s, z));
    }
}

template <bool kClipped>
[[gnu::target("avx2")]] StrokeSums SumRowPairs(const Walk& w) {
    using L = stroke_lanes::Lanes32;
    const __m256i z = _mm256_setzero_si256();
    PairSums sums{z, z, {z, z, z}};
    __m256i inside = _mm256_set1_epi8(-1);
    if constexpr (kClipped)
        inside = _mm256_broadcastsi128_si256(
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w.rise + w.begin)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(w.fall + w.begin))));
    int by = w.rows.first;
    for (; by < w.rows.last; by += 2) AddRows<kClipped, true>(w, by, inside, sums);
    if (by == w.rows.last) AddRows<kClipped, false>(w, by, inside, sums);
    StrokeSums out;
    out.error = L::total(sums.error);
    for (int c = 0; c < 3; ++c) out.source[c] = L::total(sums.source[c]);
    out.count = kClipped ? L::total(sums.count) : w.tip->strokePixels(w.rows.first, w.rows.last);
    return out;
}

// The stroke's colour in every word, channel by channel.
template <class L>
void ColourWords(const std::uint8_t colour[3], typename L::V words[3]) {
    for (int c = 0; c < 3; ++c) L::words(words[c], static_cast<std::uint16_t>(colour[c]));
}

// Where a trial that lays its stroke as it goes writes: Dst's rows from the
// walk's first row and block, and the bytes they held before, a row of
// each channel's blocks after another for each tip row.
struct Patch {
    std::uint8_t* out[3];
    std::uint8_t* kept;
    std::size_t keptRow;  // bytes from one row's kept bytes to the next's
};

struct PatchRows {
    std::int64_t error;
    int rows;  // the rows summed (and written, for a trial that lays), from the walk's first
};

// The sum of |Src - Dst with the stroke blended in| over the stroke's
// pixels, ended once it reaches the threshold, since the verdict then
// stands. A trial that lays (kLays) writes each row's painting with the
// stroke in every block as it sums the row, its bytes before kept in the
// patch.
template <class L, bool kClipped, bool kLays>
PatchRows TrialRows(const Walk& w, const Patch* patch, const std::uint8_t colour[3], std::int64_t threshold) {
    typename L::V colours[3];
    ColourWords<L>(colour, colours);
    const int blockBytes = w.end - w.begin;
    PatchRows done{0, 0};
    for (int by = w.rows.first; by <= w.rows.last && done.error < threshold; ++by, ++done.rows) {
        const Row row = RowOf(w, by);
        const std::size_t at = static_cast<std::size_t>(by - w.rows.first) * w.below;
        std::uint8_t* const kept =
            kLays ? patch->kept + static_cast<std::size_t>(by - w.rows.first) * patch->keptRow : nullptr;
        typename L::V sum;
        L::zero(sum);
        const Blocks blocks = StrokeBlocks(*w.tip, by, w.begin, w.end, L::kBytes);
        for (int bx = blocks.begin; bx < blocks.end; bx += L::kBytes) {
            typename L::V m;
            typename L::Halves own, mixed;
            StrokeMask<L, kClipped>(w, row, bx, m);
            WeightsOf<L>(row.own, row.mixed, bx, own, mixed);
#pragma GCC unroll 3
            for (int c = 0; c < 3; ++c) {
                typename L::V s, d, t;
                L::load(s, row.s[c] + (bx - w.begin));
                L::load(d, row.d[c] + (bx - w.begin));
                L::mix(t, d, own, mixed, colours[c]);
                if constexpr (kLays) {
                    L::store(patch->out[c] + at + (bx - w.begin), t);
                    L::store(kept + c * blockBytes + (bx - w.begin), d);
                }
                L::both(s, s, m);
                L::both(t, t, m);
                L::addDistance(sum, s, t);
            }
        }
        done.error += static_cast<std::int64_t>(L::total(sum));
    }
    return done;
}

// Where a stroke is laid into Dst: tip rows `rows`, in the blocks of tip
// columns from `begin` to `end` (excluded).
struct Laying {
    ColourPlanes& dst;
    const StrokeTipRows& tip;
    const std::uint8_t* colour;
    int left, top;
    Span rows;
    int begin, end;
};

template <class L>
void LayRows(const Laying& l) {
    typename L::V colours[3];
    ColourWords<L>(l.colour, colours);
    const int begin = l.begin, end = l.end, x0 = l.left + begin;
    for (int by = l.rows.first; by <= l.rows.last; ++by) {
        const std::size_t tipAt = static_cast<std::size_t>(by) * l.tip.stride;
        const int y = l.top + by;
        std::uint8_t* const d[3] = {l.dst.at(0, x0, y), l.dst.at(1, x0, y), l.dst.at(2, x0, y)};
        const Blocks blocks = StrokeBlocks(l.tip, by, begin, end, L::kBytes);
        for (int bx = blocks.begin; bx < blocks.end; bx += L::kBytes) {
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
    static StrokeSums sum(const Walk& w) { return w.rise ? SumStroke<L, true>(w) : SumStroke<L, false>(w); }
    static std::int64_t trial(const Walk& w, const std::uint8_t* colour, std::int64_t threshold) {
        return (w.rise ? TrialRows<L, true, false>(w, nullptr, colour, threshold)
                       : TrialRows<L, false, false>(w, nullptr, colour, threshold))
            .error;
    }
    static PatchRows trialLaying(const Walk& w, const Patch& p, const std::uint8_t* colour, std::int64_t threshold) {
        return w.rise ? TrialRows<L, true, true>(w, &p, colour, threshold) : TrialRows<L, false, true>(w, &p, colour, threshold);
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
[[gnu::target("avx2"), gnu::flatten]] StrokeSums SumPaired(const Walk& w) {
    return w.rise ? SumRowPairs<true>(w) : SumRowPairs<false>(w);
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
[[gnu::flatten]] PatchRows TrialLayingNarrow(const Walk& w, const Patch& p, const std::uint8_t* colour,
                                             std::int64_t threshold) {
    return Passes<stroke_lanes::Lanes16>::trialLaying(w, p, colour, threshold);
}
[[gnu::target("avx2"), gnu::flatten]] PatchRows TrialLayingWide(const Walk& w, const Patch& p,
                                                               const std::uint8_t* colour, std::int64_t threshold) {
    return Passes<stroke_lanes::Lanes32>::trialLaying(w, p, colour, threshold);
}
[[gnu::target("avx512f,avx512bw"), gnu::flatten]] PatchRows TrialLayingWidest(const Walk& w, const Patch& p,
                                                                             const std::uint8_t* colour,
                                                                             std::int64_t threshold) {
    return Passes<stroke_lanes::Lanes64>::trialLaying(w, p, colour, threshold);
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
    PatchRows (*trialLaying)(const Walk&, const Patch&, const std::uint8_t*, std::int64_t);
    void (*lay)(const Laying&);
};

constexpr Forms kNarrow{16, SumNarrow, TrialNarrow, TrialLayingNarrow, LayNarrow};
constexpr Forms kWide{32, SumWide, TrialWide, TrialLayingWide, LayWide};
constexpr Forms kWidest{64, SumWidest, TrialWidest, TrialLayingWidest, LayWidest};
// A tip of at most sixteen columns where 32-byte vectors run: the sixteen-
// byte passes, the sums two rows a vector.
constexpr Forms kPaired{16, SumPaired, TrialNarrow, TrialLayingNarrow, LayNarrow};

// The forms of the widest vectors allowed, the processor runs and a tip's
// row fits in: a vector reaching beyond the tip's row only reads more cache
// lines.
const Forms& FormsFor(VectorWidth width, int side) {
    const VectorWidth allowed = std::min(width, WidestVectors());
    if (side <= 16) return allowed >= VectorWidth::Bytes32 ? kPaired : kNarrow;
    switch (std::min(allowed, side <= 32 ? VectorWidth::Bytes32 : VectorWidth::Bytes64)) {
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

// The trial error, each band laying its rows as it sums them; where the
// sum reaches the threshold the bands put their rows back.
std::int64_t TrialLayingOver(const Forms& f, const Walk& w, const Patch& patch, const std::uint8_t* colour,
                             std::int64_t threshold, TileTeam* team, std::size_t bands) {
    std::array<PatchRows, kMostBands> parts;
    auto band = [&](std::size_t b) {
        const Walk part = BandOf(w, b, bands);
        Patch p = patch;
        const auto skipped = static_cast<std::size_t>(part.rows.first - w.rows.first);
        for (std::uint8_t*& out : p.out) out += skipped * w.below;
        p.kept += skipped * p.keptRow;
        parts[b] = f.trialLaying(part, p, colour, threshold);
    };
    if (bands == 1)
        band(0);
    else
        team->run(bands, band);
    std::int64_t error = 0;
    for (std::size_t b = 0; b < bands; ++b) error += parts[b].error;
    if (error < threshold) return error;
    // Each row's blocks that hold stroke pixels, as the bands wrote them.
    const std::size_t blockBytes = static_cast<std::size_t>(w.end - w.begin);
    for (std::size_t b = 0; b < bands; ++b) {
        const auto first = static_cast<std::size_t>(BandOf(w, b, bands).rows.first - w.rows.first);
        for (std::size_t r = first; r < first + static_cast<std::size_t>(parts[b].rows); ++r) {
            const Blocks blocks = StrokeBlocks(*w.tip, w.rows.first + static_cast<int>(r), w.begin, w.end, f.lanes);
            if (blocks.begin >= blocks.end) continue;
            const auto skipped = static_cast<std::size_t>(blocks.begin - w.begin);
            const std::uint8_t* kept = patch.kept + r * patch.keptRow + skipped;
            for (int c = 0; c < 3; ++c)
                std::memcpy(patch.out[c] + r * w.below + skipped, kept + c * blockBytes,
                            static_cast<std::size_t>(blocks.end - blocks.begin));
        }
    }
    return error;
}

// Lays the rows `rows` in the blocks from `begin` to `end`, the rows
// shared by the team in bands when there are many.
void LayOver(const Forms& f, const Laying& laying, TileTeam* team) {
    if (laying.rows.empty() || laying.begin >= laying.end) return;
    const std::size_t bands = BandsFor(team, laying.rows.count(), (laying.end - laying.begin) / f.lanes);
    if (bands == 1) return f.lay(laying);
    // Each band lays rows of its own.
    auto band = [&](std::size_t b) {
        Laying part = laying;
        const auto at = [&](std::size_t k) {
            return laying.rows.first + static_cast<int>(static_cast<std::size_t>(laying.rows.count()) * k / bands);
        };
        part.rows = {at(b), at(b + 1) - 1};
        f.lay(part);
    };
    team->run(bands, band);
}

// Steps of bytes, 0 then 0xFF and 0xFF then 0, each half as long as a
// tip's row and a vector: a trial's columns inside are those where the one
// has risen and the other not yet fallen.
constexpr int kStepHalf = StrokeTipRows::kLargestSide + StrokeTipRows::kBlock;
constexpr auto Step(std::uint8_t before) {
    std::array<std::uint8_t, 2 * kStepHalf> step{};
    for (int i = 0; i < 2 * kStepHalf; ++i) step[i] = i < kStepHalf ? before : static_cast<std::uint8_t>(~before);
    return step;
}
alignas(64) constexpr auto kRise = Step(0);
alignas(64) constexpr auto kFall = Step(0xFF);

// A trial at (x, y): the tip's rows and columns inside the picture (strictly,
// away from its border rows and columns), of the rows those from the first
// to the last that hold stroke pixels, and the walk over them; false when
// no stroke pixel can lie inside.
bool PlaceTrial(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip, int x, int y, int lanes,
                Walk& w) {
    const int side = tip.side, left = x - (side >> 1), top = y - (side >> 1);
    const Span inside = TipSpan(top, side, 1, src.height() - 2), cols = TipSpan(left, side, 1, src.width() - 2);
    const Span rows{std::max(inside.first, tip.strokeTop), std::min(inside.last, tip.strokeBottom)};
    if (rows.empty() || cols.empty()) return false;
    PlaceWalk(src, dst, tip, rows, cols, left, top, lanes, w);
    if (cols.first > 0 || cols.last < side - 1) {
        w.rise = kRise.data() + kStepHalf - cols.first;
        w.fall = kFall.data() + kStepHalf - cols.last - 1;
    }
    return true;
}

// The current error's threshold and, when it is above 0 (a trial can then
// keep the stroke), the stroke colour (the mean of Src over the stroke's
// pixels, black when none lies inside) into `verdict`.
std::int64_t ThresholdAndColour(const Forms& f, const Walk& w, const StrokeTrial& trial, TileTeam* team,
                                std::size_t bands, StrokeVerdict& verdict) {
    const StrokeSums sums = SumOver(f, w, team, bands);
    const std::int64_t threshold = Threshold(trial.errorStart + static_cast<std::int64_t>(sums.error), trial.multiplier);
    if (threshold > 0)
        for (int c = 0; c < 3; ++c)
            verdict.colour[c] = static_cast<std::uint8_t>(sums.count ? sums.source[c] / sums.count : 0);
    return threshold;
}

StrokeVerdict Judge(const ColourPlanes& src, const ColourPlanes& dst, const StrokeTipRows& tip,
                    const StrokeTrial& trial, int x, int y, VectorWidth width, TileTeam* team) {
    const Forms& f = FormsFor(width, tip.side);
    StrokeVerdict verdict;
    Walk w{&tip, {}, {}, 0, 0, nullptr, nullptr, {}, {}, 0};
    if (!PlaceTrial(src, dst, tip, x, y, f.lanes, w)) {
        // No pixel inside: a black stroke, kept when the start alone makes a threshold.
        verdict.keep = Threshold(trial.errorStart, trial.multiplier) > 0;
        return verdict;
    }
    const std::size_t bands = BandsFor(team, w.rows.count(), (w.end - w.begin) / f.lanes);
    const std::int64_t threshold = ThresholdAndColour(f, w, trial, team, bands, verdict);
    if (threshold <= 0) {
        verdict = {};  // no trial error lies below it
        return verdict;
    }
    verdict.keep = TrialOver(f, w, verdict.colour, threshold, team, bands) < threshold;
    return verdict;
}

// The laying of a stroke at (x, y) over Dst's rows and columns it covers.
Laying LayingOf(ColourPlanes& dst, const StrokeTipRows& tip, const std::uint8_t colour[3], int x, int y, int lanes) {
    const int side = tip.side, left = x - (side >> 1), top = y - (side >> 1);
    const Span rows = TipSpan(top, side, 0, dst.height() - 1), cols = TipSpan(left, side, 0, dst.width() - 1);
    if (rows.empty() || cols.empty()) return {dst, tip, colour, left, top, {0, -1}, 0, 0};
    return {dst, tip, colour, left, top, rows, BlocksBegin(cols, lanes), BlocksEnd(cols, lanes)};
}

void Lay(ColourPlanes& dst, const StrokeTipRows& tip, const std::uint8_t colour[3], int x, int y,
         VectorWidth width, TileTeam* team) {
    const Forms& f = FormsFor(width, tip.side);
    LayOver(f, LayingOf(dst, tip, colour, x, y, f.lanes), team);
}

// What laying a kept stroke adds to the trial's own rows and blocks: the
// picture's border rows and columns the tip covers.
void LayBeyondTrial(const Forms& f, const Laying& all, const Walk& w, TileTeam* team) {
    Laying part = all;
    part.rows = {all.rows.first, w.rows.first - 1};
    LayOver(f, part, team);
    part.rows = {w.rows.last + 1, all.rows.last};
    LayOver(f, part, team);
    part.rows = w.rows;
    part.end = w.begin;
    LayOver(f, part, team);
    part.begin = w.end;
    part.end = all.end;
    LayOver(f, part, team);
}

StrokeVerdict JudgeAndLay(const ColourPlanes& src, ColourPlanes& dst, const StrokeTipRows& tip,
                          const StrokeTrial& trial, int x, int y, std::vector<std::uint8_t>& scratch,
                          VectorWidth width, TileTeam* team) {
    const Forms& f = FormsFor(width, tip.side);
    Walk w{&tip, {}, {}, 0, 0, nullptr, nullptr, {}, {}, 0};
    if (trial.errorStart <= 0 || !PlaceTrial(src, dst, tip, x, y, f.lanes, w)) {
        const StrokeVerdict verdict = Judge(src, dst, tip, trial, x, y, width, team);
        if (verdict.keep) Lay(dst, tip, verdict.colour, x, y, width, team);
        return verdict;
    }
    StrokeVerdict verdict;
    const std::size_t bands = BandsFor(team, w.rows.count(), (w.end - w.begin) / f.lanes);
    const std::int64_t threshold = ThresholdAndColour(f, w, trial, team, bands, verdict);
    if (threshold <= 0) return {};
    const Laying all = LayingOf(dst, tip, verdict.colour, x, y, f.lanes);
    const std::size_t keptRow = 3 * static_cast<std::size_t>(w.end - w.begin);
    const std::size_t kept = keptRow * static_cast<std::size_t>(w.rows.count());
    if (scratch.size() < kept) scratch.resize(kept);  // grown once, then only reused
    const int x0 = all.left + w.begin, y0 = all.top + w.rows.first;
    const Patch patch{{dst.at(0, x0, y0), dst.at(1, x0, y0), dst.at(2, x0, y0)}, scratch.data(), keptRow};
    verdict.keep = TrialLayingOver(f, w, patch, verdict.colour, threshold, team, bands) < threshold;
    if (verdict.keep) LayBeyondTrial(f, all, w, team);
    return verdict;
}

}  // namespace

StrokeVerdict JudgeAndLayStroke(const ColourPlanes& src, ColourPlanes& dst, const StrokeTipRows& tip,
                                const StrokeTrial& trial, int x, int y, std::vector<std::uint8_t>& scratch,
                                VectorWidth width) {
    return JudgeAndLay(src, dst, tip, trial, x, y, scratch, width, nullptr);
}

StrokeVerdict JudgeAndLayStroke(const ColourPlanes& src, ColourPlanes& dst, const StrokeTipRows& tip,
                                const StrokeTrial& trial, int x, int y, std::vector<std::uint8_t>& scratch,
                                TileTeam& team) {
    return JudgeAndLay(src, dst, tip, trial, x, y, scratch, WidestVectors(), &team);
}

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
