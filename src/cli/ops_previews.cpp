// mq-render's live previews, "preview:N": effect N's preview rendering of
// the crop at (left, top) and the zoom in percent, shown in the 200 x 200
// preview picture the way the settings panel shows it. The input picture
// stands for the source, and for the result picture the merge reads unless
// --result names one.
#include <string>

#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/busy_host.h"
#include "imaging/ops/preview.h"
#include "imaging/previews/live_preview.h"
#include "imaging/previews/preview_host.h"
#include "imaging/runs/effect_table.h"

namespace mq::cli {

namespace {

Bitmap RenderPreview(OpContext& c, int effect) {
    const PreviewRoutine& preview = runs::EffectRowOf(effect).preview;
    const int left = c.args[0], top = c.args[1], zoom = c.args[2];
    const int side = PreviewCropSide(zoom);
    const Bitmap crop = PreviewSquare(&c.source, left, top, side);
    BusyHost busy(c.run.host);  // the renderings the panel runs with Busy set
    PreviewHost host(preview.busy ? static_cast<RenderHost&>(busy) : c.run.host);
    const RunContext run{host, c.run.random, c.run.caches};
    RunView view;
    RunEnvironment env{run, view};
    const EngineFinish finish(c.finish);
    const RunResources resources = RunResources::Catalogue();
    const RunInputs in{crop, c.params, finish.options(), SourceMean(c.source), false, resources};
    ShowInPreview(host, crop);
    DrawPreviewOutline(host.picture(), 0, 0, 199, 199);
    const Bitmap resultSquare = PreviewSquare(c.previousResult ? c.previousResult : &c.source, left, top, side);
    const PreviewRendering rendering = preview.render({in, resultSquare, c.source.width()}, env);
    ShowPreviewRendering(rendering.result, zoom, effect, host.picture());
    return std::move(host.picture());
}

}  // namespace

void RegisterPreviewOps(OpRegistry& registry) {
    for (int effect = 0; effect < runs::kEffectCount; ++effect)
        registry.add({"preview:" + std::to_string(effect),
                      {{"left", 0}, {"top", 0}, {"zoom", 25, 100}},
                      EffectSliders(effect),
                      "effect " + std::to_string(effect) +
                          "'s live preview of the crop at left, top and zoom (percent), shown at 200 x 200",
                      [effect](OpContext& c) { return RenderPreview(c, effect); },
                      {0, 0, 100},
                      true});
}

}  // namespace mq::cli
