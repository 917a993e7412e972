/*
 * Draws the horizontal triptych. AddTriptych cuts the picture into three equal-width panels and
 * lays them on a fill-coloured canvas with gaps and a margin. It then darkens each panel's top and
 * left edges with AddPanelShadow, which ShadeTopLeftEdges also applies to whole pictures.
 */
#include "imaging/finish/triptych.h"

#include <algorithm>
#include <cstdint>

#include "imaging/canvas24.h"

namespace mq {

void AddPanelShadow(Bitmap& bmp, int left, int top, int right, int bottom) {
    constexpr int kReach = 10;
    // The shadow reaches ten rows down and ten columns in; only that part of
    // the panel, and only the part inside the picture, is visited.
    const int y0 = std::max(top, 0), y1 = std::min(bottom, bmp.height());
    const int x0 = std::max(left, 0), x1 = std::min(right, bmp.width());
    for (int y = y0; y < y1; ++y) {
        const int dy = y - top;
        // Rows past the tenth visit only columns up to left + 10, the only ones that can still
        // darken there.
        const int columnsEnd = dy <= kReach ? x1 : std::min(x1, left + kReach + 1);
        for (int x = x0; x < columnsEnd; ++x) {
            const int dx = x - left;
            int darken = 0;
            // Above the diagonal the row distance sets the shade, below it the column distance.
            // Example: dx 7, dy 2 darkens by 64; dx 3, dy 5 darkens by 56.
            if (dy <= kReach && dx > dy) darken = (kReach - dy) * 8;
            else if (dx <= kReach && dy >= dx) darken = (kReach - dx) * 8;
            if (darken <= 0) continue;
            std::uint8_t* p = bmp.pixel(x, y);
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::max(0, p[c] - darken));
        }
    }
}

void AddTriptych(Bitmap& bmp, int margin, int distance, Rgb fill) {
    // Example: 900 wide, distance 20, margin 100 gives 1039 wide; panels of 300 start at x = 50,
    // 370 and 690.
    const long long width = bmp.width() + 2LL * distance + margin - 1;
    const long long height = static_cast<long long>(bmp.height()) + margin;
    if (width <= 0 || height <= 0) return;
    CheckPictureLimits(width, height);
    Bitmap canvas(static_cast<int>(width), static_cast<int>(height));
    Canvas24 draw(canvas);
    draw.fillRect({0, 0, canvas.width(), canvas.height()}, fill);
    const int h = margin / 2, panel = bmp.width() / 3;
    for (int k = 0; k < 3; ++k) {
        const int left = h + k * (panel + distance);
        // Each panel copies one row less than the picture, while its shadow's bottom bound is the
        // full height.
        draw.copyBlock(left, h, bmp, BlockAt(static_cast<long long>(k) * panel, 0, panel, bmp.height() - 1));
        AddPanelShadow(canvas, left, h, left + panel, h + bmp.height());
    }
    bmp = std::move(canvas);
}

}  // namespace mq
