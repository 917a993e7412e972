// The colour adjustments, neighbourhood and median filters and equalisation
// on the 6-megapixel photograph, in megapixels per second.
#include <functional>

#include "bench_support.h"
#include "imaging/headless_host.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/equalise.h"
#include "imaging/ops/median.h"
#include "imaging/ops/neighbourhood.h"

namespace mq::bench {
namespace {

using FilterRun = std::function<void(Bitmap&, RenderHost&)>;

// Times the routine on a fresh copy of the photograph each iteration; the
// copy is not timed.
void OnPhoto(benchmark::State& state, const FilterRun& run) {
    const Bitmap& photo = Photo();
    // work is copied once up front, so the untimed reset inside the loop reuses its memory.
    Bitmap work = photo;
    HeadlessHost host;
    for (auto _ : state) {
        state.PauseTiming();
        // Many routines change the picture in place. Resetting it untimed means each iteration
        // filters the original photograph, not the previous iteration's output.
        work = photo;
        state.ResumeTiming();
        run(work, host);
        benchmark::DoNotOptimize(work.bits());
    }
    CountMegapixels(state, photo);
}

// A registered benchmark name and the routine it times, with its fixed arguments.
struct FilterBench {
    const char* name;
    FilterRun run;
};

// MedianFilter returns a new picture that is assigned back to b, so its allocation is timed.
// HistogramMedianFilter and the other in-place routines get b as both source and destination.
const FilterBench kBenches[] = {
    {"InvertColours", [](Bitmap& b, RenderHost&) { InvertColours(b); }},
    {"ChangeSaturation", [](Bitmap& b, RenderHost& h) { ChangeSaturation(b, 40, h); }},
    {"ChangeContrast", [](Bitmap& b, RenderHost&) { ChangeContrast(b, 127, 40); }},
    {"ChangeBrightness", [](Bitmap& b, RenderHost&) { ChangeBrightness(b, 30); }},
    {"EnhanceColours", [](Bitmap& b, RenderHost&) { EnhanceColours(b, b); }},
    {"ComputeMeanColour",
     [](Bitmap& b, RenderHost&) {
         MeanColour mean;
         ComputeMeanColour(b, mean);
         // ComputeMeanColour only fills mean. DoNotOptimize keeps that work from being dropped.
         benchmark::DoNotOptimize(mean);
     }},
    {"SoftenImage", [](Bitmap& b, RenderHost&) { SoftenImage(b); }},
    {"Blur3x3", [](Bitmap& b, RenderHost&) { Blur3x3(b); }},
    {"Sharpen3x3", [](Bitmap& b, RenderHost&) { Sharpen3x3(b); }},
    {"EnhanceLocalContrast", [](Bitmap& b, RenderHost& h) { EnhanceLocalContrast(b, 60, {}, h); }},
    {"SelectiveSmooth", [](Bitmap& b, RenderHost& h) { SelectiveSmooth(b, 60, {}, h); }},
    {"TileContrast", [](Bitmap& b, RenderHost& h) { TileContrast(b, 50, h); }},
    {"HistogramMedianFilter/3",
     [](Bitmap& b, RenderHost& h) { HistogramMedianFilter(b, b, 3, 1, 1, h); }},
    {"HistogramMedianFilter/5",
     [](Bitmap& b, RenderHost& h) { HistogramMedianFilter(b, b, 5, 1, 1, h); }},
    {"HistogramMedianFilter/11",
     [](Bitmap& b, RenderHost& h) { HistogramMedianFilter(b, b, 11, 1, 1, h); }},
    {"MedianFilter/3", [](Bitmap& b, RenderHost& h) { b = MedianFilter(b, 3, h); }},
    {"MedianFilter/5", [](Bitmap& b, RenderHost& h) { b = MedianFilter(b, 5, h); }},
    {"MedianFilter/11", [](Bitmap& b, RenderHost& h) { b = MedianFilter(b, 11, h); }},
    {"MedianFilter/13", [](Bitmap& b, RenderHost& h) { b = MedianFilter(b, 13, h); }},
    {"EqualizeHistogram", [](Bitmap& b, RenderHost&) { EqualizeHistogram(b, 0.2f); }},
    {"SharpenImage", [](Bitmap& b, RenderHost&) { SharpenImage(b, b, 20); }},
};

// The lambda runs during static initialisation, so every table entry is registered under its name
// before the benchmark runner starts. The bool itself is never read.
const bool kRegistered = [] {
    for (const FilterBench& bench : kBenches)
        benchmark::RegisterBenchmark(bench.name, OnPhoto, bench.run)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace mq::bench
