// The shape painters on the 6-megapixel photograph with each effect's
// default parameters, and their live-preview renderings of a 200 x 200 crop.
#include "bench_support.h"
#include "cli/effect_defaults.h"
#include "cli/engine_inputs.h"
#include "imaging/headless_host.h"
#include "imaging/ops/tiles.h"
#include "imaging/runs/shape_previews.h"
#include "imaging/shapes/abstract_shapes.h"
#include "imaging/shapes/adaptive_mosaics.h"
#include "imaging/shapes/emergence.h"

namespace mq::bench {
namespace {

using cli::DefaultParameters;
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

void BM_PaintAbstractShapes(benchmark::State& state) {
    const MeanColour mean = cli::SourceMean(Photo());
    const EffectParameters& p = DefaultParameters(effect::kAbstract);
    PaintFromCopies(state, [&](Bitmap& src, Bitmap& dst, BenchRun& run) {
        PaintAbstractShapes(src, dst, {p.P1, p.P2 + 1, src.width(), p.P3, p.P4, p.P5}, mean, run);
    });
}
BENCHMARK(BM_PaintAbstractShapes)->Unit(benchmark::kMillisecond);

// The settings panel is visible and no run owns the pictures.
class PreviewHost : public HeadlessHost {
public:
    bool previewMode() const override { return true; }
    Bitmap* previewPicture() override { return &picture_; }

private:
    Bitmap picture_{200, 200};
};

// A rendering of a 200 x 200 crop in preview mode (the engines' drawing
// into the panel's preview included).
template <class Render>
void PreviewCrop(benchmark::State& state, int effectNumber, Render&& render) {
    Bitmap crop(200, 200);
    GetImageListTile(Photo(), crop, 200, 200, 7, 4);
    const MeanColour mean = cli::SourceMean(Photo());
    const RunResources resources = RunResources::Catalogue();
    const RunInputs in{crop, DefaultParameters(effectNumber), {}, mean, false, resources};
    BenchRun run(1);
    PreviewHost host;
    RunView view;
    RunEnvironment env{{host, run.random, run.caches}, view};
    for (auto _ : state) {
        run.random.setSeed(1);
        benchmark::DoNotOptimize(render(in, env).result.bits());
    }
    CountMegapixels(state, crop);
}

void BM_PreviewColouredSquares(benchmark::State& state) {
    PreviewCrop(state, effect::kPixelation, PreviewColouredSquares);
}
BENCHMARK(BM_PreviewColouredSquares)->Unit(benchmark::kMillisecond);

void BM_PreviewColouredCircles(benchmark::State& state) {
    PreviewCrop(state, effect::kColouredDots, PreviewColouredCircles);
}
BENCHMARK(BM_PreviewColouredCircles)->Unit(benchmark::kMillisecond);

void BM_PreviewRandomPolygons(benchmark::State& state) {
    PreviewCrop(state, effect::kEmergence, PreviewRandomPolygons);
}
BENCHMARK(BM_PreviewRandomPolygons)->Unit(benchmark::kMillisecond);

void BM_PreviewShadedTriangles(benchmark::State& state) {
    PreviewCrop(state, effect::kEmergence2, PreviewShadedTriangles);
}
BENCHMARK(BM_PreviewShadedTriangles)->Unit(benchmark::kMillisecond);

void BM_PreviewAbstract(benchmark::State& state) {
    PreviewCrop(state, effect::kAbstract, [](const RunInputs& in, RunEnvironment& env) {
        return PreviewAbstract(in, env, Photo().width());
    });
}
BENCHMARK(BM_PreviewAbstract)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
