#include "imaging/brush/simulated_stamp.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace mq {

GradientField::GradientField(const Bitmap& src, RandomGenerator& random)
    : width_(src.width()),
      magnitude_(static_cast<std::size_t>(src.width()) * src.height(), 0),
      direction_(magnitude_.size(), 0.0) {
    for (int y = 1; y < src.height() - 1; ++y) {
        const std::uint8_t* up = src.row(y - 1);
        const std::uint8_t* mid = src.row(y);
        const std::uint8_t* down = src.row(y + 1);
        for (int x = 1; x < src.width() - 1; ++x) {
            const int l = 3 * (x - 1), c = 3 * x, r = 3 * (x + 1);
            int v = std::numeric_limits<int>::min(), h = std::numeric_limits<int>::min();
            for (int k = 0; k < 3; ++k) {
                v = std::max(v, 3 * up[l + k] + 10 * up[c + k] + 3 * up[r + k] - 3 * down[l + k] -
                                    10 * down[c + k] - 3 * down[r + k]);
                h = std::max(h, 3 * up[l + k] + 10 * mid[l + k] + 3 * down[l + k] - 3 * up[r + k] -
                                    10 * mid[r + k] - 3 * down[r + k]);
            }
            const std::size_t i = index(x, y);
            magnitude_[i] = (std::abs(h) + std::abs(v)) / 32;
            direction_[i] = magnitude_[i] == 0
                                ? random.next(628) / 1000.0
                                : static_cast<double>(std::atan2(static_cast<float>(v), static_cast<float>(h))) + 1.5707;
        }
    }
}

void StampBrush(Bitmap& canvas, const BrushBitmap& brush, int x, int y, int opacity) {
    const int b = 255 - opacity;
    const int y0 = std::max(0, -y), y1 = std::min(brush.height(), canvas.height() - y);
    const int x0 = std::max(0, -x), x1 = std::min(brush.width(), canvas.width() - x);
    for (int by = y0; by < y1; ++by) {
        const std::uint8_t* bp = brush.row(by);
        std::uint8_t* cp = canvas.row(y + by);
        for (int bx = x0; bx < x1; ++bx) {
            const std::uint8_t* s = bp + 4 * bx;
            const int a = s[3];
            if (a == 0) continue;
            std::uint8_t* d = cp + 3 * (x + bx);
            for (int k = 0; k < 3; ++k) {
                const int m = (d[k] * (255 - a) + s[k] * a) / 255;
                d[k] = static_cast<std::uint8_t>((b * d[k] + opacity * m) / 255);
            }
        }
    }
}

void WalkStroke(Bitmap& canvas, const BrushBitmap& brush, int x0, int y0, double theta, double kappa, int n,
                int opacity, const Bend& bend, RandomGenerator& random) {
    for (int s = 0; s <= n; ++s) {
        const int x = x0 + static_cast<int>(std::floor(s * std::cos(theta)));
        const int y = y0 + static_cast<int>(std::floor(s * std::sin(theta)));
        if (random.next(100) > bend.above) kappa += random.nextReal() * bend.range - bend.range / 2;
        theta += kappa;
        StampBrush(canvas, brush, x, y, opacity);
    }
}

}  // namespace mq
