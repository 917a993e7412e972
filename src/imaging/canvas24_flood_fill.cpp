// The canvas's surface flood fill, by row spans on an explicit stack.
#include <vector>

#include "imaging/canvas24.h"

namespace mq {

namespace {

bool IsColour(const std::uint8_t* p, Rgb c) { return p[0] == c.b && p[1] == c.g && p[2] == c.r; }

}  // namespace

void Canvas24::floodFill(int x, int y, Rgb surface, Rgb fill) {
    const int w = bmp_.width(), h = bmp_.height();
    if (x < 0 || y < 0 || x >= w || y >= h || surface == fill) return;
    if (!IsColour(bmp_.pixel(x, y), surface)) return;

    // Each entry is a pixel that was of the surface colour when it was
    // pushed; its whole span of that colour is filled when it is popped.
    std::vector<Point> stack{{x, y}};
    while (!stack.empty()) {
        const Point seed = stack.back();
        stack.pop_back();
        std::uint8_t* row = bmp_.row(seed.y);
        if (!IsColour(row + 3 * seed.x, surface)) continue;
        int left = seed.x, right = seed.x;
        while (left > 0 && IsColour(row + 3 * (left - 1), surface)) --left;
        while (right + 1 < w && IsColour(row + 3 * (right + 1), surface)) ++right;
        for (int i = left; i <= right; ++i) {
            std::uint8_t* p = row + 3 * i;
            p[0] = fill.b;
            p[1] = fill.g;
            p[2] = fill.r;
        }
        // One seed for every run of surface pixels above and below the span.
        for (const int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            const std::uint8_t* next = bmp_.row(ny);
            for (int i = left; i <= right; ++i) {
                if (!IsColour(next + 3 * i, surface)) continue;
                stack.push_back({i, ny});
                while (i + 1 <= right && IsColour(next + 3 * (i + 1), surface)) ++i;
            }
        }
    }
}

}  // namespace mq
