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
#include "imaging/shapes/uncovered_pixels.h"

namespace mq {

namespace {

// The layers' channel sums, three a pixel in the pictures' byte order. At
// most 257 layers of values up to 255 are added, so 16 bits hold every sum.
class LayerSums {
public:
    LayerSums(int width, int height)
        : width_(width), sums_(static_cast<std::size_t>(width) * height * 3, 0) {}

    // Columns x0 .. x1 - 1 of row y add `colour`.
    void add(int y, int x0, int x1, Rgb colour) {
        std::uint16_t* sum = sums_.data() + (static_cast<std::size_t>(y) * width_ + x0) * 3;
        for (int x = x0; x < x1; ++x, sum += 3) {
            sum[0] = static_cast<std::uint16_t>(sum[0] + colour.b);
            sum[1] = static_cast<std::uint16_t>(sum[1] + colour.g);
            sum[2] = static_cast<std::uint16_t>(sum[2] + colour.r);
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

struct LayerShape {
    Rect box;
    Rgb colour;
    bool square;
};

// The shapes of layer `pass`, drawn from the generator in painting order,
// pumping after the 1st, 51st and 101st.
void DrawLayerShapes(const Bitmap& src, int pass, const AbstractShapesArguments& args, int sizeBase,
                     const RunContext& run, std::vector<LayerShape>& shapes) {
    const int w = src.width(), h = src.height();
    const int count = AbstractShapesPerLayer(w, h);
    shapes.clear();
    EngineProgress pumping(run.host, 1, 1, count, {Beat::Pump().every(50)});
    for (int j = 0; j < count; ++j) {
        const int d = run.random.next(4 * (args.lastPass - pass) + sizeBase);
        const int x = run.random.next(w);
        const int y = run.random.next(h);
        shapes.push_back({{x - d / 2, y - d / 2, x + d / 2, y + d / 2}, GetRgb(src, x, y), j % 4 == 0});
        pumping.step(j);
    }
}

// Adds the layer the shapes paint on white, one over the other in their
// order: squares filled, discs filled and outlined in their own colour,
// which covers exactly what the disc's ellipse without a pen fills. They
// are laid from the last back, each on what the later ones left uncovered,
// until all is covered: every pixel is written once.
void AddLayer(const std::vector<LayerShape>& shapes, UncoveredPixels& uncovered, ShapeSpans& spans,
              LayerSums& sums) {
    uncovered.reset();
    for (auto shape = shapes.rbegin(); shape != shapes.rend() && !uncovered.allCovered(); ++shape) {
        const Rect open = uncovered.openRows();
        const auto lay = [&](int y, int x0, int x1) {
            uncovered.cover(y, x0, x1, [&](int a, int b) { sums.add(y, a, b, shape->colour); });
        };
        if (shape->square) {
            const Rect& box = shape->box;
            const int x0 = std::max(box.left, open.left), x1 = std::min(box.right, open.right);
            for (int y = std::max(box.top, open.top); y < std::min(box.bottom, open.bottom); ++y) lay(y, x0, x1);
        } else {
            spans.ellipse(shape->box, 0, open);
            for (const RowSpan& span : spans.ellipseFill()) lay(span.y, span.x0, span.x1);
        }
    }
    uncovered.coverTheRest([&](int y, int a, int b) { sums.add(y, a, b, {255, 255, 255}); });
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
    std::vector<LayerShape> shapes;
    UncoveredPixels uncovered(w, h);
    ShapeSpans spans;
    int layers = 0;
    // After each layer: a pump, the report and the stop test.
    EngineProgress layering(host, 1, 3, std::max(args.lastPass, 1), {Beat::Pump(), Beat::Report(), Beat::Stop()});
    for (int pass = 0; pass <= args.lastPass; ++pass) {
        DrawLayerShapes(src, pass, args, sizeBase, run, shapes);
        AddLayer(shapes, uncovered, spans, sums);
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
