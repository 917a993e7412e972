#include "imaging/shape_spans.h"
#include "imaging/line_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

// One row's runs of the even-odd fill start where an edge crosses the row's
// centre line; a crossing is kept as the row and, in x0, the first pixel
// whose centre lies at or right of it.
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

template <class Int>
void AddCrossings(Point a, Point b, Wide first, Wide last, const Rect& clip, std::vector<RowSpan>& out) {
    const Int dx = Int(b.x) - a.x, dy = Int(b.y) - a.y;
    for (Wide y = first; y < last; ++y) {
        const Int num = Int(2) * a.x * dy + Int(2 * (y - a.y) + 1) * dx;
        const Wide x = CeilDiv(2 * num - 2 * dy, Int(4) * dy);
        const int at = ClampTo(x, clip.left, clip.right);
        out.push_back({static_cast<int>(y), at, at});
    }
}

void AddEdgeCrossings(Point a, Point b, const Rect& clip, std::vector<RowSpan>& out) {
    if (a.y == b.y) return;
    if (a.y > b.y) std::swap(a, b);
    // The crossing of row y's centre line lies at x = num / den with
    // num = 2·xa·dy + (2y + 1 - 2ya)·dx and den = 2·dy; the first pixel whose
    // centre is not left of it is ceil((2·num - den) / (2·den)).
    const Wide first = std::max<Wide>(a.y, clip.top), last = std::min<Wide>(b.y, clip.bottom);
    constexpr int kSmall = 1 << 24;  // 64 bits hold the products of coordinates below this
    const bool small = std::abs(a.x) < kSmall && std::abs(b.x) < kSmall && std::abs(a.y) < kSmall &&
                       std::abs(b.y) < kSmall;
    if (small) {
        AddCrossings<Wide>(a, b, first, last, clip, out);
    } else {
        AddCrossings<Wider>(a, b, first, last, clip, out);
    }
}

// The pixels Canvas24::lineTo draws from `from` to `to` (end excluded), as
// runs along rows, those inside `clip` only.
void AddLineRuns(Point from, Point to, const Rect& clip, std::vector<RowSpan>& out) {
    ForEachLinePixel(from, to, clip, [&out](int px, int py) {
        RowSpan* run = out.empty() ? nullptr : &out.back();
        if (run && run->y == py && run->x1 == px) {
            ++run->x1;
        } else if (run && run->y == py && run->x0 == px + 1) {
            --run->x0;
        } else {
            out.push_back({py, px, px + 1});
        }
    });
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

}  // namespace

void ShapeSpans::addFill(std::span<const Point> vertices, const Rect& clip) {
    crossings_.clear();
    for (std::size_t i = 0; i < vertices.size(); ++i)
        AddEdgeCrossings(vertices[i], vertices[(i + 1) % vertices.size()], clip, crossings_);
    SortByRows(crossings_, scratch_, rowStarts_);
    // Every row's centre line crosses a closed outline an even number of times.
    for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2)
        if (crossings_[i].x0 < crossings_[i + 1].x0)
            runs_.push_back({crossings_[i].y, crossings_[i].x0, crossings_[i + 1].x0});
}

void ShapeSpans::addOutline(std::span<const Point> vertices, const Rect& clip) { addOutlineTo(vertices, clip, runs_); }

void ShapeSpans::addOutlineTo(std::span<const Point> vertices, const Rect& clip, std::vector<RowSpan>& out) {
    for (std::size_t i = 0; i < vertices.size(); ++i)
        AddLineRuns(vertices[i], vertices[(i + 1) % vertices.size()], clip, out);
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

// Merges one row's runs, sorted by their start, onto the end of runs_.
void ShapeSpans::mergeRow(std::span<RowSpan> row) {
    for (std::size_t j = 1; j < row.size(); ++j)
        for (std::size_t k = j; k > 0 && row[k].x0 < row[k - 1].x0; --k) std::swap(row[k], row[k - 1]);
    const std::size_t first = runs_.size();
    for (const RowSpan& run : row) {
        if (runs_.size() > first && run.x0 <= runs_.back().x1)
            runs_.back().x1 = std::max(runs_.back().x1, run.x1);
        else
            runs_.push_back(run);
    }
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
    rowCells_.resize(rows * room);
    rowCounts_.assign(rows, 0);
    const auto put = [&](const RowSpan& run) {
        const std::size_t r = run.y - top;
        rowCells_[r * room + rowCounts_[r]++] = run;
    };
    crossings_.clear();
    for (std::size_t i = 0; i < vertices.size(); ++i)
        AddEdgeCrossings(vertices[i], vertices[(i + 1) % vertices.size()], clip, crossings_);
    for (const RowSpan& c : crossings_) put(c);
    // Each row's crossings, left to right, pair into the fill's runs, which
    // take the crossings' place.
    for (std::size_t r = 0; r < rows; ++r) {
        RowSpan* cell = rowCells_.data() + r * room;
        const int n = rowCounts_[r];
        for (int j = 1; j < n; ++j)
            for (int k = j; k > 0 && cell[k].x0 < cell[k - 1].x0; --k) std::swap(cell[k], cell[k - 1]);
        int kept = 0;
        for (int i = 0; i + 1 < n; i += 2)
            if (cell[i].x0 < cell[i + 1].x0) cell[kept++] = {cell[i].y, cell[i].x0, cell[i + 1].x0};
        rowCounts_[r] = kept;
    }
    if (outline) {
        scratch_.clear();
        addOutlineTo(vertices, clip, scratch_);
        for (const RowSpan& run : scratch_) put(run);
    }
    for (std::size_t r = 0; r < rows; ++r)
        mergeRow(std::span<RowSpan>(rowCells_.data() + r * room, rowCounts_[r]));
}

const std::vector<RowSpan>& ShapeSpans::polygonFill(std::span<const Point> vertices, const Rect& clip) {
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
