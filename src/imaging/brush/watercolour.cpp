#include "imaging/brush/watercolour.h"

#include <array>
#include <cstring>
#include <new>
#include <optional>

#include "imaging/brush/matched_strokes.h"
#include "imaging/brush/watercolour_walk.h"
#include "imaging/ops/channel_math.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/preview.h"
#include "imaging/ops/row_bands.h"
#include "imaging/sketch/draw_edge_strokes.h"

namespace mq {

namespace {

constexpr int kPasses = 4;

// The layer of dark strokes along the edges, or nothing for P2 <= 10.
std::optional<Bitmap> StrokeLayer(const Bitmap& src, const WatercolourSettings& s, BrushTipPictures& tips,
                                  const RunContext& run, TileTeam& team) {
    RenderHost& host = run.host;
    const int p2 = s.params.P2;
    if (p2 <= 10) return std::nullopt;
    Bitmap layer(src.width(), src.height());
    EngineProgress progress(host, 2, kPasses, 100, {});
    {
        Bitmap edges;
        DrawEdgeStrokes(src, edges, 15, p2 / 20 + 180, p2 / 20 + 15, s.finish, run);
        progress.pumpEvents();
        if (progress.stopped()) return std::nullopt;  // a stopped run never lays it
        EnhanceLocalContrastInBands(edges, 35, s.mean, host, team);
        progress.complete();
        progress.pumpEvents();
        PaintMatchedBrushStrokes(edges, layer, 10, 100, 100, 2, {p2, s.params.P3, 4, &team}, tips, run);
        progress.pumpEvents();
        if (progress.stopped()) return std::nullopt;
    }
    EnhanceLocalContrastInBands(layer, 35, s.mean, host, team);
    progress.pumpEvents();
    return layer;
}

// Copies the picture's rows into a picture of its size, rows shared by the team.
void CopyRows(const Bitmap& from, Bitmap& to, TileTeam& team) {
    const std::size_t bytes = 3 * static_cast<std::size_t>(from.width());
    RunRowBands(team, 0, from.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) std::memcpy(to.row(y), from.row(y), bytes);
    });
}

// Shows the walk after a sweep from the fourth on, unless the retouch brush
// is active: in the preview's square, or drawn into the result picture.
void ShowSweep(const Bitmap& dst, Bitmap* shownIn, RenderHost& host, EngineProgress& sweeps, TileTeam& team) {
    if (!host.manualBrushMode()) {
        if (host.previewMode() && !host.busy()) {
            ShowInPreview(host, dst);
        } else if (host.busy() && dst.width() != 200 && dst.height() != 200) {
            if (shownIn && shownIn->width() == dst.width() && shownIn->height() == dst.height())
                CopyRows(dst, *shownIn, team);
            sweeps.refresh();
        }
    }
    sweeps.pumpEvents();
}

// P3 + 1 sweeps of the walk; false when a stop ended them.
bool Diffuse(Bitmap& dst, const WatercolourSettings& s, const RunContext& run, TileTeam& team) {
    RenderHost& host = run.host;
    const int p1 = s.params.P1, p3 = s.params.P3;
    const WalkSettings walkSettings = WalkSettingsOf(p1, p3);
    WalkState walk;
    // Before each sweep: in the preview the walk and the line (i x (200 div
    // P3) pixels), otherwise, and always for P3 = 0, the report; then a pump.
    EngineProgress sweeps(host, 4, kPasses, p3,
                          {Beat::Show().inPreview().onlyIf(p3 > 0), Beat::Line().inPreview().onlyIf(p3 > 0),
                           Beat::Report().when(p3 > 0 ? When::OutsidePreview : When::Always), Beat::Pump()},
                          {&dst, 0, p3 > 0 ? 200 / p3 : 0, 1});
    for (int i = 0; i <= p3; ++i) {
        sweeps.step(i, (p3 + i) / 2);
        // Events are handled every hundred steps, and the stop flag read
        // anew each time.
        const bool done = WalkSweep(dst, walk, walkSettings, run.random, sweeps.stopped(),
                                    {100, [&] {
                                         sweeps.pumpEvents();
                                         return sweeps.stopped();
                                     }});
        if (!done) return false;
        if (i >= 3) ShowSweep(dst, s.shownIn, host, sweeps, team);
    }
    return true;
}

// Saturation raised by 12 % about each pixel's grey, without pumping.
void RaiseSaturation12(Bitmap& dst, TileTeam& team) {
    const auto shift = PercentOfDistance(12);
    RunRowBands(team, 0, dst.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* p = dst.row(y);
            for (int x = 0; x < dst.width(); ++x, p += 3) {
                const int grey = (p[0] + p[1] + p[2]) / 3;
                for (int c = 0; c < 3; ++c) p[c] = Clamp255(p[c] + shift[p[c] - grey + 255]);
            }
        }
    });
}

// The stroke layer multiplied in at P2 / 255 where the layer is not white.
void MultiplyLayer(Bitmap& dst, const Bitmap& layer, int p2, TileTeam& team) {
    RunRowBands(team, 0, dst.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* p = dst.row(y);
            const std::uint8_t* l = layer.row(y);
            for (int i = 0; i < 3 * dst.width(); i += 3) {
                if (l[i + 2] >= 254) continue;
                for (int c = 0; c < 3; ++c) {
                    const int m = p[i + c] * l[i + c] / 255;
                    p[i + c] = static_cast<std::uint8_t>((p[i + c] * (255 - p2) + m * p2) / 255);
                }
            }
        }
    });
}

// The paper pressed into every channel by (mean - paper) x P5 div 255; each
// lookup draws Random(1) twice.
void PrintPaper(Bitmap& dst, const PaperTable& paper, int p5, RandomGenerator& random, TileTeam& team) {
    std::array<int, 256> shiftOf{};
    for (int t = 0; t < 256; ++t) shiftOf[t] = (paper.mean() - t) * p5 / 255;
    RunRowBands(team, 0, dst.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* p = dst.row(y);
            const int py = y % 767;
            for (int x = 0; x < dst.width(); ++x, p += 3) {
                const int shift = shiftOf[paper.at(x % 1023, py)];
                for (int c = 0; c < 3; ++c) p[c] = Clamp255(p[c] + shift);
            }
        }
    });
    SkipDraws(random, 6ull * static_cast<std::uint64_t>(dst.width()) * static_cast<std::uint64_t>(dst.height()));
}

WatercolourEnd Paint(const Bitmap& src, Bitmap& dst, const WatercolourSettings& s, BrushTipPictures& tips,
                     const RunContext& run, TileTeam& team) {
    RenderHost& host = run.host;
    EngineProgress progress(host, 1, kPasses, 100, {});
    progress.begin();
    const std::optional<Bitmap> layer = StrokeLayer(src, s, tips, run, team);
    progress.admitEvents();
    dst = src;
    if (!Diffuse(dst, s, run, team)) {
        progress.end();
        return WatercolourEnd::Stopped;
    }
    ChangeBrightness(dst, (s.params.P4 - 127) / 3);
    progress.admitEvents();
    RaiseSaturation12(dst, team);
    EnhanceLocalContrastInBands(dst, 25, s.mean, host, team);
    if (layer) MultiplyLayer(dst, *layer, s.params.P2, team);
    progress.admitEvents();
    PrintPaper(dst, s.paper.get(), s.params.P5, run.random, team);
    progress.end();
    return WatercolourEnd::Completed;
}

}  // namespace

void SkipDraws(RandomGenerator& random, std::uint64_t draws) {
    // The step seed * a + 1, applied `draws` times, as one affine map built by squaring.
    std::uint32_t mul = 1, add = 0, stepMul = 134775813u, stepAdd = 1u;
    for (; draws; draws >>= 1) {
        if (draws & 1) {
            mul *= stepMul;
            add = add * stepMul + stepAdd;
        }
        stepAdd = stepAdd * stepMul + stepAdd;
        stepMul *= stepMul;
    }
    random.setSeed(random.seed() * mul + add);
}

WatercolourEnd PaintWatercolour(const Bitmap& src, Bitmap& dst, const WatercolourSettings& settings,
                                BrushTipPictures& tips, const RunContext& run) {
    TileTeam team(TileTeam::Helpers{PaintingHelpersFor(src.width(), src.height())});
    return PaintWatercolourOn(team, src, dst, settings, tips, run);
}

WatercolourEnd PaintWatercolourOn(TileTeam& team, const Bitmap& src, Bitmap& dst, const WatercolourSettings& settings,
                                  BrushTipPictures& tips, const RunContext& run) {
    if (src.width() < 3 || src.height() < 3) {
        dst = src;
        return WatercolourEnd::Completed;
    }
    try {
        return Paint(src, dst, settings, tips, run, team);
    } catch (const std::bad_alloc&) {
        EngineProgress progress(run.host, kPasses, kPasses, 100, {});
        progress.end();
        progress.pumpEvents();
        return WatercolourEnd::OutOfMemory;
    }
}

}  // namespace mq
