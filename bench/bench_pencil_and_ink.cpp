// The pencil and ink engines on the 6-megapixel photograph, each with its
// effect's default parameters and no finishing options.
#include "bench_support.h"
#include "cli/effect_defaults.h"
#include "imaging/headless_host.h"
#include "imaging/ops/colour.h"
#include "imaging/random.h"
#include "imaging/resources/catalogue.h"
#include "imaging/sketch/draw_edge_strokes.h"
#include "imaging/sketch/flatten_colours_with_ink.h"
#include "imaging/sketch/gradient_angle_table.h"
#include "imaging/sketch/paint_colour_sobel.h"
#include "imaging/sketch/paint_pen_and_ink.h"
#include "imaging/sketch/paint_pencil_sketch.h"
#include "imaging/sketch/paint_sobel_sketch.h"

namespace mq::bench {
namespace {

long long PhotoPixels() { return 1LL * Photo().width() * Photo().height(); }

void BM_DrawEdgeStrokes(benchmark::State& state) {
    HeadlessHost host;
    Bitmap dst;
    GradientAngles();
    for (auto _ : state) DrawEdgeStrokes(Photo(), dst, 4, 180, 20, {}, host);
    CountMegapixels(state, PhotoPixels());
}
BENCHMARK(BM_DrawEdgeStrokes)->Unit(benchmark::kMillisecond);

void BM_PaintSobelSketch(benchmark::State& state) {
    HeadlessHost host;
    Bitmap dst;
    GradientAngles();
    ProgramRandom().setSeed(1);
    for (auto _ : state) PaintSobelSketch(Photo(), dst, cli::DefaultParameters(1), {}, host);
    CountMegapixels(state, PhotoPixels());
}
BENCHMARK(BM_PaintSobelSketch)->Unit(benchmark::kMillisecond);

void BM_PaintColourSobel(benchmark::State& state) {
    HeadlessHost host;
    Bitmap dst;
    GradientAngles();
    ProgramRandom().setSeed(1);
    for (auto _ : state) PaintColourSobel(Photo(), dst, cli::DefaultParameters(2), {}, host);
    CountMegapixels(state, PhotoPixels());
}
BENCHMARK(BM_PaintColourSobel)->Unit(benchmark::kMillisecond);

void BM_PaintPencilSketch(benchmark::State& state) {
    HeadlessHost host;
    const Bitmap& grain = resources::FindPicture("Form1.Image3");
    Bitmap dst;
    for (auto _ : state) PaintPencilSketch(Photo(), dst, cli::DefaultParameters(0), grain, {}, host);
    CountMegapixels(state, PhotoPixels());
}
BENCHMARK(BM_PaintPencilSketch)->Unit(benchmark::kMillisecond);

// The two engines that prepare their source in place get a fresh copy of the
// photograph before every run, outside the timing.
void BM_PaintPenAndInk(benchmark::State& state) {
    HeadlessHost host;
    const Bitmap& strip = resources::FindPicture("Repository.Form1ImageList1");
    Bitmap src, dst;
    for (auto _ : state) {
        state.PauseTiming();
        src = Photo();
        state.ResumeTiming();
        PaintPenAndInk(src, dst, cli::DefaultParameters(3), strip, {}, host);
    }
    CountMegapixels(state, PhotoPixels());
}
BENCHMARK(BM_PaintPenAndInk)->Unit(benchmark::kMillisecond);

void BM_FlattenColoursWithInk(benchmark::State& state) {
    HeadlessHost host;
    MeanColour mean;
    ComputeMeanColour(Photo(), mean);
    Bitmap src, dst;
    for (auto _ : state) {
        state.PauseTiming();
        src = Photo();
        state.ResumeTiming();
        FlattenColoursWithInk(src, dst, cli::DefaultParameters(18), mean, {}, host);
    }
    CountMegapixels(state, PhotoPixels());
}
BENCHMARK(BM_FlattenColoursWithInk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
