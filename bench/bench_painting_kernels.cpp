// The inner kernels of the watercolour and the matched brush strokes, each
// at every vector width the processor runs: the watercolour walk's 26
// sweeps over a 400 x 400 crop of the photograph (the live preview's at zoom
// 50) and over the whole photograph, the colour match of a 28-pixel tip at
// 1024 pixels inside the picture and along its border, and a stamp's rows.
#include <algorithm>
#include <array>

#include "bench_support.h"
#include "imaging/brush/match_kernel.h"
#include "imaging/brush/tip_blend.h"
#include "imaging/brush/watercolour_walk.h"
#include "imaging/ops/crop_resample.h"

namespace mq::bench {
namespace {

void AddWidths(benchmark::internal::Benchmark* b) {
    for (const VectorWidth width : UsableVectorWidths()) b->Arg(static_cast<int>(width));
}

// The default sweeps (P3 = 25), the walk carried from one to the next.
void BM_WatercolourWalk(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const Bitmap crop = side == 0 ? Photo() : [&] {
        Bitmap square(side, side);
        SmoothResize(Photo(), square);
        return square;
    }();
    WalkSettings settings = WalkSettingsOf(90, 25);
    Bitmap picture;
    for (auto _ : state) {
        state.PauseTiming();
        picture = crop;
        WalkState walk;
        RandomGenerator random(1969);
        state.ResumeTiming();
        for (int sweep = 0; sweep <= 25; ++sweep)
            WalkSweep(picture, walk, settings, random, false, {100, [] { return false; }});
    }
    CountMegapixels(state, 26LL * crop.width() * crop.height());
}
BENCHMARK(BM_WatercolourWalk)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);

// Ten turned copies of a soft round tip of `size` pixels.
OrientedTips RoundTips(int size) {
    Bitmap tip(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int dx = 2 * x - size + 1, dy = 2 * y - size + 1;
            const int v = std::min(255, (dx * dx + dy * dy) * 255 / (size * size));
            SetRgb(tip, x, y, {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)});
        }
    std::array<Bitmap, OrientedTips::kCount> turned;
    for (Bitmap& t : turned) t = tip;
    OrientedTips tips;
    tips.build(turned);
    return tips;
}

void MatchAlong(benchmark::State& state, bool border) {
    const auto width = static_cast<VectorWidth>(state.range(0));
    TileTeam alone(TileTeam::Helpers{0});
    const SourcePlanes planes(Photo(), alone);
    const OrientedTips tips = RoundTips(28);
    for (auto _ : state)
        for (int i = 0; i < 1024; ++i) {
            const int x = border ? 3 + i % 11 : 100 + 37 * i % 2800, y = border ? 40 + i : 100 + 53 * i % 1800;
            MatchEntry entry;
            MatchOrientations(planes, tips, x, y, entry, width);
            benchmark::DoNotOptimize(entry);
        }
}

void BM_MatchOrientations(benchmark::State& state) { MatchAlong(state, false); }
BENCHMARK(BM_MatchOrientations)->Apply(AddWidths)->Unit(benchmark::kMicrosecond);

void BM_MatchOrientationsAtTheBorder(benchmark::State& state) { MatchAlong(state, true); }
BENCHMARK(BM_MatchOrientationsAtTheBorder)->Apply(AddWidths)->Unit(benchmark::kMicrosecond);

// 1024 stamps of 28 rows of a 28-pixel tip, blended half of them.
void BM_TipBlender(benchmark::State& state) {
    const auto width = static_cast<VectorWidth>(state.range(0));
    const OrientedTips tips = RoundTips(28);
    Bitmap picture = Photo();
    for (auto _ : state)
        for (int i = 0; i < 1024; ++i) {
            const TipBlender stamp({{i % 256, 90, 200}, {i % 256, 91, 201}, i % 2 == 0, i % 2 == 0 ? 240 : 245}, width);
            const int x = 50 + 41 * i % 2900, y = 50 + 29 * i % 1900;
            for (int by = 0; by < 28; ++by) stamp.row(picture.pixel(x, y + by), tips.valueBytesAt(0, 0, by), 3 * 28);
        }
    benchmark::DoNotOptimize(picture.bits());
}
BENCHMARK(BM_TipBlender)->Apply(AddWidths)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mq::bench
