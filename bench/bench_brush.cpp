// The brush-stroke engines on the 6-megapixel photograph with each effect's
// default parameters and no custom brush. Each run paints over a fresh copy
// of the photograph, as the effects do.
#include "bench_support.h"
#include "cli/effect_defaults.h"
#include "cli/engine_inputs.h"
#include "imaging/brush/expressive_painting.h"
#include "imaging/brush/matched_strokes.h"
#include "imaging/brush/pencil_strokes.h"
#include "imaging/brush/random_strokes.h"
#include "imaging/ops/tiles.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/brush_previews.h"

namespace mq::bench {
namespace {

using runs::DefaultParameters;
const EffectParameters kRandom = DefaultParameters(cli::effect::kRandomStrokes);
const EffectParameters kPencil = DefaultParameters(cli::effect::kPencilStrokes);
const EffectParameters kExpressive = DefaultParameters(cli::effect::kExpressivePainting);

struct Tips {
    Bitmap working;
    BrushTipPictures pictures{resources::FindPicture("brush.tips"), nullptr, working};
};

// The coarse pass of the expressive painting alone.
void BM_PaintMatchedBrushStrokes(benchmark::State& state) {
    BenchRun run;
    Tips tips;
    const MatchedPassArguments a = CoarsePassArguments(kExpressive);
    Bitmap dst;
    for (auto _ : state) {
        state.PauseTiming();
        dst = Photo();
        state.ResumeTiming();
        PaintMatchedBrushStrokes(Photo(), dst, a.brushSize, a.strokesPerCell, a.chanceRange, a.pass,
                                 {kExpressive.P2, kExpressive.P3, 20}, tips.pictures, run);
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_PaintMatchedBrushStrokes)->Unit(benchmark::kMillisecond);

// Runs `paint(src, dst, run)` on fresh copies of the photograph.
template <class Paint>
void PaintCopies(benchmark::State& state, BenchRun& run, Paint&& paint) {
    Bitmap src, dst;
    for (auto _ : state) {
        state.PauseTiming();
        src = dst = Photo();
        state.ResumeTiming();
        paint(src, dst, run);
    }
    CountMegapixels(state, Photo());
}

void BM_ExpressivePainting(benchmark::State& state) {
    BenchRun run;
    Tips tips;
    const MeanColour mean = cli::SourceMean(Photo());
    PaintCopies(state, run, [&](Bitmap& src, Bitmap& dst, BenchRun& r) {
        ExpressivePainting(src, dst, kExpressive, mean, tips.pictures, r);
    });
}
BENCHMARK(BM_ExpressivePainting)->Unit(benchmark::kMillisecond);

void BM_PaintRandomStrokes(benchmark::State& state) {
    BenchRun run;
    Tips tips;
    const MeanColour mean = cli::SourceMean(Photo());
    PaintCopies(state, run, [&](Bitmap& src, Bitmap& dst, BenchRun& r) {
        PaintRandomStrokes(src, dst, {kRandom.P1, kRandom.P2, kRandom.P3, kRandom.P4, kRandom.P5}, {}, mean,
                           tips.pictures, r);
    });
}
BENCHMARK(BM_PaintRandomStrokes)->Unit(benchmark::kMillisecond);

void BM_PaintPencilStrokes(benchmark::State& state) {
    BenchRun run(1);
    const MeanColour mean = cli::SourceMean(Photo());
    const Bitmap& tip = resources::FindPicture("pencil.tip");
    Bitmap src, dst;
    for (auto _ : state) {
        state.PauseTiming();
        src = dst = Photo();
        run.random.setSeed(1);
        state.ResumeTiming();
        PaintPencilStrokes(src, dst, kPencil, tip, {}, mean, run);
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_PaintPencilStrokes)->Unit(benchmark::kMillisecond);

// The live preview's renderings of a 200 x 200 crop (the engines draw into
// the panel's preview as they go, which a headless run leaves out).
template <class Render>
void PreviewCrop(benchmark::State& state, Render&& render) {
    Bitmap crop(200, 200);
    GetImageListTile(Photo(), crop, 200, 200, 7, 4);
    const MeanColour mean = cli::SourceMean(Photo());
    const RunResources resources = RunResources::Catalogue();
    const RunInputs in{crop, {}, {}, mean, false, resources};
    BenchRun run(1);
    RunView view;
    RunEnvironment env{run, view};
    for (auto _ : state) benchmark::DoNotOptimize(render(in, env).result.bits());
    CountMegapixels(state, crop);
}

void BM_PreviewRandomStrokes(benchmark::State& state) {
    PreviewCrop(state, [](RunInputs in, RunEnvironment& env) {
        in.params = kRandom;
        return PreviewRandomStrokes(in, env);
    });
}
BENCHMARK(BM_PreviewRandomStrokes)->Unit(benchmark::kMillisecond);

void BM_PreviewPencilStrokes(benchmark::State& state) {
    PreviewCrop(state, [](RunInputs in, RunEnvironment& env) {
        in.params = kPencil;
        return PreviewPencilStrokes(in, env);
    });
}
BENCHMARK(BM_PreviewPencilStrokes)->Unit(benchmark::kMillisecond);

void BM_PreviewExpressivePainting(benchmark::State& state) {
    PreviewCrop(state, [](RunInputs in, RunEnvironment& env) {
        in.params = kExpressive;
        return PreviewExpressivePainting(in, env);
    });
}
BENCHMARK(BM_PreviewExpressivePainting)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
