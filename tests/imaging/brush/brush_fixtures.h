// Small pictures and tip sets for the brush engines' tests.
#pragma once

#include <cstdint>

#include "imaging/brush/brush_tips.h"
#include "imaging/picture.h"
#include "imaging/random.h"
#include "imaging/resources/catalogue.h"
#include "imaging/run_context.h"

namespace mq::test {

// A picture with flat areas, soft gradients and hard edges: a sky, a dark
// hill and a bright sun.
inline Bitmap Landscape(int w, int h) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c{static_cast<std::uint8_t>(90 + y * 100 / h), static_cast<std::uint8_t>(140 + x * 60 / w), 230};
            if (y > h / 2 + (x % 37) / 3) c = {60, static_cast<std::uint8_t>(110 + (x * 7 + y * 3) % 40), 40};
            const int dx = x - w / 4, dy = y - h / 4;
            if (dx * dx + dy * dy < (w / 8) * (w / 8)) c = {250, 220, 90};
            SetRgb(bmp, x, y, c);
        }
    return bmp;
}

// A picture of random bytes.
inline Bitmap Noise(int w, int h, std::uint32_t seed) {
    RandomGenerator random(seed);
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; ++x) bmp.row(y)[x] = static_cast<std::uint8_t>(random.next(256));
    return bmp;
}

// The tips of the program, with no custom brush and a working tip of their own.
struct SheetTips {
    Bitmap working;
    const Bitmap* custom = nullptr;
    BrushTipPictures pictures{resources::FindPicture("brush.tips"), custom, working};
};

// A run context over the test's own host and generator.
class BrushRun {
public:
    BrushRun(RenderHost& host, RandomGenerator& random) : context_{host, random, caches_} {}
    operator const RunContext&() const { return context_; }

private:
    EngineCaches caches_;
    RunContext context_;
};

}  // namespace mq::test
