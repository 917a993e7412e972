// The pencil and ink engines on the 6-megapixel photograph, each with its
// effect's default parameters and no finishing options. What a run finds
// ready in the program (the photograph, the stroke angles, the resource
// pictures) is built before the timing.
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
    const Bitmap& photo = Photo();
    GradientAngles();
    HeadlessHost host;
    Bitmap dst;
    for (auto _ : state) DrawEdgeStrokes(photo, dst, 4, 180, 20, {}, host);
    CountMegapixels(state, PhotoPixels());
}
BENCHMARK(BM_DrawEdgeStrokes)->Unit(benchmark::kMillisecond);

void BM_PaintSobelSketch(benchmark::State& state) {
    const Bitmap& photo = Photo();
    GradientAngles();
    ProgramRandom().setSeed(1);
    HeadlessHost host;
    Bitmap dst;
    for (auto _ : state) PaintSobelSketch(photo, dst, cli::DefaultParameters(1), {}, host);
    CountMegapixels(state, PhotoPixels());
}
BENCHMARK(BM_PaintSobelSketch)->Unit(benchmark::kMillisecond);

void BM_PaintColourSobel(benchmark::State& state) {
    const Bitmap& photo = Photo();
    GradientAngles();
    ProgramRandom().setSeed(1);
    HeadlessHost host;
    Bitmap dst;
    for (auto _ : state) PaintColourSobel(photo, dst, cli::DefaultParameters(2), {}, host);
    CountMegapixels(state, PhotoPixels());
}
BENCHMARK(BM_PaintColourSobel)->Unit(benchmark::kMillisecond);

void BM_PaintPencilSketch(benchmark::State& state) {
    const Bitmap& photo = Photo();
    const Bitmap& grain = resources::FindPicture("Form1.Image3");
    HeadlessHost host;
    Bitmap dst;
    for (auto _ : state) PaintPencilSketch(photo, dst, cli::DefaultParameters(0), grain, {}, host);
    CountMegapixels(state, PhotoPixels());
}
BENCHMARK(BM_PaintPencilSketch)->Unit(benchmark::kMillisecond);

// The two engines that prepare their source in place get a fresh copy of the
// photograph before every run, outside the timing.
void BM_PaintPenAndInk(benchmark::State& state) {
    const Bitmap& photo = Photo();
    const Bitmap& strip = resources::FindPicture("Repository.Form1ImageList1");
    HeadlessHost host;
    Bitmap src, dst;
    for (auto _ : state) {
        state.PauseTiming();
        src = photo;
        state.ResumeTiming();
        PaintPenAndInk(src, dst, cli::DefaultParameters(3), strip, {}, host);
    }
    CountMegapixels(state, PhotoPixels());
}
BENCHMARK(BM_PaintPenAndInk)->Unit(benchmark::kMillisecond);

void BM_FlattenColoursWithInk(benchmark::State& state) {
    const Bitmap& photo = Photo();
    MeanColour mean;
    ComputeMeanColour(photo, mean);
    HeadlessHost host;
    Bitmap src, dst;
    for (auto _ : state) {
        state.PauseTiming();
        src = photo;
        state.ResumeTiming();
        FlattenColoursWithInk(src, dst, cli::DefaultParameters(18), mean, {}, host);
    }
    CountMegapixels(state, PhotoPixels());
}
BENCHMARK(BM_FlattenColoursWithInk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
