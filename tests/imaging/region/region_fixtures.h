// Pictures and runs for the region painters' tests.
#pragma once

#include <cstdint>

#include "imaging/engine_caches.h"
#include "imaging/ops/paper_texture.h"
#include "imaging/picture.h"
#include "imaging/random.h"
#include "imaging/run_context.h"
#include "support/recording_host.h"
#include "support/uniform_picture.h"

namespace mq::test {

// A recording host (busy, as in a full run, unless a test says otherwise),
// a generator seeded with `seed` and caches of the run's own.
struct RegionRun {
    explicit RegionRun(std::uint32_t seed = 7) : random(seed) { host.isBusy = true; }
    RecordingHost host;
    RandomGenerator random;
    EngineCaches caches;
    RunContext context{host, random, caches};
};

// A paper whose grain runs diagonally: cell (x, y) holds 100 + (x + 2y) mod
// 60, its mean set to `mean`.
inline PaperTable DiagonalPaper(std::uint8_t mean = 130) {
    PaperTable table;
    for (int x = 0; x < PaperTable::kPaperWidth; ++x)
        for (int y = 0; y < PaperTable::kPaperHeight; ++y)
            table.at(x, y) = static_cast<std::uint8_t>(100 + (x + 2 * y) % 60);
    table.at(PaperTable::kColumns - 1, PaperTable::kRows - 1) = mean;
    return table;
}

// A scene of soft colour fields with a few white patches and saturated
// edges, w x h.
inline Bitmap RegionScene(int w, int h) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c{static_cast<std::uint8_t>(40 + (x * 160) / std::max(1, w)),
                  static_cast<std::uint8_t>(x < w / 2 ? 200 : 60 + (y * 90) / std::max(1, h)),
                  static_cast<std::uint8_t>(y < h / 3 ? 230 : 90)};
            if ((x / 7 + y / 5) % 9 == 0) c = {255, 255, 255};
            if (x == w / 3) c = {255, 0, 255};
            SetRgb(bmp, x, y, c);
        }
    return bmp;
}

// True when no byte of any pixel is 255.
inline bool HasNo255(const Bitmap& bmp) {
    for (int y = 0; y < bmp.height(); ++y)
        for (int i = 0; i < 3 * bmp.width(); ++i)
            if (bmp.row(y)[i] == 255) return false;
    return true;
}

}  // namespace mq::test
