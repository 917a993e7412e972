#include "imaging/shape_spans.h"
#include "imaging/line_walk.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace mq {

namespace {

using Wide = long long;
using Wider = __int128;

// Ellipse boxes are kept within this range so that their exact test fits
// in 128 bits; no picture reaches beyond it.
constexpr Wide kBoxLimit = Wide(1) << 29;

template <class Int>
Wide FloorDiv(Int a, Int b) {  // b > 0
    Int q = a / b;
    if (a % b != 0 && a < 0) --q;
    return static_cast<Wide>(q);
}

template <class Int>
Wide CeilDiv(Int a, Int b) {
    return -FloorDiv<Int>(-a, b);
}

int ClampTo(Wide v, int lo, int hi) { return static_cast<int>(std::clamp<Wide>(v, lo, hi)); }

// Puts runs in row order from the top, left to right within a row: counted
// into their rows, then each row's few runs sorted by insertion.
void SortByRows(std::vector<RowSpan>& runs, std::vector<RowSpan>& scratch, std::vector<int>& starts) {
    if (runs.size() < 2) return;
    const auto [lo, hi] = std::minmax_element(runs.begin(), runs.end(),
                                              [](const RowSpan& a, const RowSpan& b) { return a.y < b.y; });
    const int top = lo->y, rows = hi->y - lo->y + 1;
    starts.assign(static_cast<std::size_t>(rows) + 1, 0);
    for (const RowSpan& r : runs) ++starts[r.y - top + 1];
    for (int i = 0; i < rows; ++i) starts[i + 1] += starts[i];
    scratch.resize(runs.size());
    for (const RowSpan& r : runs) scratch[starts[r.y - top]++] = r;
    // starts[i] now ends row i; row i begins where row i - 1 ends.
    for (int i = 0, begin = 0; i < rows; begin = starts[i++])
        for (int j = begin + 1; j < starts[i]; ++j)
            for (int k = j; k > begin && scratch[k].x0 < scratch[k - 1].x0; --k) std::swap(scratch[k], scratch[k - 1]);
    runs.swap(scratch);
}

// Wider's n / d rounded up, d > 0, in 64 bits when n fits there.
Wider CeilQuotient(Wider n, Wide d) {
    if (n > std::numeric_limits<Wide>::min() && n <= std::numeric_limits<Wide>::max())
        return CeilDiv<Wide>(static_cast<Wide>(n), d);
    return CeilDiv<Wider>(n, d);
}

// q = ceil(n / d), d > 0, as n grows by s at every step: the quotient and
// its remainder are carried, so that a step only adds.
class CeilSteps {
public:
    CeilSteps(Wider n, Wide d, Wide s) : d_(d), step_(FloorDiv<Wide>(s, d)), rest_(s - step_ * d) {
        const Wider q = CeilQuotient(n, d);
        q_ = static_cast<Wide>(q);
        r_ = static_cast<Wide>(q * d - n);
    }
    Wide value() const { return q_; }
    // The carry is worked as a number rather than a branch: along a slope
    // that is no whole number it comes irregularly and was mispredicted.
    void advance() {
        const Wide carry = rest_ > r_;
        q_ += step_ + carry;
        r_ += carry * d_ - rest_;
    }

private:
    Wide d_, step_, rest_;
    Wide q_ = 0, r_ = 0;  // q_ x d_ - r_ is the current n, 0 <= r_ < d_
};

// Where the edge crosses the centre lines of the rows inside `clip`:
// visit(row, x) with x the first pixel whose centre is not left of the
// crossing, kept within the clip's columns.
template <class Visit>
void ForEachEdgeCrossing(Point a, Point b, const Rect& clip, Visit&& visit) {
    if (a.y == b.y) return;
    if (a.y > b.y) std::swap(a, b);
    // Row y's centre line is crossed at x = num / den with num = 2·xa·dy +
    // (2y + 1 - 2ya)·dx and den = 2·dy; the first pixel whose centre is not
    // left of it is ceil((num - dy) / den), and num grows by 2·dx a row.
    const Wide first = std::max<Wide>(a.y, clip.top), last = std::min<Wide>(b.y, clip.bottom);
    if (first >= last) return;
    const Wide dx = Wide(b.x) - a.x, dy = Wide(b.y) - a.y;
    CeilSteps x(Wider(2) * a.x * dy + Wider(2 * (first - a.y) + 1) * dx - dy, 2 * dy, 2 * dx);
    for (Wide y = first; y < last; ++y, x.advance())
        visit(static_cast<int>(y), ClampTo(x.value(), clip.left, clip.right));
}

// The pixels Canvas24::lineTo draws from `from` to `to` (end excluded) that
// lie inside `clip`, as one run a row: visit(row, x0, x1), x1 excluded.
template <class Visit>
void ForEachLineRun(Point from, Point to, const Rect& clip, Visit&& visit) {
    const Wide dx = Wide(to.x) - from.x, dy = Wide(to.y) - from.y;
    const Wide steps = std::llabs(dx), minor = std::llabs(dy);
    if (steps < minor) {  // one pixel a row
        ForEachLinePixel(from, to, clip, [&visit](int x, int y) { visit(y, x, x + 1); });
        return;
    }
    if (steps == 0) return;
    // Step i is pixel x = from.x ± i of row from.y ± q, q = floor((2·i·minor
    // + steps) / (2·steps)), for the steps that put x inside the clip.
    const int xDir = dx < 0 ? -1 : 1, yDir = dy < 0 ? -1 : 1;
    Wide first = 0, last = steps;
    if (xDir > 0) {
        first = std::max<Wide>(first, Wide(clip.left) - from.x);
        last = std::min<Wide>(last, Wide(clip.right) - from.x);
    } else {
        first = std::max<Wide>(first, Wide(from.x) - clip.right + 1);
        last = std::min<Wide>(last, Wide(from.x) - clip.left + 1);
    }
    if (first >= last) return;
    const auto row = [&](Wide y, Wide i, Wide end) {  // steps i .. end - 1 on row y
        if (y < clip.top || y >= clip.bottom) return;
        const Wide xa = Wide(from.x) + xDir * i, xb = Wide(from.x) + xDir * (end - 1);
        visit(static_cast<int>(y), static_cast<int>(std::min(xa, xb)), static_cast<int>(std::max(xa, xb)) + 1);
    };
    if (minor == 0) {
        row(from.y, first, last);
        return;
    }
    Wide q = static_cast<Wide>((Wider(2) * first * minor + steps) / (2 * steps));
    // A row's steps end before ceil((2q + 1)·steps / (2·minor)), the first
    // step of row q + 1.
    CeilSteps nextRow(Wider(2 * q + 1) * steps, 2 * minor, 2 * steps);
    for (Wide i = first; i < last; ++q, nextRow.advance()) {
        const Wide end = std::min(last, nextRow.value());
        row(Wide(from.y) + yDir * q, i, end);
        i = end;
    }
}

// Columns x0 .. x1 of row y inside the ellipse of the box; x0 > x1 when none.
struct Extent {
    Wide x0 = 1, x1 = 0;
    bool empty() const { return x0 > x1; }
};

struct EllipseBox {
    Wide l, t, r, b;
    bool empty() const { return r <= l || b <= t; }

    bool inside(Wide x, Wide y) const {
        const Wider w = r - l, h = b - t;
        const Wider ex = 2 * x + 1 - l - r, ey = 2 * y + 1 - t - b;
        return ex * ex * h * h + ey * ey * w * w <= w * w * h * h;
    }

    Extent row(Wide y) const {
        if (empty() || y < t || y >= b) return {};
        const Wide centre = FloorDiv<Wide>(l + r, 2);  // the first column right of the middle line
        if (!inside(centre, y)) return {};
        const long double w = r - l, h = b - t, ey = 2 * y + 1 - t - b;
        const long double reach = w * std::sqrt(std::max<long double>(h * h - ey * ey, 0)) / h;
        Wide x = std::clamp<Wide>(static_cast<Wide>(std::floor((reach + l + r - 1) / 2)), centre, r - 1);
        while (x > centre && !inside(x, y)) --x;
        while (x + 1 < r && inside(x + 1, y)) ++x;
        return {l + r - 1 - x, x};
    }

    // The pixels of row y whose four neighbours are all inside: what the
    // boundary encloses.
    Extent interiorRow(Wide y) const {
        const Extent above = row(y - 1), here = row(y), below = row(y + 1);
        if (above.empty() || here.empty() || below.empty()) return {};
        return {std::max({here.x0 + 1, above.x0, below.x0}), std::min({here.x1 - 1, above.x1, below.x1})};
    }
};

EllipseBox Grown(const Rect& box, Wide by) {
    const auto limit = [](Wide v) { return std::clamp(v, -kBoxLimit, kBoxLimit); };
    return {limit(Wide(box.left) - by), limit(Wide(box.top) - by), limit(Wide(box.right) + by),
            limit(Wide(box.bottom) + by)};
}

void AddClipped(std::vector<RowSpan>& out, Wide y, Wide x0, Wide x1, const Rect& clip) {  // x1 excluded
    const Wide a = std::max<Wide>(x0, clip.left), b = std::min<Wide>(x1, clip.right);
    if (a < b) out.push_back({static_cast<int>(y), static_cast<int>(a), static_cast<int>(b)});
}

using Bits = std::uint64_t;

// A narrow shape's rows of bits, a bit a column, in Words words a row.
template <int Words>
class BitRows {
public:
    BitRows(std::vector<Bits>& store, std::size_t rows, int width)
        : width_(width), lastWord_(width == 64 * Words ? ~Bits(0) : (Bits(1) << (width & 63)) - 1) {
        store.assign(rows * Words, 0);
        bits_ = store.data();
    }
    Bits* row(std::size_t r) const { return bits_ + r * Words; }

    // Flips the row's bits from b on, b at most the width: the bits end
    // up set where an odd number of flips reached.
    static void flipFrom(Bits* row, int b) {
        const int word = b >> 6;
        const Bits part = ~Bits(0) << (b & 63);
        for (int w = 0; w < Words; ++w) row[w] ^= w < word ? 0 : w == word ? part : ~Bits(0);
    }

    // Sets bits a .. b - 1, a < b <= the width.
    static void set(Bits* row, int a, int b) {
        if constexpr (Words == 1) {
            row[0] |= (~Bits(0) << a) & (~Bits(0) >> (63 - (b - 1)));
            return;
        }
        const int first = a >> 6, last = (b - 1) >> 6;
        const Bits head = ~Bits(0) << (a & 63), tail = ~Bits(0) >> (63 - ((b - 1) & 63));
        if (first == last) {
            row[first] |= head & tail;
            return;
        }
        row[first] |= head;
        for (int w = first + 1; w < last; ++w) row[w] = ~Bits(0);
        row[last] |= tail;
    }

    // The row's set bits short of the width as runs of row y, columns
    // counted from `left`: a run starts and ends where a bit differs from
    // the one left of it.
    void readRuns(const Bits* row, int y, int left, std::vector<RowSpan>& out) const {
        Bits before = 0;  // the bit left of the word's first
        int start = 0;
        bool open = false;
        for (int w = 0; w < Words; ++w) {
            const Bits m = w < Words - 1 ? row[w] : row[w] & lastWord_;
            Bits changes = m ^ ((m << 1) | before);
            before = m >> 63;
            for (; changes != 0; changes &= changes - 1, open = !open) {
                const int x = 64 * w + std::countr_zero(changes);
                if (open)
                    out.push_back({y, left + start, left + x});
                else
                    start = x;
            }
        }
        if (open) out.push_back({y, left + start, left + width_});
    }

private:
    Bits* bits_ = nullptr;
    int width_ = 0;
    Bits lastWord_;  // the columns the last word holds
};

}  // namespace

// One row's runs of the even-odd fill start where an edge crosses the row's
// centre line; a crossing is kept as the row and, in x0, the first pixel
// whose centre lies at or right of it.
void ShapeSpans::addFill(std::span<const Point> vertices, const Rect& clip) {
    crossings_.clear();
    for (std::size_t i = 0; i < vertices.size(); ++i)
        ForEachEdgeCrossing(vertices[i], vertices[(i + 1) % vertices.size()], clip,
                            [this](int y, int x) { crossings_.push_back({y, x, x}); });
    SortByRows(crossings_, scratch_, rowStarts_);
    // Every row's centre line crosses a closed outline an even number of times.
    for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2)
        if (crossings_[i].x0 < crossings_[i + 1].x0)
            runs_.push_back({crossings_[i].y, crossings_[i].x0, crossings_[i + 1].x0});
}

void ShapeSpans::addOutline(std::span<const Point> vertices, const Rect& clip) {
    for (std::size_t i = 0; i < vertices.size(); ++i)
        ForEachLineRun(vertices[i], vertices[(i + 1) % vertices.size()], clip,
                       [this](int y, int x0, int x1) { runs_.push_back({y, x0, x1}); });
}

void ShapeSpans::mergeRuns() {
    SortByRows(runs_, scratch_, rowStarts_);
    std::size_t kept = 0;
    for (const RowSpan& run : runs_) {
        if (kept > 0 && runs_[kept - 1].y == run.y && run.x0 <= runs_[kept - 1].x1) {
            runs_[kept - 1].x1 = std::max(runs_[kept - 1].x1, run.x1);
        } else {
            runs_[kept++] = run;
        }
    }
    runs_.resize(kept);
}

// A polygon of few edges crosses each row at most once an edge, and each
// edge's outline is at most one run a row: the runs go straight into rows
// of fixed room, with no sorting of the whole shape.
void ShapeSpans::fewEdgeRuns(std::span<const Point> vertices, const Rect& clip, bool outline) {
    runs_.clear();
    const auto [lo, hi] = std::minmax_element(vertices.begin(), vertices.end(),
                                              [](const Point& a, const Point& b) { return a.y < b.y; });
    const int top = std::max(lo->y, clip.top), bottom = std::min(Wide(hi->y) + 1, Wide(clip.bottom));
    if (top >= bottom || clip.left >= clip.right) return;
    const std::size_t rows = bottom - top, room = 2 * vertices.size();
    if (rowCells_.size() < rows * room) rowCells_.resize(rows * room);
    rowCounts_.assign(rows, 0);
    ColumnRun* const cells = rowCells_.data();
    int* const counts = rowCounts_.data();
    const auto put = [cells, counts, top, room](int y, int x0, int x1) {
        const std::size_t r = y - top;
        cells[r * room + counts[r]++] = {x0, x1};
    };
    const auto sortRow = [](ColumnRun* cell, int n) {
        for (int j = 1; j < n; ++j)
            for (int k = j; k > 0 && cell[k].x0 < cell[k - 1].x0; --k) std::swap(cell[k], cell[k - 1]);
    };
    for (std::size_t i = 0; i < vertices.size(); ++i)
        ForEachEdgeCrossing(vertices[i], vertices[(i + 1) % vertices.size()], clip,
                            [&put](int y, int x) { put(y, x, x); });
    // Each row's crossings, left to right, pair into the fill's runs, which
    // take the crossings' place.
    for (std::size_t r = 0; r < rows; ++r) {
        ColumnRun* cell = cells + r * room;
        const int n = counts[r];
        sortRow(cell, n);
        int kept = 0;
        for (int i = 0; i + 1 < n; i += 2)
            if (cell[i].x0 < cell[i + 1].x0) cell[kept++] = {cell[i].x0, cell[i + 1].x0};
        counts[r] = kept;
    }
    if (outline)
        for (std::size_t i = 0; i < vertices.size(); ++i)
            ForEachLineRun(vertices[i], vertices[(i + 1) % vertices.size()], clip, put);
    // Each row's runs, by their start, merged where they overlap or touch.
    for (std::size_t r = 0; r < rows; ++r) {
        ColumnRun* cell = cells + r * room;
        const int n = counts[r];
        if (n == 0) continue;
        sortRow(cell, n);
        const int y = top + static_cast<int>(r);
        ColumnRun run = cell[0];
        for (int k = 1; k < n; ++k) {
            if (cell[k].x0 <= run.x1) {
                run.x1 = std::max(run.x1, cell[k].x1);
            } else {
                runs_.push_back({y, run.x0, run.x1});
                run = cell[k];
            }
        }
        runs_.push_back({y, run.x0, run.x1});
    }
}

// A shape few columns wide as rows of bits, a bit a column between its
// leftmost and rightmost vertex: each edge's crossing of a row's centre
// line flips the bits from the first pixel at or right of it on, which
// leaves the even-odd fill set; the outline's runs are set over it, and
// the set bits read off as runs. False, with nothing worked out, for a wider shape.
bool ShapeSpans::narrowRuns(std::span<const Point> vertices, const Rect& clip, bool outline) {
    const auto [loX, hiX] = std::minmax_element(vertices.begin(), vertices.end(),
                                                [](const Point& a, const Point& b) { return a.x < b.x; });
    const Wide left = std::max<Wide>(loX->x, clip.left), right = std::min<Wide>(Wide(hiX->x) + 1, clip.right);
    if (right - left > kBitColumns) return false;
    runs_.clear();
    const auto [loY, hiY] = std::minmax_element(vertices.begin(), vertices.end(),
                                                [](const Point& a, const Point& b) { return a.y < b.y; });
    const int top = std::max(loY->y, clip.top), bottom = static_cast<int>(std::min(Wide(hiY->y) + 1, Wide(clip.bottom)));
    if (top >= bottom || left >= right) return true;
    const Rect columns{static_cast<int>(left), top, static_cast<int>(right), bottom};
    switch ((right - left + 63) / 64) {
        case 1: bitRuns<1>(vertices, columns, outline); break;
        case 2: bitRuns<2>(vertices, columns, outline); break;
        case 3: bitRuns<3>(vertices, columns, outline); break;
        default: bitRuns<4>(vertices, columns, outline); break;
    }
    return true;
}

// The runs of the shape inside `columns`, which its vertices' rows and
// columns bound.
template <int Words>
void ShapeSpans::bitRuns(std::span<const Point> vertices, const Rect& columns, bool outline) {
    const std::size_t rows = columns.bottom - columns.top;
    const BitRows<Words> bits(rowBits_, rows, columns.right - columns.left);
    const int top = columns.top, left = columns.left;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        ForEachEdgeCrossing(vertices[i], vertices[(i + 1) % vertices.size()], columns,
                            [&bits, top, left](int y, int x) { bits.flipFrom(bits.row(y - top), x - left); });
    if (outline)
        for (std::size_t i = 0; i < vertices.size(); ++i)
            ForEachLineRun(vertices[i], vertices[(i + 1) % vertices.size()], columns,
                           [&bits, top, left](int y, int x0, int x1) { bits.set(bits.row(y - top), x0 - left, x1 - left); });
    for (std::size_t r = 0; r < rows; ++r) bits.readRuns(bits.row(r), top + static_cast<int>(r), left, runs_);
}

const std::vector<RowSpan>& ShapeSpans::polygonFill(std::span<const Point> vertices, const Rect& clip) {
    if (narrowRuns(vertices, clip, false)) return runs_;
    if (vertices.size() <= kFewEdges) {
        fewEdgeRuns(vertices, clip, false);
        return runs_;
    }
    runs_.clear();
    addFill(vertices, clip);
    mergeRuns();
    return runs_;
}

const std::vector<RowSpan>& ShapeSpans::polygonCover(std::span<const Point> vertices, const Rect& clip) {
    if (narrowRuns(vertices, clip, true)) return runs_;
    if (vertices.size() <= kFewEdges) {
        fewEdgeRuns(vertices, clip, true);
        return runs_;
    }
    runs_.clear();
    addFill(vertices, clip);
    addOutline(vertices, clip);
    mergeRuns();
    return runs_;
}

void ShapeSpans::ellipse(const Rect& box, int penWidth, const Rect& clip) {
    fill_.clear();
    ring_.clear();
    const Wide pen = std::max(penWidth, 0);
    const EllipseBox outer = Grown(box, pen / 2);
    const EllipseBox inner = Grown(box, pen == 0 ? 0 : -(pen - pen / 2 - 1));
    const Wide top = std::max<Wide>(outer.t, clip.top), bottom = std::min<Wide>(outer.b, clip.bottom);
    for (Wide y = top; y < bottom; ++y) {
        const Extent out = outer.row(y);
        if (out.empty()) continue;
        const Extent in = pen == 0 ? out : inner.interiorRow(y);
        if (in.empty()) {
            AddClipped(ring_, y, out.x0, out.x1 + 1, clip);
            continue;
        }
        AddClipped(ring_, y, out.x0, in.x0, clip);
        AddClipped(fill_, y, in.x0, in.x1 + 1, clip);
        AddClipped(ring_, y, in.x1 + 1, out.x1 + 1, clip);
    }
}

}  // namespace mq
