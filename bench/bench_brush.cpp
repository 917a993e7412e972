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
#include "imaging/brush/stroke_trial.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/tiles.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/brush_previews.h"

namespace mq::bench {
namespace {

using runs::DefaultParameters;
// Each effect's default parameters are read once, when the program starts. The benchmarks below
// pass them whole, or pass their fields P1 to P5, to the engines.
const EffectParameters kRandom = DefaultParameters(cli::effect::kRandomStrokes);
const EffectParameters kPencil = DefaultParameters(cli::effect::kPencilStrokes);
const EffectParameters kExpressive = DefaultParameters(cli::effect::kExpressivePainting);

// working is declared before pictures, and members are built in declaration order. So working
// already exists when pictures is built with a reference to it.
struct Tips {
    Bitmap working;
    BrushTipPictures pictures{resources::FindPicture("brush.tips"), nullptr, working};
};

// The coarse pass of the expressive painting alone.
void BM_PaintMatchedBrushStrokes(benchmark::State& state) {
    BenchRun run;
    Tips tips;
    // The coarse pass's arguments are worked out once, outside the loop, so their cost never
    // counts in the timing.
    const MatchedPassArguments a = CoarsePassArguments(kExpressive);
    Bitmap dst;
    for (auto _ : state) {
        // The copy into dst is left out of the timing. The strokes are painted over dst, so each
        // iteration must start again from the photograph rather than from the last result.
        state.PauseTiming();
        dst = Photo();
        state.ResumeTiming();
        // The source is the shared photograph itself and is never copied. Only dst is written.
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
        // Both pictures are reset, because the painters take src by non-const reference and so may
        // change it. As in the loop above, the copies are not timed.
        src = dst = Photo();
        state.ResumeTiming();
        paint(src, dst, run);
    }
    CountMegapixels(state, Photo());
}

void BM_ExpressivePainting(benchmark::State& state) {
    BenchRun run;
    Tips tips;
    // The source mean is computed once, before timing, and each iteration reuses it.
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
        // The generator is reseeded to 1 while timing is paused. Every iteration therefore draws
        // the same strokes, and the reseeding costs nothing in the result.
        run.random.setSeed(1);
        state.ResumeTiming();
        PaintPencilStrokes(src, dst, kPencil, tip, {}, mean, run);
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_PaintPencilStrokes)->Unit(benchmark::kMillisecond);

// The random brush strokes' loop alone on a team of range(0) helpers (the
// engine itself takes the idle cores): how the trials judged ahead scale.
void BM_PaintRandomStrokesOnTeam(benchmark::State& state) {
    BenchRun run;
    Tips tips;
    // The benchmark runs with 0, 3 and 7 helpers, as the Arg list below registers them.
    TileTeam team(TileTeam::Helpers{static_cast<std::size_t>(state.range(0))});
    // The stroke scheme depends only on the photograph's size and the parameters, so it is built
    // once outside the loop.
    const StrokeScheme scheme = RandomStrokeScheme(Photo().width(), Photo().height(),
                                                   {kRandom.P1, kRandom.P2, kRandom.P3, kRandom.P4, kRandom.P5}, {},
                                                   false);
    StrokeTips strokeTips;
    strokeTips.brushes = &tips.pictures;
    Bitmap dst;
    for (auto _ : state) {
        // Unlike the pencil benchmark, this reseeding to 1969 sits inside the timed part of each
        // iteration.
        run.random.setSeed(1969);
        PaintStrokeSchemeOn(team, Photo(), dst, scheme, strokeTips, {}, run);
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_PaintRandomStrokesOnTeam)->Arg(0)->Arg(3)->Arg(7)->Unit(benchmark::kMillisecond);

// One stroke trial of a turned tip of side range(1) at points spread over the
// photograph, with vectors of range(0) bytes (16 is the plain form).
void BM_StrokeTrial(benchmark::State& state) {
    // range(0) is 16, 32 or 64 and range(1) is 15, 40, 100 or 206, from the ArgsProduct below.
    const auto width = static_cast<VectorWidth>(state.range(0));
    const int side = static_cast<int>(state.range(1));
    // These are static, so the source and canvas planes are built once and shared by all 12
    // argument pairs.
    static const ColourPlanes src(Photo());
    static const ColourPlanes dst([] {
        Bitmap canvas(Photo().width(), Photo().height());
        canvas.fill(250);
        return canvas;
    }());
    Bitmap tip(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // dx and dy are twice the offset from the tip's centre. For side 15, x = 0 gives dx =
            // -14 and x = 7 gives dx = 0. A pixel lies inside the disc when dx² + dy² < side².
            // Corner (0,0) gives 392, which is not below 225, so it gets 255. The centre gets 60 +
            // 14 % 120 = 74.
            const int dx = 2 * x - side + 1, dy = 2 * y - side + 1;
            const auto a = static_cast<std::uint8_t>(dx * dx + dy * dy < side * side ? 60 + (x + y) % 120 : 255);
            SetRgb(tip, x, y, {a, a, a});
        }
    StrokeTipRows rows;
    rows.build(tip);
    RandomGenerator random(3);
    // side >> 1 is half the side, rounded down. For side 15 the first value is -65 × 7 = -455.
    const StrokeTrial trial{-65 * (side >> 1), 894};
    for (auto _ : state) {
        // The generator is seeded once, so each iteration tries a new point in the sequence.
        const int x = random.next(Photo().width()), y = random.next(Photo().height());
        benchmark::DoNotOptimize(JudgeStroke(src, dst, rows, trial, x, y, width));
    }
    // The count is the tip's area, side × side pixels per trial, not the photograph's.
    CountMegapixels(state, 1LL * side * side);
}
BENCHMARK(BM_StrokeTrial)
    ->ArgsProduct({{16, 32, 64}, {15, 40, 100, 206}})
    ->Unit(benchmark::kMicrosecond);

// The live preview's renderings of a 200 x 200 crop (the engines draw into
// the panel's preview as they go, which a headless run leaves out).
template <class Render>
void PreviewCrop(benchmark::State& state, Render&& render) {
    Bitmap crop(200, 200);
    // The 200 x 200 crop is cut once, and every iteration renders the same crop.
    GetImageListTile(Photo(), crop, 200, 200, 7, 4);
    const MeanColour mean = cli::SourceMean(Photo());
    const RunResources resources = RunResources::Catalogue();
    const RunInputs in{crop, {}, {}, mean, false, resources};
    BenchRun run(1);
    RunView view;
    RunEnvironment env{run, view};
    // Each iteration renders the whole preview again from the same inputs. DoNotOptimize on the
    // result's pixels keeps the rendering from being dropped.
    for (auto _ : state) benchmark::DoNotOptimize(render(in, env).result.bits());
    CountMegapixels(state, crop);
}

void BM_PreviewRandomStrokes(benchmark::State& state) {
    // The lambda takes RunInputs by value, so it can set params on its own copy. PreviewCrop's in
    // is const.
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
