/*
 * Paints the textured region effect in a fixed order onto a white destination: regions grown on
 * the paper, then tone, source edges darkened, then saturation, with the result pane refreshed
 * between stages when it is shown.
 */
#include "imaging/region/textured_regions.h"

#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/region/textured_stages.h"

namespace mq {

void PaintTexturedRegions(const Bitmap& src, Bitmap& dst, std::string_view textureName, const EffectParameters& p,
                          const RegionPaper& paper, const RunContext& run) {
    const bool watercolor = textureName == "Watercolor";
    Bitmap work(src.width(), src.height());
    dst.setSize(src.width(), src.height());
    dst.fill(255);
    RenderHost& host = run.host;
    const bool showing = host.busy() && !host.manualBrushMode();
    EngineProgress progress(host);
    if (showing) progress.refresh();  // the regions appear on white

    // A stopped region pass returns before any later stage, so dst keeps the regions painted so
    // far on white.
    if (GrowRegions(src, dst, work, RegionMode{&paper}, p.P1, p.P2, run) == RegionPassEnd::Stopped) return;
    AdjustTone(dst, watercolor, p.P4, run.random, host);
    DarkenEdges(src, dst, host);
    if (progress.stopped()) return;
    // Maps P3 to a percent change: 50 gives 0, 100 gives +100, 0 gives -100.
    ChangeSaturation(dst, (p.P3 - 50) * 2, host);
    if (showing) progress.refresh();
    host.setBusyCursor(false);
}

}  // namespace mq
