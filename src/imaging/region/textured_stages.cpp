#include "imaging/region/textured_stages.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/ops/engine_progress.h"

namespace mq {

void AdjustTone(Bitmap& dst, bool watercolor, int tone, RandomGenerator& random, RenderHost& host) {
    const int offset = tone - 127;
    LoopEvents events(&host, 16);
    for (int x = 0; x < dst.width(); ++x) {
        if (!events.at(x)) return;
        for (int y = 0; y < dst.height(); ++y) {
            std::uint8_t* d = dst.pixel(x, y);
            int n = watercolor ? (d[0] + d[1] + d[2]) / 32 : 0;
            n += random.next(n / 4);
            for (int ch = 0; ch < 3; ++ch) d[ch] = static_cast<std::uint8_t>(std::clamp(d[ch] + n + offset, 0, 255));
        }
    }
}

void DarkenEdges(const Bitmap& src, Bitmap& dst, RenderHost& host) {
    const int w = dst.width(), h = dst.height();
    LoopEvents events(&host, 32);
    for (int y = 0; y + 1 < h; ++y) {
        if (!events.at(y)) return;
        const std::uint8_t* q = src.row(y);
        const std::uint8_t* below = src.row(y + 1);
        std::uint8_t* d = dst.row(y);
        for (int x = 0; x + 1 < w; ++x, q += 3, below += 3, d += 3) {
            int g = 0;
            for (int ch = 0; ch < 3; ++ch) g += std::abs(q[ch] - q[ch + 3]) + std::abs(q[ch] - below[ch]);
            const int o = std::min(65, g / 4 * (356 - (q[0] + q[1] + q[2]) / 3) / 256);
            if (o < 5) continue;
            for (int ch = 0; ch < 3; ++ch) d[ch] = static_cast<std::uint8_t>(std::max(0, d[ch] - o));
        }
    }
}

}  // namespace mq
