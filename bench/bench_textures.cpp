// The finishing options on the 6-megapixel photograph, and how long the
// resource pictures take to synthesise.
#include "bench_support.h"
#include "cli/engine_inputs.h"
#include "imaging/headless_host.h"
#include "imaging/ops/paper_texture.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/resources/catalogue.h"
#include "imaging/resources/resource_pictures.h"

namespace mq::bench {
namespace {

const Bitmap& Tile() {
    static const Bitmap tile = cli::TextureTile({.textureIndex = 4});
    return tile;
}

void BM_ApplySoftenAndTexture(benchmark::State& state) {
    const Bitmap& photo = Photo();
    const FinishingOptions options{.soften = true, .texture = true, .strengthIndex = 1, .tile = &Tile()};
    Bitmap result;
    for (auto _ : state) {
        ApplySoftenAndTexture(photo, result, options);
        benchmark::DoNotOptimize(result.bits());
    }
    CountMegapixels(state, photo);
}
BENCHMARK(BM_ApplySoftenAndTexture)->Unit(benchmark::kMillisecond);

// The texture step alone, again and again on one picture kept for the run:
// the pixels drift toward the clamps, but the work per pixel stays the same.
void BM_ApplyPaperTexture(benchmark::State& state) {
    const Bitmap& photo = Photo();
    Bitmap work = photo;
    for (auto _ : state) {
        ApplyPaperTexture(work, Tile(), kStandardTextureStrengths, 1, TexturePeriod::TileLessOne);
        benchmark::DoNotOptimize(work.bits());
    }
    CountMegapixels(state, photo);
}
BENCHMARK(BM_ApplyPaperTexture)->Unit(benchmark::kMillisecond);

void BM_LoadPaperTextures(benchmark::State& state) {
    const Bitmap& watercolor = resources::FindPicture("paper.watercolour");
    const Bitmap& impasto = resources::FindPicture("paper.impasto");
    PaperTextures tables;
    HeadlessHost host;
    for (auto _ : state) LoadPaperTextures(tables, watercolor, impasto, host);
}
BENCHMARK(BM_LoadPaperTextures)->Unit(benchmark::kMillisecond);

// Every resource picture built anew, as the first readers of a run would.
void BM_SynthesiseAllResources(benchmark::State& state) {
    for (auto _ : state) {
        using namespace resources;
        benchmark::DoNotOptimize(MakeWatercolorPaper().bits());
        benchmark::DoNotOptimize(MakeImpastoPaper().bits());
        benchmark::DoNotOptimize(MakeEmbossedTextureStrip().bits());
        benchmark::DoNotOptimize(MakeAgedPaper().bits());
        benchmark::DoNotOptimize(MakePenHatchingStrip().bits());
        benchmark::DoNotOptimize(MakePencilHatchingStrip().bits());
        benchmark::DoNotOptimize(MakeGrainPicture().bits());
        benchmark::DoNotOptimize(MakePencilStroke().bits());
        benchmark::DoNotOptimize(MakePencilStroke2().bits());
        benchmark::DoNotOptimize(MakePencilTip().bits());
        benchmark::DoNotOptimize(MakeBrushTipSheet().bits());
        benchmark::DoNotOptimize(MakeCustomBrushDefault().bits());
        benchmark::DoNotOptimize(MakePaintBrush3D().bits());
        for (auto which : {SimulatedBrush::Large, SimulatedBrush::Medium, SimulatedBrush::Small})
            benchmark::DoNotOptimize(MakeSimulatedBrush(which).bits());
    }
}
BENCHMARK(BM_SynthesiseAllResources)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
