#include "imaging/sketch/flatten_colours_with_ink.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "imaging/ops/channel_math.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/row_bands.h"
#include "imaging/sketch/colour_step_ink.h"
#include "imaging/sketch/flatten_pass.h"
#include "imaging/sketch/sketch_steps.h"

namespace mq {
namespace {

// The pixels no pass writes keep the reference: they are set from it once
// the first pass has read them.
void KeepUnflattened(Bitmap& to, const Bitmap& reference) {
    const int w = to.width(), h = to.height();
    if (w < 5 || h < 4) {
        to = reference;
        return;
    }
    for (const int y : {0, 1, h - 1}) std::copy(reference.row(y), reference.row(y) + 3 * w, to.row(y));
    for (int y = 2; y < h - 1; ++y)
        for (const int x : {0, 1, w - 2, w - 1}) std::copy(reference.pixel(x, y), reference.pixel(x, y) + 3, to.pixel(x, y));
}

}  // namespace

void FlattenColoursWithInk(Bitmap& src, Bitmap& dst, const EffectParameters& params, const MeanColour& mean,
                           const FinishingOptions& finish, const RunContext& run) {
    run.random.setSeed(1969);
    RenderHost& host = run.host;
    TileTeam team(static_cast<std::size_t>(src.width()) * static_cast<std::size_t>(src.height()));
    EngineProgress events(host);
    SoftenImageInBands(src, team);
    events.admitEvents();
    Bitmap reference = src;
    SoftenImageInBands(src, team);
    events.admitEvents();
    ChangeSaturationInBands(src, 15, host, team);
    ChangeSaturationInBands(src, 15, host, team);
    if (events.stopped()) {  // seen as the saturation pumped: as before the first pass
        dst = reference;
        return;
    }
    EnhanceLocalContrastInBands(src, 100, mean, host, team);
    ChangeBrightness(src, 25);
    const int passes = params.P3;
    EngineProgress progress(host, 1, 1, passes,
                            {Beat::Report().outsidePreview(), Beat::Pump().outsidePreview(), Beat::Stop()});
    // Each pass reads what the one before wrote, in place in Src; the first
    // reads the prepared picture, the others the pixels no pass writes as
    // they are in the reference.
    for (int k = 0; k <= passes; ++k) {
        if (!progress.step(k)) {
            // Stopped: after a pass both hold what it made; before the
            // first Dst holds the reference.
            dst = k > 0 ? src : reference;
            return;
        }
        FlattenPassInPlace(src, reference, params.P1 / 2, WidestVectors(), team);
        if (k == 0) KeepUnflattened(src, reference);
    }
    dst = std::move(src);
    src = std::move(reference);
    SoftenImageInBands(src, team);
    events.admitEvents();
    InkColourSteps(src, dst, 255 - params.P2, params.P4 - 127, WidestVectors(), team);
    events.admitEvents();
    SoftenImageInBands(dst, team);
    events.admitEvents();
    ApplyTextureOption(dst, finish, kStandardTextureStrengths, TexturePeriod::TileLessOne);
}

}  // namespace mq
