// The geometry routines on the 6-megapixel photograph (3000 x 2000). MP/s
// counts the pixels each routine writes.
#include "bench_support.h"
#include "imaging/headless_host.h"
#include "imaging/ops/crop_resample.h"
#include "imaging/ops/preview.h"
#include "imaging/ops/quarter_turn.h"
#include "imaging/ops/rotate.h"
#include "imaging/ops/tiles.h"

namespace mq::bench {

namespace {

void BM_CropBitmap(benchmark::State& state) {
    Bitmap bmp;
    for (auto _ : state) {
        state.PauseTiming();
        // CropBitmap shrinks bmp in place, so it is refilled from the photograph, untimed, before
        // every crop.
        bmp = Photo();
        state.ResumeTiming();
        CropBitmap(bmp, 500, 250, 2500, 1750);
        benchmark::DoNotOptimize(bmp.bits());
    }
    // bmp holds the cropped picture after the loop, so the count is the pixels the crop writes,
    // not the photograph's 6 megapixels.
    CountMegapixels(state, bmp);
}
BENCHMARK(BM_CropBitmap)->Unit(benchmark::kMillisecond);

// The resampler is a template argument, so one body serves both SmoothResize and ResampleBilinear.
template <void (*Resample)(const Bitmap&, Bitmap&)>
void BM_Resample(benchmark::State& state) {
    const Bitmap& photo = Photo();
    // The target size comes from the Args lists below. 1500 x 1000 halves each side, 4500 x 3000
    // enlarges each side 1.5 times, and 200 x 200 also changes the aspect ratio.
    Bitmap dst(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        Resample(photo, dst);
        benchmark::DoNotOptimize(dst.bits());
    }
    CountMegapixels(state, dst);
}
BENCHMARK(BM_Resample<SmoothResize>)
    ->Name("BM_SmoothResize")
    ->Args({1500, 1000})
    ->Args({4500, 3000})
    ->Args({200, 200})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resample<ResampleBilinear>)
    ->Name("BM_ResampleBilinear")
    ->Args({1500, 1000})
    ->Args({4500, 3000})
    ->Args({200, 200})
    ->Unit(benchmark::kMillisecond);

template <void (*Rotate)(RenderHost&, const Bitmap&, Bitmap&, int)>
void BM_Rotate(benchmark::State& state) {
    const Bitmap& photo = Photo();
    HeadlessHost host;
    // dst starts empty and is reused, so the count after the loop uses dst as the rotation last
    // left it.
    Bitmap dst;
    for (auto _ : state) {
        Rotate(host, photo, dst, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(dst.bits());
    }
    CountMegapixels(state, dst);
}
BENCHMARK(BM_Rotate<RotateBitmap>)
    ->Name("BM_RotateBitmap")
    ->Arg(30)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate<RotateBitmapWithPreviewBar>)
    ->Name("BM_RotateBitmapWithPreviewBar")
    ->Arg(30)
    ->Unit(benchmark::kMillisecond);

void BM_Rotate90Copy(benchmark::State& state) {
    const Bitmap& photo = Photo();
    Bitmap dst;
    for (auto _ : state) {
        Rotate90Copy(1, photo, dst);
        benchmark::DoNotOptimize(dst.bits());
    }
    CountMegapixels(state, dst);
}
BENCHMARK(BM_Rotate90Copy)->Unit(benchmark::kMillisecond);

void BM_Rotate90InPlace(benchmark::State& state) {
    Bitmap bmp = Photo();
    for (auto _ : state) {
        // The same bitmap is turned again each iteration, so its orientation alternates. Its pixel
        // count stays 6 megapixels, so the throughput figure holds.
        Rotate90InPlace(bmp, 90);
        benchmark::DoNotOptimize(bmp.bits());
    }
    CountMegapixels(state, bmp);
}
BENCHMARK(BM_Rotate90InPlace)->Unit(benchmark::kMillisecond);

void BM_GetImageListTile(benchmark::State& state) {
    const Bitmap& photo = Photo();
    Bitmap dst(256, 256);
    for (auto _ : state) {
        GetImageListTile(photo, dst, 256, 256, 4, 3);
        benchmark::DoNotOptimize(dst.bits());
    }
    CountMegapixels(state, dst);
}
BENCHMARK(BM_GetImageListTile);

// The preview host: a visible panel with its 200 x 200 picture.
class PreviewHost : public HeadlessHost {
public:
    // With preview mode on and a 200 x 200 picture, ShowInPreview writes into preview_.
    bool previewMode() const override { return true; }
    Bitmap* previewPicture() override { return &preview_; }

private:
    Bitmap preview_{200, 200};
};

void BM_ShowInPreview(benchmark::State& state) {
    const Bitmap& photo = Photo();
    PreviewHost host;
    for (auto _ : state) {
        ShowInPreview(host, photo);
        benchmark::DoNotOptimize(host.previewPicture()->bits());
    }
    // The count is the 198 × 198 pixels written into the preview, not the photograph's pixels that
    // are read.
    CountMegapixels(state, 198 * 198);
}
BENCHMARK(BM_ShowInPreview);

}  // namespace
}  // namespace mq::bench
