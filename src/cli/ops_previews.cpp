// mq-render's live previews, "preview:N": effect N's preview rendering of
// the crop at (left, top) and the zoom in percent, shown in the 200 x 200
// preview picture the way the settings panel shows it. The input picture
// stands for the source, and for the result picture the merge reads unless
// --result names one.
#include <string>

#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/ops/preview.h"
#include "imaging/previews/live_preview.h"
#include "imaging/previews/preview_host.h"
#include "imaging/previews/preview_rendering.h"

namespace mq::cli {

namespace {

Bitmap RenderPreview(OpContext& c, const PreviewEntry& entry) {
    const int left = c.args[0], top = c.args[1], zoom = c.args[2];
    const int side = PreviewCropSide(zoom);
    const Bitmap crop = PreviewSquare(&c.source, left, top, side);
    PreviewHost host(c.run.host);
    const RunContext run{host, c.run.random, c.run.caches};
    RunView view;
    RunEnvironment env{run, view};
    const EngineFinish finish(c.finish);
    const RunResources resources = RunResources::Catalogue();
    const RunInputs in{crop, c.params, finish.options(), SourceMean(c.source), false, resources};
    ShowInPreview(host, crop);
    DrawPreviewOutline(host.picture(), 0, 0, 199, 199);
    const Bitmap resultSquare = PreviewSquare(c.previousResult ? c.previousResult : &c.source, left, top, side);
    const PreviewRendering rendering = entry.render({in, resultSquare, c.source.width()}, env);
    ShowPreviewRendering(rendering.result, zoom, entry.effect, host.picture());
    return std::move(host.picture());
}

}  // namespace

void RegisterPreviewOps(OpRegistry& registry) {
    for (const PreviewEntry& entry : AvailablePreviewRenderings())
        registry.add({"preview:" + std::to_string(entry.effect),
                      {{"left", 0}, {"top", 0}, {"zoom", 25, 100}},
                      EffectSliders(entry.effect),
                      "effect " + std::to_string(entry.effect) +
                          "'s live preview of the crop at left, top and zoom (percent), shown at 200 x 200",
                      [&entry](OpContext& c) { return RenderPreview(c, entry); },
                      {0, 0, 100},
                      true});
}

}  // namespace mq::cli
