#include "imaging/region/cartoon.h"

#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/region/cartoon_stages.h"
#include "imaging/region/grow_regions.h"

namespace mq {

void PaintCartoon(const Bitmap& src, Bitmap& dst, const EffectParameters& p, const RunContext& run) {
    RenderHost& host = run.host;
    Bitmap work(src.width(), src.height());
    dst.setSize(src.width(), src.height());
    dst.fill(255);
    const bool showing = host.busy() && !host.previewMode() && !host.manualBrushMode();
    EngineProgress last(host, 3, 3, 100, {});
    if (showing) last.refresh();  // the regions appear on white

    if (GrowRegions(src, dst, work, RegionMode{}, p.P1, p.P2, run) == RegionPassEnd::Stopped) return;

    // A stop seen where the events are let in ends the engine there, the
    // picture as far as it got.
    if (!last.admitEvents()) return;
    ReduceToLevels(dst);
    if (!last.admitEvents()) return;
    FlattenColours(dst, host);
    if (!last.admitEvents()) return;
    ChangeCartoonBrightness(dst, p.P3);

    work = src;
    if (!last.admitEvents()) return;
    SmoothInPlace(work, &host);
    if (!last.admitEvents()) return;
    DrawOutlines(work, dst, p.P4, host);
    if (last.stopped()) return;
    TileContrast(dst, 50, host);
    ChangeSaturation(dst, (p.P5 - 127) * 100 / 127, host);
    last.end(When::OutsidePreview);
    if (showing) last.refresh();
    host.setBusyCursor(false);
}

}  // namespace mq
