// The region painters on the 6-megapixel photograph with each effect's
// default parameters, busy as in a full run. Each run paints a fresh
// destination from the photograph and the generator seeded with 1.
#include "bench_support.h"
#include "imaging/busy_host.h"
#include "imaging/effect_run.h"
#include "imaging/headless_host.h"
#include "imaging/ops/block_sweeps.h"
#include "imaging/previews/live_preview.h"
#include "imaging/region/cartoon.h"
#include "imaging/region/textured_regions.h"
#include "imaging/runs/effect_catalogue.h"
#include "imaging/runs/region_runs.h"

namespace mq::bench {
namespace {

// Runs `paint(dst, run)` with the generator seeded with 1 each time.
template <class Paint>
void PaintBusy(benchmark::State& state, Paint&& paint) {
    BenchRun bench(1);
    BusyHost busy(bench.host);
    const RunContext run{busy, bench.random, bench.caches};
    Bitmap dst;
    for (auto _ : state) {
        bench.random.setSeed(1);
        paint(dst, run);
        benchmark::DoNotOptimize(dst.bits());
    }
    CountMegapixels(state, Photo());
}

void BM_PaintTexturedRegions(benchmark::State& state) {
    const int effect = static_cast<int>(state.range(0));
    HeadlessHost quiet;
    const EffectParameters p = runs::DefaultParameters(effect);
    const RegionPaper paper(RegionPaperPicture(RunResources::Catalogue(), RegionPaperName(effect), quiet), 2 * p.P5);
    PaintBusy(state, [&](Bitmap& dst, const RunContext& run) {
        PaintTexturedRegions(Photo(), dst, RegionPaperName(effect), p, paper, run);
    });
}
BENCHMARK(BM_PaintTexturedRegions)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_PaintCartoon(benchmark::State& state) {
    const EffectParameters p = runs::DefaultParameters(17);
    PaintBusy(state, [&](Bitmap& dst, const RunContext& run) { PaintCartoon(Photo(), dst, p, run); });
}
BENCHMARK(BM_PaintCartoon)->Unit(benchmark::kMillisecond);

// Ten block sweeps of the cartoon on the live preview's 400 x 400 crop, at
// each vector width (BM_BlockSweeps/bytes).
void BM_BlockSweeps(benchmark::State& state) {
    const Bitmap crop = PreviewSquare(&Photo(), 1400, 1100, 400);
    const auto vectors = static_cast<VectorWidth>(state.range(0));
    for (auto _ : state) {
        BlockSweeps sweeps(crop, vectors);
        for (int r = 0; r < 10; ++r) sweeps.sweep(r % 2, 15, [](int) {});
        benchmark::DoNotOptimize(&sweeps);
    }
}
BENCHMARK(BM_BlockSweeps)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
