#include "imaging/shapes/colour_blobs.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/hls.h"
#include "imaging/ops/preview.h"
#include "imaging/shapes/colour_blob.h"
#include "imaging/sketch/draw_edge_strokes.h"

namespace mq {

namespace {

// In preview mode the preview starts white inside its outer ring.
void ClearPreview(RenderHost& host, EngineProgress& progress) {
    if (!host.previewMode()) return;
    if (Bitmap* preview = host.previewPicture()) {
        Canvas24(*preview).fillRect({1, 1, 199, 199}, {255, 255, 255});
        host.previewChanged();
    }
    progress.pumpEvents();
}

// The dark edge strokes on white at Src's size when P4 > 0; with P4 = 0 the
// layer would stay white and change nothing, so none is made.
Bitmap EdgeLayer(const Bitmap& src, const ColourBlobSettings& s, const RunContext& run) {
    Bitmap layer;
    if (s.params.P4 > 0) DrawEdgeStrokes(src, layer, 50 - s.params.P4 / 8, 210, 15, s.finish, run);
    return layer;
}

// The painting so far: in the preview with its black double border, or in
// the result pane, which shows Dst.
void ShowPainting(const Bitmap& dst, RenderHost& host, EngineProgress& progress) {
    if (host.manualBrushMode()) return;
    if (!host.previewMode()) {
        progress.refresh();
        return;
    }
    ShowInPreview(host, dst);
    if (Bitmap* preview = host.previewPicture()) {
        DrawPreviewOutline(*preview, 0, 0, 199, 199);
        DrawPreviewOutline(*preview, 1, 1, 198, 198);
        host.previewChanged();
    }
}

// After every attempt of sweep k: on every 25th sweep the report and a
// pump, then on every 50th the painting so far; the stop test always.
// False when a stop ends the painting.
bool AfterAttempt(int k, const Bitmap& dst, RenderHost& host, EngineProgress& sweeps) {
    sweeps.step(k);
    if (k % 50 == 0) ShowPainting(dst, host, sweeps);
    return !sweeps.stopped();
}

// Outside the preview the events are also let in after every sweep and
// after the blob that brings the blobs' work since the last of these pumps
// to kBlobWorkBetweenPumps, just before that attempt's stop test. With the
// largest blobs (P2 near 255) a blob may span the picture: on a 1600 x 1500
// picture of flat colour one sweep took 1.7 s, and the window would not
// answer, nor see Escape, in between.
class OutsidePumps {
public:
    explicit OutsidePumps(RenderHost& host) : pumps_(host, 2, 2, 0, {Beat::Pump().outsidePreview()}) {}

    void afterBlob(const ColourBlob& blob) {
        work_ += BlobWork(blob);
        if (work_ >= kBlobWorkBetweenPumps) pumpNow();
    }
    void afterSweep() { pumpNow(); }

private:
    void pumpNow() {
        pumps_.step(0);
        work_ = 0;
    }

    EngineProgress pumps_;
    long long work_ = 0;
};

// The sweeps of blobs; false when a stop ended them.
bool PaintBlobs(const Bitmap& src, Bitmap& dst, const ColourBlobSettings& s, const RunContext& run) {
    const EffectParameters& p = s.params;
    const int attempts = ColourBlobAttempts(src.width(), src.height());
    const int costFactor = (255 - p.P2) / 20 + 1, detail = 105 - p.P3;
    const BlobRays rays;
    BlobPainter painter(dst.width(), dst.height(), s.paper);
    ColourBlob blob;
    EngineProgress sweeps(run.host, 2, 2, p.P1 * 100, {Beat::Report().every(25), Beat::Pump().every(25)});
    OutsidePumps outside(run.host);
    for (int k = 0; k <= p.P1 * 75; ++k) {
        const bool early = k < p.P1 * 12;
        const int startBudget = (185000 - 2 * k) / 100;
        for (int a = 0; a < attempts; ++a) {
            const int limit = run.random.next(detail * 6) + detail * 2;
            if (ChooseBlobCentre(src, dst, early, limit, run.random, blob)) {
                GrowBlob(src, dst, rays, startBudget, costFactor, run.random, blob);
                painter.lay(dst, blob, run.random);
                outside.afterBlob(blob);
            }
            if (!AfterAttempt(k, dst, run.host, sweeps)) return false;
        }
        outside.afterSweep();
    }
    return true;
}

// The whole-picture passes of the finish let the events in every 25 rows
// outside the preview; a stop seen there ends the run once they are done.
constexpr ProgressRhythm kFinishRhythm{Beat::Pump().every(25).outsidePreview()};

// The lifted colours met last, by a hash of the colour: a painting of flat
// blobs repeats its colours, and the lift goes through hue, lightness and
// saturation for each pixel.
class LiftedColours {
public:
    explicit LiftedColours(int p5) : p5_(p5), slots_(kSlots) {}

    void lift(std::uint8_t* bgr) {
        const std::uint32_t colour = bgr[0] | std::uint32_t{bgr[1]} << 8 | std::uint32_t{bgr[2]} << 16;
        Slot& slot = slots_[(colour * 2654435761u) >> (32 - kBits)];
        if (slot.colour != colour) {
            slot.colour = colour;
            std::memcpy(slot.lifted, bgr, 3);
            LiftBlobColour(slot.lifted, p5_);
        }
        std::memcpy(bgr, slot.lifted, 3);
    }

private:
    static constexpr int kBits = 12;
    static constexpr std::size_t kSlots = std::size_t{1} << kBits;
    struct Slot {
        std::uint32_t colour = 0xFF000000u;  // no colour of three bytes
        std::uint8_t lifted[3] = {};
    };
    int p5_;
    std::vector<Slot> slots_;
};

void LiftColours(Bitmap& dst, int p5, RenderHost& host) {
    EngineProgress rows(host, 2, 2, 0, kFinishRhythm);
    LiftedColours lifted(p5);
    for (int y = 0; y < dst.height(); ++y) {
        rows.step(y + 1);
        std::uint8_t* p = dst.row(y);
        for (int x = 0; x < dst.width(); ++x, p += 3) lifted.lift(p);
    }
}

// Every pixel but the last column's and row's.
void MultiplyEdges(Bitmap& dst, const Bitmap& layer, int p4, RenderHost& host) {
    if (p4 == 0) return;  // (c x 255 + 0) div 255 = c: no layer was made
    EngineProgress rows(host, 2, 2, 0, kFinishRhythm);
    for (int y = 0; y + 1 < dst.height(); ++y) {
        rows.step(y + 1);
        std::uint8_t* d = dst.row(y);
        const std::uint8_t* e = layer.row(y);
        for (int x = 0; x + 1 < dst.width(); ++x, d += 3, e += 3)
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(EdgeDarkened(d[c], e, p4));
    }
}

}  // namespace

int ColourBlobAttempts(int width, int height) {
    const long long area = static_cast<long long>(width) * height;
    return static_cast<int>(std::clamp(area / 40000, 1LL, 100LL)) + 1;
}

void LiftBlobColour(std::uint8_t* bgr, int p5) {
    const Hls hls = ColorRGBToHLS(PackColour(bgr[2], bgr[1], bgr[0]));
    int luminance = hls.luminance;
    if (p5 > 0) {
        const int lift = ((kHlsMax - hls.saturation) * 2 + (hls.luminance - 128) / 2) * 255 / ((255 - p5) * 32 + 2);
        luminance = std::min(kHlsMax, luminance + std::max(lift, 0));
    }
    const std::uint32_t rgb = ColorHLSToRGB(hls.hue, luminance, hls.saturation);
    const int offset = p5 / 5;
    bgr[2] = static_cast<std::uint8_t>(std::min(static_cast<int>(rgb & 0xFF) + offset, 255));
    bgr[1] = static_cast<std::uint8_t>(std::min(static_cast<int>(rgb >> 8 & 0xFF) + offset, 255));
    bgr[0] = static_cast<std::uint8_t>(std::min(static_cast<int>(rgb >> 16 & 0xFF) + offset, 255));
}

int EdgeDarkened(int channel, const std::uint8_t* layerBgr, int p4) {
    const int e = (std::max(20, int(layerBgr[2])) + std::max(20, int(layerBgr[1])) + std::max(20, int(layerBgr[0]))) / 3;
    return (channel * (255 - p4) + p4 * (channel * e / 255)) / 255;
}

ShapeEngineReport PaintColourBlobs(const Bitmap& src, Bitmap& dst, const ColourBlobSettings& settings,
                                   const RunContext& run) {
    ShapeEngineReport report;
    report.effectIndex = 27;
    RenderHost& host = run.host;
    if (dst.width() == src.width() && dst.height() == src.height())
        dst.fill(255);
    else
        dst = Bitmap(src.width(), src.height());
    EngineProgress progress(host, 1, 2, 100, {});
    progress.endOnEveryExit();
    ClearPreview(host, progress);
    run.random.setSeed(1969);
    progress.begin();
    if (src.empty()) return report;
    const Bitmap edges = EdgeLayer(src, settings, run);
    progress.pumpEvents();
    if (!PaintBlobs(src, dst, settings, run)) return report;
    LiftColours(dst, settings.params.P5, host);
    MultiplyEdges(dst, edges, settings.params.P4, host);
    progress.end();
    progress.refresh();
    return report;
}

}  // namespace mq
