// The walk through a 3-D brush stroke's stamp rows and the stroke's work
// built on it (brush3d_stroke.h), shared by every vector form; each form
// compiles it for its instructions with its row kernel inlined.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "imaging/brush/brush3d_stamp_forms.h"

namespace mq {

// Stamp t's row yy: the brush's and the source's rows and the result's,
// with the columns xLeft..xRight the disc and the brush row's span keep
// there (none when xLeft > xRight).
struct StampRowAt {
    StampRow row;
    int xLeft, xRight;
    int width() const { return xRight - xLeft + 1; }
};

[[gnu::always_inline]] inline StampRowAt RowOfStamp(const StampCanvas& canvas, const StrokeStamps& s, std::int64_t t,
                                                    int yy) {
    const int w = canvas.dst.width();
    const StampCentre c = s.centres[t - 1];
    const int oy = yy - c.y;
    const int half = s.discHalf[oy + s.ry];
    const BrushSpan span = canvas.spans[canvas.halfH + oy];
    const std::size_t plane = static_cast<std::size_t>(yy) * w;
    return {{canvas.alpha, canvas.shade,
             static_cast<std::size_t>(canvas.halfH + oy) * canvas.brushWidth + canvas.halfW - c.x,
             canvas.src.blue() + plane, canvas.src.green() + plane, canvas.src.red() + plane,
             canvas.dst.row(yy)},
            std::max({0, c.x - s.rx, c.x - half, c.x - canvas.halfW + span.first}),
            std::min({w - 1, c.x + s.rx - 1, c.x + half, c.x - canvas.halfW + span.last - 1})};
}

// Calls visit(t, yy, stampRow, from, to, wideTo) for the rows in `band` of
// stamps 1 .. lastStamp in order until one answers false; wideTo is the last
// column whose colour may be read with four bytes more (short of the row's
// end on the picture's last row).
template <class Visit>
[[gnu::always_inline]] inline void WalkRows(const StampCanvas& canvas, const StrokeStamps& s, std::int64_t lastStamp,
                                            RowBand band, Visit&& visit) {
    const int h = canvas.dst.height();
    const int lastWideColumn = static_cast<int>((canvas.dst.stride() - 7) / 3);
    for (std::int64_t t = 1; t <= lastStamp; ++t) {
        const RowBand rows = StampRows(s, t, h);
        for (int yy = std::max(rows.first, band.first); yy < std::min(rows.last, band.last); ++yy) {
            const StampRowAt at = RowOfStamp(canvas, s, t, yy);
            const StampRow& row = at.row;
            const int xLeft = at.xLeft, xRight = at.xRight;
            const int wideTo = yy < h - 1 ? xRight : std::min(xRight, lastWideColumn);
            if (!visit(t, yy, row, xLeft, xRight, wideTo)) return;
        }
    }
}

// Forms whose Rows lay two short rows of a stamp in one vector.
template <class Rows>
concept PairsRows = requires(const Rows& rows, const StampRow& row, std::int64_t& mismatches) {
    { rows.pair(row, 0, 0, row, 0, 0, mismatches) } -> std::same_as<bool>;
    rows.countPair(row, 0, 0, row, 0, 0);
};

// The rows of a stamp at most this wide go two to a vector.
inline constexpr int kPairedRow = 16;

// As WalkRows, but two rows of a stamp that are each at most kPairedRow
// wide, and that `paired(t, yy)` lets go together (yy and yy + 1), go to
// two(t, yy, first, second) instead of one(t, yy, row, wideTo) each; either
// answers false to end the walk.
template <class Paired, class One, class Two>
[[gnu::always_inline]] inline void WalkRowPairs(const StampCanvas& canvas, const StrokeStamps& s,
                                                std::int64_t lastStamp, RowBand band, Paired&& paired, One&& one,
                                                Two&& two) {
    const int h = canvas.dst.height();
    for (std::int64_t t = 1; t <= lastStamp; ++t) {
        const RowBand rows = StampRows(s, t, h);
        const int last = std::min(rows.last, band.last);
        for (int yy = std::max(rows.first, band.first); yy < last;) {
            const StampRowAt at = RowOfStamp(canvas, s, t, yy);
            if (yy + 1 < last && at.width() <= kPairedRow && paired(t, yy)) {
                const StampRowAt next = RowOfStamp(canvas, s, t, yy + 1);
                if (next.width() <= kPairedRow) {
                    if (!two(t, yy, at, next)) return;
                    yy += 2;
                    continue;
                }
            }
            if (!one(t, yy, at, at.xRight)) return;
            ++yy;
        }
    }
}

// Walks the rows as WalkRows does, two to a vector where the form pairs
// rows, the stroke's rows are all short and paired(t, yy) lets them;
// one(t, yy, at, wideTo) and two(t, yy, first, second) answer false to end
// the walk.
template <class Rows, class Paired, class One, class Two>
[[gnu::always_inline]] inline void WalkStampRows(const StampCanvas& canvas, const StrokeStamps& s,
                                                 std::int64_t lastStamp, RowBand band, Paired&& paired, One&& one,
                                                 Two&& two) {
    if constexpr (PairsRows<Rows>) {
        // A stamp row keeps at most 2 rx columns.
        if (2 * s.rx <= kPairedRow) return WalkRowPairs(canvas, s, lastStamp, band, paired, one, two);
    }
    WalkRows(canvas, s, lastStamp, band, [&](std::int64_t t, int yy, const StampRow& row, int from, int to, int wideTo) __attribute__((always_inline)) {
        return one(t, yy, StampRowAt{row, from, to}, wideTo);
    });
}

// The stroke's kernels of one form, whose Rows has row() (paints a stamp
// row, stopping where the limit is passed below level 1700) and count()
// (the row's mismatches, painting nothing), and may pair short rows.
template <class Rows>
struct StrokeKernelsOf {
    static constexpr auto kAnyPair = [](std::int64_t, int) { return true; };

    static bool paint(const StampCanvas& canvas, const StrokeStamps& s, const StampPaint& paint,
                      std::int64_t& mismatches) {
        const Rows rows(paint);
        bool whole = true;
        WalkStampRows<Rows>(
            canvas, s, s.steps, {0, canvas.dst.height()}, kAnyPair,
            [&](std::int64_t, int, const StampRowAt& at, int wideTo) __attribute__((always_inline)) {
                whole = rows.row(at.row, at.xLeft, at.xRight, wideTo, mismatches) && mismatches <= paint.limit;
                return whole;
            },
            [&](std::int64_t, int, const StampRowAt& a, const StampRowAt& b) __attribute__((always_inline)) {
                if constexpr (PairsRows<Rows>)
                    whole = rows.pair(a.row, a.xLeft, a.xRight, b.row, b.xLeft, b.xRight, mismatches);
                return whole;
            });
        return whole;
    }

    static StrokeEnd end(const StampCanvas& canvas, const StrokeStamps& s, const StampPaint& paint,
                         std::int64_t& mismatches) {
        const Rows rows(paint);
        StrokeEnd found{s.steps + 1, 0, 0};
        // Row yy of stamp t counted `count` mismatches: false where the stroke ends.
        const auto meet = [&](std::int64_t t, int yy, int count) __attribute__((always_inline)) {
            if (mismatches + count <= paint.limit) {
                mismatches += count;
                return true;
            }
            found = {t, yy, mismatches};
            // As the stroke meets it: to the limit's pixel below level 1700, the whole row from 1700 on.
            mismatches = paint.below1700 ? paint.limit + 1 : mismatches + count;
            return false;
        };
        WalkStampRows<Rows>(
            canvas, s, s.steps, {0, canvas.dst.height()}, kAnyPair,
            [&](std::int64_t t, int yy, const StampRowAt& at, int) __attribute__((always_inline)) {
                return meet(t, yy, rows.count(at.row, at.xLeft, at.xRight));
            },
            [&](std::int64_t t, int yy, const StampRowAt& a, const StampRowAt& b) __attribute__((always_inline)) {
                if constexpr (PairsRows<Rows>) {
                    const auto counts = rows.countPair(a.row, a.xLeft, a.xRight, b.row, b.xLeft, b.xRight);
                    return meet(t, yy, counts.a) && meet(t, yy + 1, counts.b);
                }
                return true;
            });
        return found;
    }

    static void count(const StampCanvas& canvas, const StrokeStamps& s, const StampPaint& paint, RowBand band,
                      std::int32_t* perStamp) {
        const Rows rows(paint);
        std::fill_n(perStamp, s.steps, 0);
        WalkStampRows<Rows>(
            canvas, s, s.steps, band, kAnyPair,
            [&](std::int64_t t, int, const StampRowAt& at, int) __attribute__((always_inline)) {
                perStamp[t - 1] += rows.count(at.row, at.xLeft, at.xRight);
                return true;
            },
            [&](std::int64_t t, int, const StampRowAt& a, const StampRowAt& b) __attribute__((always_inline)) {
                if constexpr (PairsRows<Rows>) {
                    const auto counts = rows.countPair(a.row, a.xLeft, a.xRight, b.row, b.xLeft, b.xRight);
                    perStamp[t - 1] += counts.a + counts.b;
                }
                return true;
            });
    }

    static void countRows(const StampCanvas& canvas, const StrokeStamps& s, const StampPaint& paint,
                          std::int64_t stamp, std::int32_t* perRow) {
        const Rows rows(paint);
        const int first = StampRows(s, stamp, canvas.dst.height()).first;
        WalkRows(canvas, s, stamp, {first, canvas.dst.height()},
                 [&](std::int64_t t, int yy, const StampRow& row, int from, int to, int) __attribute__((always_inline)) {
                     if (t == stamp) perRow[yy - first] = rows.count(row, from, to);
                     return true;
                 });
    }

    // The stamps' rows in the band up to the end: whole before the end's
    // stamp and row, the end's row itself as the stroke meets it; two rows
    // go together only before the end's.
    static void paintBand(const StampCanvas& canvas, const StrokeStamps& s, const StampPaint& paint, RowBand band,
                          const StrokeEnd& end) {
        StampPaint unlimited = paint;
        unlimited.limit = std::numeric_limits<std::int64_t>::max() / 2;
        const Rows free(unlimited), limited(paint);
        WalkStampRows<Rows>(
            canvas, s, std::min(end.stamp, s.steps), band,
            [&](std::int64_t t, int yy) { return t < end.stamp || yy + 1 < end.row; },
            [&](std::int64_t t, int yy, const StampRowAt& at, int wideTo) __attribute__((always_inline)) {
                std::int64_t mismatches = end.before;
                if (t < end.stamp || yy < end.row) {
                    free.row(at.row, at.xLeft, at.xRight, wideTo, mismatches);
                    return true;
                }
                if (yy == end.row) limited.row(at.row, at.xLeft, at.xRight, wideTo, mismatches);
                return false;  // the stroke's last stamp ends at its end row
            },
            [&](std::int64_t, int, const StampRowAt& a, const StampRowAt& b) __attribute__((always_inline)) {
                std::int64_t mismatches = 0;
                if constexpr (PairsRows<Rows>) free.pair(a.row, a.xLeft, a.xRight, b.row, b.xLeft, b.xRight, mismatches);
                return true;
            });
    }

    static constexpr StrokeKernels kKernels{paint, end, count, countRows, paintBand};
};

}  // namespace mq
