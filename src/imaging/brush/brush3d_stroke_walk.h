// The walk through a 3-D brush stroke's stamp rows that every vector form
// of the stroke shares; each form's row kernel is inlined into it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imaging/brush/brush3d_stroke.h"

namespace mq {

// Calls rows.row(stampRow, from, to, wideTo, mismatches) for every row of
// every stamp in order until one answers false or the mismatches pass the
// limit after a row; false then. wideTo is the last column whose colour
// may be read with four bytes more (short of the row's end on the
// picture's last row).
template <class Rows>
[[gnu::always_inline]] inline bool WalkStroke(const Rows& rows, const StampCanvas& canvas, const StrokeStamps& s,
                                              const StampPaint& paint, std::int64_t& mismatches) {
    const int w = canvas.dst.width(), h = canvas.dst.height();
    const int lastWideColumn = static_cast<int>((canvas.dst.stride() - 7) / 3);
    for (std::int64_t t = 1; t <= s.steps; ++t) {
        const auto cx = static_cast<int>((s.x2 * t + (s.steps - t) * s.x1) / s.steps);
        const auto cy = static_cast<int>((s.y2 * t + (s.steps - t) * s.y1) / s.steps);
        const int yTop = std::max(0, cy - s.ry), yBottom = std::min(h - 1, cy + s.ry - 1);
        for (int yy = yTop; yy <= yBottom; ++yy) {
            const int oy = yy - cy;
            const int half = s.discHalf[oy + s.ry];
            const int xLeft = std::max({0, cx - s.rx, cx - half}), xRight = std::min({w - 1, cx + s.rx - 1, cx + half});
            const std::size_t plane = static_cast<std::size_t>(yy) * w;
            const StampRow row{canvas.alpha,
                               canvas.shade,
                               static_cast<std::size_t>(canvas.halfH + oy) * canvas.brushWidth + canvas.halfW - cx,
                               canvas.src.blue.data() + plane,
                               canvas.src.green.data() + plane,
                               canvas.src.red.data() + plane,
                               canvas.dst.row(yy)};
            const int wideTo = yy < h - 1 ? xRight : std::min(xRight, lastWideColumn);
            if (!rows.row(row, xLeft, xRight, wideTo, mismatches) || mismatches > paint.limit) return false;
        }
    }
    return true;
}

}  // namespace mq
