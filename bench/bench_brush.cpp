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
#include "imaging/resources/catalogue.h"

namespace mq::bench {
namespace {

using cli::DefaultParameters;
const EffectParameters& kRandom = DefaultParameters(cli::effect::kRandomStrokes);
const EffectParameters& kPencil = DefaultParameters(cli::effect::kPencilStrokes);
const EffectParameters& kExpressive = DefaultParameters(cli::effect::kExpressivePainting);

struct Tips {
    Bitmap working;
    BrushTipPictures pictures{resources::FindPicture("Repository.Form1ImageList2"), nullptr, working};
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

void BM_ExpressivePainting(benchmark::State& state) {
    BenchRun run;
    Tips tips;
    const MeanColour mean = cli::SourceMean(Photo());
    Bitmap src, dst;
    for (auto _ : state) {
        state.PauseTiming();
        src = dst = Photo();
        state.ResumeTiming();
        ExpressivePainting(src, dst, kExpressive, mean, tips.pictures, run);
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_ExpressivePainting)->Unit(benchmark::kMillisecond);

void BM_PaintRandomStrokes(benchmark::State& state) {
    BenchRun run;
    Tips tips;
    const MeanColour mean = cli::SourceMean(Photo());
    Bitmap src, dst;
    for (auto _ : state) {
        state.PauseTiming();
        src = dst = Photo();
        state.ResumeTiming();
        PaintRandomStrokes(src, dst, {kRandom.P1, kRandom.P2, kRandom.P3, kRandom.P4, kRandom.P5}, {}, mean,
                           tips.pictures, run);
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_PaintRandomStrokes)->Unit(benchmark::kMillisecond);

void BM_PaintPencilStrokes(benchmark::State& state) {
    BenchRun run(1);
    const MeanColour mean = cli::SourceMean(Photo());
    const Bitmap& tip = resources::FindPicture("Form1.PencilImage");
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

}  // namespace
}  // namespace mq::bench
