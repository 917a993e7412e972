// Repainting a picture pane of 1600 x 1000 that shows a 15000 x 10000
// picture at 5 %, 100 % and 1000 %: composing the pane (background, shadow,
// the visible part of the picture) and drawing it on a window surface, as
// every paint of the pane does. A frame at 60 Hz leaves 16 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "../bench_support.h"
#include "../synthetic_photo.h"
#include "imaging/ops/crop_resample.h"
#include "mainwindow/pane_geometry.h"
#include "mainwindow/pane_render.h"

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

void BM_PaneRepaint(benchmark::State& state) {
    const Bitmap& picture = HugePicture();
    const int zoom = static_cast<int>(state.range(0));
    const int w = ZoomedSide(picture.width(), zoom), h = ZoomedSide(picture.height(), zoom);
    PaneScene scene;
    scene.picture = &picture;
    scene.windowWidth = 3300;
    scene.steppedShadow = true;
    scene.placed = {CentredPosition(kPaneWidth, w), CentredPosition(kPaneHeight, h), w, h};
    PaneComposer composer;
    QImage surface(kPaneWidth, kPaneHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const PaneFrame& pane = composer.compose(scene, kPaneWidth, kPaneHeight);
        QPainter painter(&surface);
        painter.drawImage(0, 0, QImage(pane.bits(), pane.width(), pane.height(),
                                       static_cast<qsizetype>(pane.stride()), QImage::Format_RGB32));
        benchmark::DoNotOptimize(surface.constBits());
    }
    CountMegapixels(state, 1LL * kPaneWidth * kPaneHeight);
}
BENCHMARK(BM_PaneRepaint)
    ->ArgName("zoom")
    ->Arg(5)
    ->Arg(100)
    ->Arg(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
