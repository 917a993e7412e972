// The shape painters on the 6-megapixel photograph with each effect's
// default parameters (their preview renderings are in bench_previews.cpp).
#include <algorithm>
#include <array>
#include <vector>

#include "bench_support.h"
#include "cli/effect_defaults.h"
#include "cli/engine_inputs.h"
#include "imaging/shapes/abstract_shapes.h"
#include "imaging/resources/catalogue.h"
#include "imaging/shapes/adaptive_mosaics.h"
#include "imaging/shapes/colour_blobs.h"
#include "imaging/shapes/emergence.h"
#include "imaging/previews/live_preview.h"
#include "imaging/previews/preview_host.h"
#include "imaging/random.h"
#include "imaging/shape_spans.h"

namespace mq::bench {
namespace {

using runs::DefaultParameters;
namespace effect = cli::effect;

// Runs `paint(src, dst, run)` with a fresh copy of the photograph as Src.
template <class Paint>
void PaintFromCopies(benchmark::State& state, Paint&& paint) {
    BenchRun run(1);
    Bitmap src, dst;
    for (auto _ : state) {
        state.PauseTiming();
        src = Photo();
        run.random.setSeed(1);
        state.ResumeTiming();
        paint(src, dst, run);
        benchmark::DoNotOptimize(dst.bits());
    }
    CountMegapixels(state, Photo());
}

void BM_PaintColouredSquares(benchmark::State& state) {
    PaintFromCopies(state, [](Bitmap& src, Bitmap& dst, BenchRun& run) {
        PaintColouredSquares(src, dst, DefaultParameters(effect::kPixelation), run);
    });
}
BENCHMARK(BM_PaintColouredSquares)->Unit(benchmark::kMillisecond);

void BM_PaintColouredCircles(benchmark::State& state) {
    PaintFromCopies(state, [](Bitmap& src, Bitmap& dst, BenchRun& run) {
        PaintColouredCircles(src, dst, DefaultParameters(effect::kColouredDots), run);
    });
}
BENCHMARK(BM_PaintColouredCircles)->Unit(benchmark::kMillisecond);

void BM_PaintRandomPolygons(benchmark::State& state) {
    const MeanColour mean = cli::SourceMean(Photo());
    PaintFromCopies(state, [&](Bitmap& src, Bitmap& dst, BenchRun& run) {
        PaintRandomPolygons(src, dst, DefaultParameters(effect::kEmergence), false, mean, run);
    });
}
BENCHMARK(BM_PaintRandomPolygons)->Unit(benchmark::kMillisecond);

void BM_PaintShadedTriangles(benchmark::State& state) {
    const MeanColour mean = cli::SourceMean(Photo());
    PaintFromCopies(state, [&](Bitmap& src, Bitmap& dst, BenchRun& run) {
        PaintShadedTriangles(src, dst, DefaultParameters(effect::kEmergence2), false, mean, run);
    });
}
BENCHMARK(BM_PaintShadedTriangles)->Unit(benchmark::kMillisecond);

// The emergences as the live preview runs them, on the preview's crop at
// zoom 100 or 50 (BM_EmergencePreviewWithHelpers/effect/zoom/helpers),
// their trials measured ahead by exactly that many threads beside the
// calling one (0: every trial in its turn): what the preview gains where
// the cores are idle.
void BM_EmergencePreviewWithHelpers(benchmark::State& state) {
    const int effect = static_cast<int>(state.range(0));
    const Bitmap crop = PreviewSquare(&Photo(), 1400, 1100, PreviewCropSide(static_cast<int>(state.range(1))));
    const MeanColour mean = cli::SourceMean(Photo());
    const auto helpers = static_cast<std::size_t>(state.range(2));
    BenchRun bench(1);
    PreviewHost host(bench.host);
    const RunContext run{host, bench.random, bench.caches};
    const auto paint = effect == effect::kEmergence ? PaintRandomPolygonsWith : PaintShadedTrianglesWith;
    Bitmap src, dst;
    for (auto _ : state) {
        state.PauseTiming();
        src = crop;
        state.ResumeTiming();
        paint(helpers, src, dst, DefaultParameters(effect), false, mean, run);
        benchmark::DoNotOptimize(dst.bits());
    }
}
BENCHMARK(BM_EmergencePreviewWithHelpers)
    ->ArgsProduct({{effect::kEmergence, effect::kEmergence2}, {100, 50}, {0, 1, 2, 4}})
    ->Unit(benchmark::kMillisecond);

void BM_PaintColourBlobs(benchmark::State& state) {
    const PaperTable paper = PaperTableOf(resources::FindPicture("paper.watercolour"));
    PaintFromCopies(state, [&](Bitmap& src, Bitmap& dst, BenchRun& run) {
        PaintColourBlobs(src, dst, {DefaultParameters(effect::kColourBlobs), {}, paper}, run);
    });
}
BENCHMARK(BM_PaintColourBlobs)->Unit(benchmark::kMillisecond);

void BM_PaintAbstractShapes(benchmark::State& state) {
    const MeanColour mean = cli::SourceMean(Photo());
    const EffectParameters p = DefaultParameters(effect::kAbstract);
    PaintFromCopies(state, [&](Bitmap& src, Bitmap& dst, BenchRun& run) {
        PaintAbstractShapes(src, dst, {p.P1, p.P2 + 1, src.width(), p.P3, p.P4, p.P5}, mean, run);
    });
}
BENCHMARK(BM_PaintAbstractShapes)->Unit(benchmark::kMillisecond);

// The runs of four-cornered polygons of span `d`, drawn around spots of a
// 200 x 200 preview as the emergence draws its trials, each in its d x d
// tile: a thousand shapes an iteration.
void BM_PolygonCoverOfTrials(benchmark::State& state) {
    const int d = static_cast<int>(state.range(0)), half = d / 2, side = 200;
    RandomGenerator random(3);
    std::vector<std::array<Point, 4>> shapes(1000);
    std::vector<Rect> tiles(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const int x = random.next(side), y = random.next(side);
        for (Point& p : shapes[i])
            p = {std::clamp(x + random.next(d) - half, 0, side - 1), std::clamp(y + random.next(d) - half, 0, side - 1)};
        const int left = std::max(x - half, 0), top = std::max(y - half, 0);
        tiles[i] = {left, top, std::min(left + d, side), std::min(top + d, side)};
    }
    ShapeSpans spans;
    for (auto _ : state)
        for (std::size_t i = 0; i < shapes.size(); ++i) benchmark::DoNotOptimize(spans.polygonCover(shapes[i], tiles[i]).data());
}
BENCHMARK(BM_PolygonCoverOfTrials)->Arg(16)->Arg(64)->Arg(150);

}  // namespace
}  // namespace mq::bench
