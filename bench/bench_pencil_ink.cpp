// The pencil, ink and halftone engines on the 6-megapixel photograph with
// each effect's default parameters. Work pictures are kept across
// iterations, as a run keeps them.
#include "bench_support.h"
#include "cli/effect_defaults.h"
#include "cli/engine_inputs.h"
#include "imaging/headless_host.h"
#include "imaging/previews/preview_host.h"
#include "imaging/sketch/halftone_lines.h"
#include "imaging/sketch/hatched_pencil_sketch.h"
#include "imaging/sketch/ink_lines.h"
#include "imaging/sketch/new_pencil_sketch.h"
#include "imaging/sketch/pencil_texture_shading.h"

namespace mq::bench {
namespace {

using runs::DefaultParameters;
// Each effect's default parameters, computed once at static initialisation and shared by the
// benchmarks below, so no iteration pays for looking them up.
const EffectParameters kPenAndInk2 = DefaultParameters(cli::effect::kPenAndInk2);
const EffectParameters kStrokeCache = DefaultParameters(cli::effect::kStrokeCachePencil);
const EffectParameters kHatched = DefaultParameters(cli::effect::kHatchedPencil);
const EffectParameters kHalftone = DefaultParameters(cli::effect::kLinearHalftoning);

void BM_ExtractInkLines(benchmark::State& state) {
    // The source mean is computed once, outside the loop, so only the extraction itself is timed.
    const MeanColour mean = cli::SourceMean(Photo());
    const BenchRun run;
    Bitmap work = Photo();
    for (auto _ : state) {
        state.PauseTiming();
        // ExtractInkLines takes the work picture by non-const reference, so each iteration
        // restores the photograph outside the timing and every run starts from the same input.
        work = Photo();
        state.ResumeTiming();
        ExtractInkLines(work, kPenAndInk2, mean, run);
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_ExtractInkLines)->Unit(benchmark::kMillisecond);

void BM_DespeckleInk(benchmark::State& state) {
    const BenchRun run;
    Bitmap ink = Photo();
    // The ink picture is extracted once before the loop, so the timing covers only the
    // despeckling.
    ExtractInkLines(ink, kPenAndInk2, cli::SourceMean(Photo()), run);
    Bitmap work = ink;
    for (auto _ : state) {
        state.PauseTiming();
        // DespeckleInk receives the work picture by non-const reference, so each iteration starts
        // again from the same extracted ink.
        work = ink;
        state.ResumeTiming();
        DespeckleInk(work, kPenAndInk2, run);
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_DespeckleInk)->Unit(benchmark::kMillisecond);

void BM_ShadeWithPencilTextures(benchmark::State& state) {
    const BenchRun run;
    // The destination is sized to the photograph once and reused by every iteration without being
    // cleared.
    Bitmap dst(Photo().width(), Photo().height());
    for (auto _ : state) {
        ShadeWithPencilTextures(Photo(), dst, kHatched, run);
        benchmark::DoNotOptimize(dst.bits());
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_ShadeWithPencilTextures)->Unit(benchmark::kMillisecond);

void BM_DrawHatchedPencilSketch(benchmark::State& state) {
    const Bitmap& photo = Photo();
    BenchRun run;
    Bitmap dst;
    for (auto _ : state) {
        // Reseeding with 0 before each sketch makes every iteration draw the same strokes, so the
        // iterations time identical work.
        run.random.setSeed(0);
        DrawHatchedPencilSketch(photo, dst, kHatched, {}, run);
        benchmark::DoNotOptimize(dst.bits());
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_DrawHatchedPencilSketch)->Unit(benchmark::kMillisecond);

void BM_PaintHalfToneLines(benchmark::State& state) {
    const BenchRun run;
    Bitmap dst(Photo().width(), Photo().height());
    for (auto _ : state) {
        // The fill to 255 runs inside the timing, so its cost is counted with the halftone lines.
        dst.fill(255);
        PaintHalfToneLines(Photo(), dst, kHalftone, run);
        benchmark::DoNotOptimize(dst.bits());
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_PaintHalfToneLines)->Unit(benchmark::kMillisecond);

// The cache is built once for the program's run, before the first sketch.
void BM_PaintNewPencilSketch(benchmark::State& state) {
    BenchRun run;
    run.caches.pencilStrokes().build(run.host);
    Bitmap dst;
    // The arguments are derived once from the default parameters and kept outside the loop.
    const auto args = NewPencilSketchArguments::FromParameters(kStrokeCache);
    const Bitmap& photo = Photo();
    for (auto _ : state) {
        PaintNewPencilSketch(photo, dst, args, run);
        benchmark::DoNotOptimize(dst.bits());
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_PaintNewPencilSketch)->Unit(benchmark::kMillisecond);

// Outside preview mode (0) slot by slot; in preview mode (1), as the first
// live preview of the sketch builds it, on a team.
void BM_BuildPencilStrokeCache(benchmark::State& state) {
    HeadlessHost run;
    PreviewHost preview(run);
    // Range 0 selects the headless host and 1 the preview host that wraps it.
    RenderHost& host = state.range(0) ? static_cast<RenderHost&>(preview) : run;
    for (auto _ : state) {
        // A new cache is made in each iteration so every build starts empty; DoNotOptimize keeps
        // build's result from being discarded.
        PencilStrokeCache cache;
        benchmark::DoNotOptimize(cache.build(host));
    }
}
BENCHMARK(BM_BuildPencilStrokeCache)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
