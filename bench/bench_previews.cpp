// The live preview of every effect, at its default
// parameters and without a finish, on a 200 x 200 crop of the photograph
// (zoom 100): BM_PreviewRendering/N is the rendering alone, with preview
// mode on so the engines draw into a preview picture as they do into the
// panel's; BM_LivePreview/N/zoom adds what the panel does around it: the
// crop, its raw picture and the scaling into the 200 x 200 preview. The
// resources, the stroke angles and the stroke cache are ready, as after the
// program's first preview.
#include "bench_support.h"
#include "cli/engine_inputs.h"
#include "imaging/ops/preview.h"
#include "imaging/ops/preview_stretch.h"
#include "imaging/previews/live_preview.h"
#include "imaging/previews/preview_host.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/effect_table.h"
#include "imaging/sketch/pencil_stroke_cache.h"

namespace mq::bench {
namespace {

// The crop's corner: a busy part of the photograph, away from the sky.
constexpr int kCropLeft = 1400;
constexpr int kCropTop = 1100;

struct ReadyPreview {
    BenchRun bench{1};
    PreviewHost host{bench.host};
    RunView view;
    RunEnvironment env{{host, bench.random, bench.caches}, view};
    RunResources resources = RunResources::Catalogue();
    MeanColour mean = cli::SourceMean(Photo());

    ReadyPreview() {
        bench.caches.gradientAngles();
        bench.caches.pencilStrokes().build(bench.host);
        // Every resource but the frames, which no preview draws.
        for (const resources::ResourceEntry& entry : resources::AllResources()) {
            if (entry.name.starts_with("frame.")) continue;
            if (entry.picture) entry.picture();
            if (entry.brush) entry.brush();
        }
    }
};

void AddPreviews(benchmark::internal::Benchmark* b) {
    for (int effect = 0; effect < runs::kEffectCount; ++effect) b->Arg(effect);
}

void AddPreviewsAtZooms(benchmark::internal::Benchmark* b) {
    for (int effect = 0; effect < runs::kEffectCount; ++effect)
        for (const int zoom : {100, 50}) b->Args({effect, zoom});
}

void BM_PreviewRendering(benchmark::State& state) {
    const int effect = static_cast<int>(state.range(0));
    const PreviewRenderer render = runs::EffectRowOf(effect).preview.render;
    ReadyPreview ready;
    const Bitmap crop = PreviewSquare(&Photo(), kCropLeft, kCropTop, kPreviewSide);
    const RunInputs in{crop, runs::DefaultParameters(effect), {}, ready.mean, false, ready.resources};
    for (auto _ : state) {
        ready.bench.random.setSeed(1);
        benchmark::DoNotOptimize(render({in, crop, Photo().width()}, ready.env).result.bits());
    }
    CountMegapixels(state, crop);
}
BENCHMARK(BM_PreviewRendering)->Apply(AddPreviews)->Unit(benchmark::kMillisecond);

void BM_LivePreview(benchmark::State& state) {
    const int effect = static_cast<int>(state.range(0));
    const int zoom = static_cast<int>(state.range(1));
    const PreviewRenderer render = runs::EffectRowOf(effect).preview.render;
    ReadyPreview ready;
    for (auto _ : state) {
        ready.bench.random.setSeed(1);
        const int side = PreviewCropSide(zoom);
        const Bitmap crop = PreviewSquare(&Photo(), kCropLeft, kCropTop, side);
        ShowInPreview(ready.host, crop);
        const RunInputs in{crop, runs::DefaultParameters(effect), {}, ready.mean, false, ready.resources};
        const PreviewRendering rendering = render({in, crop, Photo().width()}, ready.env);
        ShowPreviewRendering(rendering.result, zoom, effect, ready.host.picture());
        benchmark::DoNotOptimize(ready.host.picture().bits());
    }
}
BENCHMARK(BM_LivePreview)->Apply(AddPreviewsAtZooms)->Unit(benchmark::kMillisecond);

// What an engine's show beat costs: the crop at the zoom stretched into the
// 200 x 200 preview (BM_PreviewStretch/zoom); the engine of effect 20 shows
// its picture 880 times a preview.
void BM_PreviewStretch(benchmark::State& state) {
    const Bitmap crop = PreviewSquare(&Photo(), kCropLeft, kCropTop, PreviewCropSide(static_cast<int>(state.range(0))));
    Bitmap preview(kPreviewSide, kPreviewSide);
    for (auto _ : state) {
        StretchIntoPreview(preview, crop);
        benchmark::DoNotOptimize(preview.bits());
    }
}
BENCHMARK(BM_PreviewStretch)->Arg(100)->Arg(50)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mq::bench
