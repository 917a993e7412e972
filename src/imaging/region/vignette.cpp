#include "imaging/region/vignette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "imaging/ops/engine_progress.h"

namespace mq {
namespace {

constexpr int kRowsBetweenEvents = 64;

// The ellipses of one mask, in doubled coordinates about the picture's
// centre: pixel x lies at dx = 2x + 1 - W, and ellipse i has the doubled
// half-axes W + 2i and H + 2i.
class Rings {
public:
    Rings(int width, int height) : w_(width), h_(height) {}

    // The largest |dx| on or inside ellipse i in the row at dy, -1 for none.
    long long reach(int i, long long dy) const {
        const long long a = w_ + 2LL * i, b = h_ + 2LL * i;
        if (dy * dy > b * b) return -1;
        long long dx = static_cast<long long>(std::floor(a * std::sqrt(static_cast<double>(b * b - dy * dy)) / b));
        while (inside(a, b, dx + 1, dy)) ++dx;
        while (dx >= 0 && !inside(a, b, dx, dy)) --dx;
        return dx;
    }

private:
    static bool inside(long long a, long long b, long long dx, long long dy) {
        using Wide = __int128;
        return Wide(dx) * dx * b * b + Wide(dy) * dy * a * a <= Wide(a) * a * b * b;
    }

    int w_, h_;
};

}  // namespace

std::vector<std::uint8_t> VignetteMask(int width, int height, RenderHost* host) {
    CheckPictureLimits(width, height);
    const int radius = std::max(width, height) / 2;
    std::vector<std::uint8_t> grey(radius + 1, 255);
    for (int i = 1; i <= radius; ++i) grey[i] = static_cast<std::uint8_t>(std::max(0, (radius - i * 16 / 10) * 255 / radius));

    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height);
    const Rings rings(width, height);
    std::vector<long long> reach;
    LoopEvents events(host, kRowsBetweenEvents);
    for (int y = 0; y < height; ++y) {
        events.at(y);
        const long long dy = 2LL * y + 1 - height;
        const long long widest = width - 1;  // |dx| of the row's first and last pixel
        // The rings' reaches until one holds the whole row.
        reach.clear();
        for (int i = 0; i <= radius; ++i) {
            reach.push_back(rings.reach(i, dy));
            if (reach.back() >= widest) break;
        }
        std::uint8_t* out = &mask[static_cast<std::size_t>(y) * width];
        // From either end toward the middle |dx| falls, so the ring does too.
        int ring = static_cast<int>(reach.size());
        for (int x = 0; 2 * x < width; ++x) {
            const long long dx = widest - 2LL * x;
            while (ring > 0 && reach[ring - 1] >= dx) --ring;
            out[x] = out[width - 1 - x] = grey[std::min(ring, radius)];
        }
    }
    return mask;
}

void AddVignette(Bitmap& picture, RenderHost* host) {
    const std::vector<std::uint8_t> mask = VignetteMask(picture.width(), picture.height(), host);
    LoopEvents events(host, kRowsBetweenEvents);
    for (int y = 0; y < picture.height(); ++y) {
        events.at(y);
        const std::uint8_t* m = &mask[static_cast<std::size_t>(y) * picture.width()];
        std::uint8_t* p = picture.row(y);
        for (int x = 0; x < picture.width(); ++x, p += 3)
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] * m[x] >> 8);
    }
}

}  // namespace mq
