// Repainting a picture pane of 1600 x 1000 that shows a 15000 x 10000
// picture at 5 %, 100 % and 1000 %: composing the pane (background, shadow,
// the visible part of the picture) and drawing it on a window surface, as
// every paint of the pane does, for a refresh of the picture and for a
// picture that has moved. A frame at 60 Hz leaves 16 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "../bench_support.h"
#include "../synthetic_photo.h"
#include "imaging/ops/crop_resample.h"
#include "mainwindow/pane_geometry.h"
#include "mainwindow/pane_render.h"
#include "windows/bitmap_image.h"

namespace mq::bench {
namespace {

constexpr int kPaneWidth = 1600, kPaneHeight = 1000;

const Bitmap& HugePicture() {
    static const Bitmap picture = [] {
        Bitmap huge(15000, 10000);
        SmoothResize(MakeSyntheticPhoto(), huge);
        return huge;
    }();
    return picture;
}

// The scene of the picture at `zoom` %, centred in the pane and moved
// `shift` pixels to the right.
PaneScene SceneAt(const Bitmap& picture, int zoom, int shift) {
    const int w = ZoomedSide(picture.width(), zoom), h = ZoomedSide(picture.height(), zoom);
    PaneScene scene;
    scene.picture = &picture;
    scene.windowWidth = 3300;
    scene.steppedShadow = true;
    scene.placed = {CentredPosition(kPaneWidth, w) + shift, CentredPosition(kPaneHeight, h), w, h};
    return scene;
}

// Paints the scenes in turn, as many times as the state asks.
void PaintScenes(benchmark::State& state, const PaneScene (&scenes)[2]) {
    PaneComposer composer;
    QImage surface(kPaneWidth, kPaneHeight, QImage::Format_ARGB32_Premultiplied);
    int turn = 0;
    for (auto _ : state) {
        const PaneFrame& pane = composer.compose(scenes[turn++ % 2], kPaneWidth, kPaneHeight);
        QPainter painter(&surface);
        painter.drawImage(0, 0, BitmapImage(pane));
        benchmark::DoNotOptimize(surface.constBits());
    }
    CountMegapixels(state, 1LL * kPaneWidth * kPaneHeight);
}

// A refresh: the picture's pixels change, its place does not.
void BM_PaneRepaint(benchmark::State& state) {
    const PaneScene scene = SceneAt(HugePicture(), static_cast<int>(state.range(0)), 0);
    PaintScenes(state, {scene, scene});
}
BENCHMARK(BM_PaneRepaint)
    ->ArgName("zoom")
    ->Arg(5)
    ->Arg(100)
    ->Arg(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A centring or a zoom: the picture moves, so its shadow is drawn anew.
void BM_PaneRecentre(benchmark::State& state) {
    const int zoom = static_cast<int>(state.range(0));
    PaintScenes(state, {SceneAt(HugePicture(), zoom, 0), SceneAt(HugePicture(), zoom, 1)});
}
BENCHMARK(BM_PaneRecentre)->ArgName("zoom")->Arg(5)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
