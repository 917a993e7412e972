// The pencil and ink engines on the 6-megapixel photograph, each with its
// effect's default parameters and no finishing options. What a run finds
// ready in the program (the stroke angles, the resource pictures) is built
// before the timing.
#include "bench_support.h"
#include "cli/effect_defaults.h"
#include "cli/engine_inputs.h"
#include "imaging/resources/catalogue.h"
#include "imaging/sketch/draw_edge_strokes.h"
#include "imaging/sketch/flatten_colours_with_ink.h"
#include "imaging/sketch/paint_colour_sobel.h"
#include "imaging/sketch/paint_pen_and_ink.h"
#include "imaging/sketch/paint_pencil_sketch.h"
#include "imaging/sketch/paint_sobel_sketch.h"

namespace mq::bench {
namespace {

// Times draw(photo, dst, run) on the photograph, built before the timing with the
// stroke angles; an engine that prepares its source in place gets a fresh
// copy before every run, outside the timing.
template <class Draw>
void TimeEngine(benchmark::State& state, bool changesSource, Draw&& draw) {
    const Bitmap& photo = Photo();
    BenchRun run(1);
    run.caches.gradientAngles();
    Bitmap src = photo, dst;
    for (auto _ : state) {
        if (changesSource) {
            state.PauseTiming();
            src = photo;
            state.ResumeTiming();
        }
        draw(src, dst, run);
    }
    CountMegapixels(state, photo);
}

void BM_DrawEdgeStrokes(benchmark::State& state) {
    TimeEngine(state, false, [](Bitmap& src, Bitmap& dst, const RunContext& run) { DrawEdgeStrokes(src, dst, 4, 180, 20, {}, run); });
}
BENCHMARK(BM_DrawEdgeStrokes)->Unit(benchmark::kMillisecond);

void BM_PaintSobelSketch(benchmark::State& state) {
    TimeEngine(state, false, [](Bitmap& src, Bitmap& dst, const RunContext& run) {
        PaintSobelSketch(src, dst, runs::DefaultParameters(cli::effect::kPencilSketch2), {}, run);
    });
}
BENCHMARK(BM_PaintSobelSketch)->Unit(benchmark::kMillisecond);

void BM_PaintColourSobel(benchmark::State& state) {
    TimeEngine(state, false, [](Bitmap& src, Bitmap& dst, const RunContext& run) {
        PaintColourSobel(src, dst, runs::DefaultParameters(cli::effect::kPencilSketch3), {}, run);
    });
}
BENCHMARK(BM_PaintColourSobel)->Unit(benchmark::kMillisecond);

void BM_PaintPencilSketch(benchmark::State& state) {
    const Bitmap& grain = resources::FindPicture("pencil.grain");
    TimeEngine(state, false, [&](Bitmap& src, Bitmap& dst, const RunContext& run) {
        PaintPencilSketch(src, dst, runs::DefaultParameters(cli::effect::kPencilSketch1), grain, {}, run);
    });
}
BENCHMARK(BM_PaintPencilSketch)->Unit(benchmark::kMillisecond);

void BM_PaintPenAndInk(benchmark::State& state) {
    const Bitmap& strip = resources::FindPicture("pen.hatching");
    TimeEngine(state, true, [&](Bitmap& src, Bitmap& dst, const RunContext& run) {
        PaintPenAndInk(src, dst, runs::DefaultParameters(cli::effect::kPenAndInk1), strip, {}, run);
    });
}
BENCHMARK(BM_PaintPenAndInk)->Unit(benchmark::kMillisecond);

void BM_FlattenColoursWithInk(benchmark::State& state) {
    const MeanColour mean = cli::SourceMean(Photo());
    TimeEngine(state, true, [&](Bitmap& src, Bitmap& dst, const RunContext& run) {
        FlattenColoursWithInk(src, dst, runs::DefaultParameters(cli::effect::kCartoon2), mean, {}, run);
    });
}
BENCHMARK(BM_FlattenColoursWithInk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
