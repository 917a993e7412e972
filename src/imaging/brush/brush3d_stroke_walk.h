// The walk through a 3-D brush stroke's stamp rows and the stroke's work
// built on it (brush3d_stroke.h), shared by every vector form; each form
// compiles it for its instructions with its row kernel inlined.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "imaging/brush/brush3d_stamp_forms.h"

namespace mq {

// Calls visit(t, yy, stampRow, from, to, wideTo) for the rows in `band` of
// stamps 1 .. lastStamp in order until one answers false; wideTo is the last
// column whose colour may be read with four bytes more (short of the row's
// end on the picture's last row).
template <class Visit>
[[gnu::always_inline]] inline void WalkRows(const StampCanvas& canvas, const StrokeStamps& s, std::int64_t lastStamp,
                                            RowBand band, Visit&& visit) {
    const int w = canvas.dst.width(), h = canvas.dst.height();
    const int lastWideColumn = static_cast<int>((canvas.dst.stride() - 7) / 3);
    for (std::int64_t t = 1; t <= lastStamp; ++t) {
        const StampCentre c = s.centres[t - 1];
        const RowBand rows = StampRows(s, t, h);
        for (int yy = std::max(rows.first, band.first); yy < std::min(rows.last, band.last); ++yy) {
            const int oy = yy - c.y;
            const int half = s.discHalf[oy + s.ry];
            const BrushSpan span = canvas.spans[canvas.halfH + oy];
            const int xLeft = std::max({0, c.x - s.rx, c.x - half, c.x - canvas.halfW + span.first});
            const int xRight = std::min({w - 1, c.x + s.rx - 1, c.x + half, c.x - canvas.halfW + span.last - 1});
            const std::size_t plane = static_cast<std::size_t>(yy) * w;
            const StampRow row{canvas.alpha,
                               canvas.shade,
                               static_cast<std::size_t>(canvas.halfH + oy) * canvas.brushWidth + canvas.halfW - c.x,
                               canvas.src.blue.data() + plane,
                               canvas.src.green.data() + plane,
                               canvas.src.red.data() + plane,
                               canvas.dst.row(yy)};
            const int wideTo = yy < h - 1 ? xRight : std::min(xRight, lastWideColumn);
            if (!visit(t, yy, row, xLeft, xRight, wideTo)) return;
        }
    }
}

// The stroke's kernels of one form, whose Rows has row() (paints a stamp
// row, stopping where the limit is passed below level 1700) and count()
// (the row's mismatches, painting nothing).
template <class Rows>
struct StrokeKernelsOf {
    static bool paint(const StampCanvas& canvas, const StrokeStamps& s, const StampPaint& paint,
                      std::int64_t& mismatches) {
        const Rows rows(paint);
        bool whole = true;
        WalkRows(canvas, s, s.steps, {0, canvas.dst.height()},
                 [&](std::int64_t, int, const StampRow& row, int from, int to, int wideTo) {
                     whole = rows.row(row, from, to, wideTo, mismatches) && mismatches <= paint.limit;
                     return whole;
                 });
        return whole;
    }

    static StrokeEnd end(const StampCanvas& canvas, const StrokeStamps& s, const StampPaint& paint,
                         std::int64_t& mismatches) {
        const Rows rows(paint);
        StrokeEnd found{s.steps + 1, 0, 0};
        WalkRows(canvas, s, s.steps, {0, canvas.dst.height()},
                 [&](std::int64_t t, int yy, const StampRow& row, int from, int to, int) {
                     const int count = rows.count(row, from, to);
                     if (mismatches + count <= paint.limit) {
                         mismatches += count;
                         return true;
                     }
                     found = {t, yy, mismatches};
                     // As the stroke meets it: to the limit's pixel below level 1700, the whole row from 1700 on.
                     mismatches = paint.below1700 ? paint.limit + 1 : mismatches + count;
                     return false;
                 });
        return found;
    }

    static void count(const StampCanvas& canvas, const StrokeStamps& s, const StampPaint& paint, RowBand band,
                      std::int32_t* perStamp) {
        const Rows rows(paint);
        std::fill_n(perStamp, s.steps, 0);
        WalkRows(canvas, s, s.steps, band, [&](std::int64_t t, int, const StampRow& row, int from, int to, int) {
            perStamp[t - 1] += rows.count(row, from, to);
            return true;
        });
    }

    static void countRows(const StampCanvas& canvas, const StrokeStamps& s, const StampPaint& paint,
                          std::int64_t stamp, std::int32_t* perRow) {
        const Rows rows(paint);
        const int first = StampRows(s, stamp, canvas.dst.height()).first;
        WalkRows(canvas, s, stamp, {first, canvas.dst.height()},
                 [&](std::int64_t t, int yy, const StampRow& row, int from, int to, int) {
                     if (t == stamp) perRow[yy - first] = rows.count(row, from, to);
                     return true;
                 });
    }

    static void paintBand(const StampCanvas& canvas, const StrokeStamps& s, const StampPaint& paint, RowBand band,
                          const StrokeEnd& end) {
        StampPaint unlimited = paint;
        unlimited.limit = std::numeric_limits<std::int64_t>::max() / 2;
        const Rows free(unlimited), limited(paint);
        WalkRows(canvas, s, std::min(end.stamp, s.steps), band,
                 [&](std::int64_t t, int yy, const StampRow& row, int from, int to, int wideTo) {
                     std::int64_t mismatches = end.before;
                     if (t < end.stamp || yy < end.row) {
                         free.row(row, from, to, wideTo, mismatches);
                         return true;
                     }
                     if (yy == end.row) limited.row(row, from, to, wideTo, mismatches);
                     return false;  // the stroke's last stamp ends at its end row
                 });
    }

    static constexpr StrokeKernels kKernels{paint, end, count, countRows, paintBand};
};

}  // namespace mq
