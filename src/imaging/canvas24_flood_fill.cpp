// The canvas's surface flood fill, by row spans on an explicit stack.
#include "imaging/canvas24.h"
#include "imaging/flood_spans.h"

namespace mq {

namespace {

bool IsColour(const std::uint8_t* p, Rgb c) { return p[0] == c.b && p[1] == c.g && p[2] == c.r; }

}  // namespace

void Canvas24::floodFill(int x, int y, Rgb surface, Rgb fill) {
    const int w = bmp_.width(), h = bmp_.height();
    if (x < 0 || y < 0 || x >= w || y >= h || surface == fill) return;
    FloodSpans(
        w, h, x, y, [&](int u, int v) { return IsColour(bmp_.pixel(u, v), surface); },
        [&](int v, int left, int right) { fillRect({left, v, right + 1, v + 1}, fill); });
}

}  // namespace mq
