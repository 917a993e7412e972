#include "imaging/shapes/abstract_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/shape_spans.h"

namespace mq {

namespace {

// The layers' channel sums, three a pixel in the pictures' byte order. At
// most 257 layers of values up to 255 are added, so 16 bits hold every sum.
class LayerSums {
public:
    LayerSums(int width, int height)
        : width_(width), sums_(static_cast<std::size_t>(width) * height * 3, 0) {}

    void add(const Bitmap& layer) {
        std::uint16_t* sum = sums_.data();
        const std::size_t rowBytes = static_cast<std::size_t>(width_) * 3;
        for (int y = 0; y < layer.height(); ++y, sum += rowBytes) {
            const std::uint8_t* p = layer.row(y);
            for (std::size_t i = 0; i < rowBytes; ++i) sum[i] = static_cast<std::uint16_t>(sum[i] + p[i]);
        }
    }

    // Dst's channels become clamp(sum div layers + shift), columns in blocks
    // from the left; `columnDone(x)` is called after each column.
    template <class ColumnDone>
    void average(Bitmap& dst, int layers, int shift, ColumnDone&& columnDone) const {
        std::vector<std::uint8_t> channelOf(65536);
        for (int s = 0; s < 65536; ++s) channelOf[s] = static_cast<std::uint8_t>(std::clamp(s / layers + shift, 0, 255));
        constexpr int kBlock = 64;
        for (int x0 = 0; x0 < width_; x0 += kBlock) {
            const int x1 = std::min(width_, x0 + kBlock);
            for (int y = 0; y < dst.height(); ++y) {
                const std::uint16_t* sum = sums_.data() + (static_cast<std::size_t>(y) * width_ + x0) * 3;
                std::uint8_t* out = dst.pixel(x0, y);
                for (int i = 0; i < 3 * (x1 - x0); ++i) out[i] = channelOf[sum[i]];
            }
            for (int x = x0; x < x1; ++x) columnDone(x);
        }
    }

private:
    int width_;
    std::vector<std::uint16_t> sums_;
};

// One layer: white, then the shapes of layer `pass`, pumping after the 1st,
// 51st and 101st.
void PaintLayer(const Bitmap& src, Bitmap& layer, int pass, const AbstractShapesArguments& args, int sizeBase,
                const RunContext& run, ShapeSpans& spans) {
    layer.fill(255);
    Canvas24 canvas(layer);
    const int w = layer.width(), h = layer.height();
    const int shapes = AbstractShapesPerLayer(w, h);
    EngineProgress pumping(run.host, 1, 1, shapes, {Beat::Pump().every(50)});
    for (int j = 0; j < shapes; ++j) {
        const int d = run.random.next(4 * (args.lastPass - pass) + sizeBase);
        const int x = run.random.next(w);
        const int y = run.random.next(h);
        const Rgb colour = GetRgb(src, x, y);
        const Rect box{x - d / 2, y - d / 2, x + d / 2, y + d / 2};
        if (j % 4 == 0) {
            canvas.fillRect(box, colour);
        } else {
            spans.ellipse(box, 1, {0, 0, w, h});
            FillSpans(layer, spans.ellipseFill(), colour);
            FillSpans(layer, spans.ellipseRing(), colour);
        }
        pumping.step(j);
    }
}

}  // namespace

double AbstractSizeBase(int sizeLevel, int sourceViewWidth) { return (sizeLevel + 1) * double(sourceViewWidth) / 314.0; }

int AbstractShapesPerLayer(int width, int height) { return std::min((width / 40) * (height / 40), 100) + 1; }

void PaintAbstractShapes(const Bitmap& src, Bitmap& dst, const AbstractShapesArguments& args, const MeanColour& mean,
                         const RunContext& run) {
    RenderHost& host = run.host;
    run.random.setSeed(static_cast<std::uint32_t>(args.sizeLevel + args.lastPass));
    const int sizeBase = static_cast<int>(std::floor(AbstractSizeBase(args.sizeLevel, args.sourceViewWidth)));
    const int w = src.width(), h = src.height();
    dst = Bitmap(w, h);  // white
    EngineProgress(host, 1, 3, 100, {}).begin();
    EngineProgress last(host, 3, 3, 100, {});
    last.endOnEveryExit();  // every way out ends the display
    if (dst.empty()) return;
    LayerSums sums(w, h);
    Bitmap layer(w, h);
    ShapeSpans spans;
    int layers = 0;
    // After each layer: a pump, the report and the stop test.
    EngineProgress layering(host, 1, 3, std::max(args.lastPass, 1), {Beat::Pump(), Beat::Report(), Beat::Stop()});
    for (int pass = 0; pass <= args.lastPass; ++pass) {
        PaintLayer(src, layer, pass, args, sizeBase, run, spans);
        sums.add(layer);
        ++layers;
        if (!layering.step(pass)) break;
    }
    EngineProgress columns(host, 2, 3, std::max(w - 1, 1), {Beat::Report()});
    if (layers > 0) sums.average(dst, layers, args.brightness - 127, [&](int x) { columns.step(x); });
    last.report(33);
    EnhanceLocalContrast(dst, args.localContrast / 2, mean, host);
    last.report(67);
    ChangeSaturation(dst, (args.saturation - 50) * 2, host);
}

}  // namespace mq
