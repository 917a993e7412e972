// The stroke-cache pencil sketch against a plain form of its steps: every
// sample drawn, measured, resized from its cache slot and blended into the
// page one after the other, with nothing kept or fetched ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "imaging/ops/crop_resample.h"
#include "imaging/random.h"
#include "imaging/sketch/new_pencil_sketch.h"
#include "support/recording_host.h"
#include "support/test_run.h"

namespace mq {
namespace {

// Stamps the dark pixels of `slot` at side z centred on (x, y): new =
// (keep D + (g D + (256 - g) T) div 256) div (keep + 1) + tint, clamped.
void PlainStamp(Bitmap& dst, const Bitmap& slot, int z, int x, int y, int g, int keep,
                const int tints[3]) {
    Bitmap stamp(z, z);
    SmoothResize(slot, stamp);
    for (int j = 0; j < z; ++j)
        for (int i = 0; i < z; ++i) {
            const std::uint8_t* t = stamp.pixel(i, j);
            if (t[0] > 240 || t[1] > 240 || t[2] > 240) continue;
            const int u = x - z / 2 + i, v = y - z / 2 + j;
            if (u < 0 || u >= dst.width() - 1 || v < 0 || v >= dst.height() - 1) continue;
            std::uint8_t* d = dst.pixel(u, v);
            for (int c = 0; c < 3; ++c) {
                const int value = (keep * d[c] + (g * d[c] + (256 - g) * t[c]) / 256) / (keep + 1) + tints[c];
                d[c] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
            }
        }
}

// The whole sketch; `beat` runs on the samples whose last draw is 998 or more.
template <class Beat>
Bitmap PlainSketch(const Bitmap& src, const NewPencilSketchArguments& a, const PencilStrokeCache& cache,
                   RandomGenerator& rnd, Beat beat) {
    const int w = src.width(), h = src.height();
    Bitmap dst(w, h);
    rnd.setSeed(1969);
    const long long n = 1LL * w * h / 200 * (a.N2 + a.P3 / 2), s = n / 20;
    int length = a.P3;
    const auto sum = [&](int u, int v) { return src.pixel(u, v)[0] + src.pixel(u, v)[1] + src.pixel(u, v)[2]; };
    for (long long k = 0; k <= n; ++k) {
        if (s > 0 && k % s == 0 && length > 10) length = length * 95 / 100;
        const int x = rnd.next(w - 2) + 1, y = rnd.next(h - 2) + 1;
        const auto v = [&](int du, int dv) { return sum(x + du, y + dv) / 3; };
        const auto m = [&](int du, int dv) { return 2 * sum(x + du, y + dv) / 3; };
        const int gx = v(-1, -1) + m(-1, 0) + v(-1, 1) - v(1, -1) - m(1, 0) - v(1, 1);
        const int gy = v(-1, -1) + m(0, -1) + v(1, -1) - v(-1, 1) - m(0, 1) - v(1, 1);
        const int strength = (std::abs(gx) + std::abs(gy)) / 8;
        const double angle = gx != 0 ? std::atan(double(gy) / gx) + 1.5708 : 0.0;
        const int degrees = int(std::floor(angle * 57 + rnd.next(2)));
        const std::uint8_t* p = src.pixel(x, y);  // blue, green, red
        int g = (p[0] + p[1] + p[2]) / 3;
        const auto tints = [&](int offset, int divisor, int* out) {
            for (int c = 0; c < 3; ++c) out[c] = ((a.P5 * p[c] + (255 - a.P5) * g) / 255 - offset) / divisor;
        };
        int t[3];
        if (strength >= a.P1) {
            const int z = length * strength / 170 + 7 + rnd.next(length) / 2;
            tints(130, 3, t);
            PlainStamp(dst, cache.slot(degrees), z, x, y, g, 4, t);
        } else if (a.P4 < 255) {
            const int r1 = rnd.next(256 - g), r2 = rnd.next(8 * a.P4);
            if (r1 >= r2) {
                g = g * 108 / 100;
                const int z = rnd.next(length) + 7;
                const int slot = rnd.next(100) < 15 ? rnd.next(5) + p[2] * 138 / 100
                                                    : rnd.next(2) + (y % 5 == 0 ? 38 : 325);
                tints(115, 4, t);
                PlainStamp(dst, cache.slot(slot), z, x, y, g, 5, t);
            }
        }
        if (rnd.next(1000) >= 998) beat();
    }
    return dst;
}

// A photograph-like picture: smooth colour slopes, a bright disc, noise.
Bitmap Photo(int w, int h, unsigned seed) {
    Bitmap bmp(w, h);
    RandomGenerator noise(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool disc = (x - w / 3) * (x - w / 3) + (y - h / 2) * (y - h / 2) < w * h / 10;
            const int base = disc ? 220 : 40 + 150 * x / w;
            for (int c = 0; c < 3; ++c)
                bmp.pixel(x, y)[c] = static_cast<std::uint8_t>(std::clamp(base + 30 * c - 20 * y / h + noise.next(25), 0, 255));
        }
    return bmp;
}

// A host whose pumps draw from the run's generator, as a handler running
// inside a pump could.
class DrawingHost : public test::RecordingHost {
public:
    explicit DrawingHost(RandomGenerator& rnd) : rnd_(rnd) {}
    void pump() override {
        RecordingHost::pump();
        rnd_.next(7);
    }

private:
    RandomGenerator& rnd_;
};

struct PlainCase {
    const char* name;
    int w, h;
    NewPencilSketchArguments args;
};

void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

constexpr NewPencilSketchArguments kDefaults{.P1 = 20, .N2 = 101, .P3 = 25, .P4 = 10, .P5 = 140};

const PlainCase kCases[] = {
    {"defaults", 60, 40, kDefaults},
    {"oddSize", 37, 23, kDefaults},
    {"smallest", 3, 3, kDefaults},
    {"oneRowInside", 200, 3, kDefaults},
    {"everySampleAnEdge", 41, 30, {.P1 = 0, .N2 = 60, .P3 = 40, .P4 = 10, .P5 = 255}},
    {"hatchingEverywhere", 41, 30, {.P1 = 255, .N2 = 60, .P3 = 25, .P4 = 0, .P5 = 0}},
    {"noHatching", 41, 30, {.P1 = 30, .N2 = 80, .P3 = 0, .P4 = 255, .P5 = 140}},
};

// The program's caches with their strokes built, before any host that
// draws in its pumps sees the building.
EngineCaches& BuiltCaches() {
    test::RecordingHost host;
    EXPECT_TRUE(test::ProgramCaches().pencilStrokes().build(host));
    return test::ProgramCaches();
}

class PlainSketchMatches : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainSketchMatches, PixelsAndGenerator) {
    const PlainCase& c = GetParam();
    const Bitmap src = Photo(c.w, c.h, 5);
    test::RecordingHost host;
    EngineCaches& caches = BuiltCaches();
    RandomGenerator& rnd = test::ProgramGenerator();
    Bitmap dst;
    PaintNewPencilSketch(src, dst, c.args, test::TestRun(host, rnd, caches));
    const std::uint32_t after = rnd.seed();
    RandomGenerator plain;
    EXPECT_EQ(dst, PlainSketch(src, c.args, caches.pencilStrokes(), plain, [] {}));
    EXPECT_EQ(after, plain.seed());
}

// The handler's draws shift every later sample, at the very place they are
// made.
TEST_P(PlainSketchMatches, WhenPumpsDrawFromTheGenerator) {
    const PlainCase& c = GetParam();
    const Bitmap src = Photo(c.w, c.h, 9);
    RandomGenerator& rnd = test::ProgramGenerator();
    DrawingHost host(rnd);
    EngineCaches& caches = BuiltCaches();
    Bitmap dst;
    PaintNewPencilSketch(src, dst, c.args, test::TestRun(host, rnd, caches));
    RandomGenerator plain;
    EXPECT_EQ(dst, PlainSketch(src, c.args, caches.pencilStrokes(), plain, [&] { plain.next(7); }));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainSketchMatches, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mq
