// Effects 8 "Painting 5 (watercolor)" and 9 "Painting 6 (oil painting)",
// which share one driver and differ only in their paper, and effect 17
// "Cartoon 1": the engine paints into the result, which the pane shows
// filling on white, then the finish in place.
#include "imaging/runs/region_runs.h"

#include "imaging/headless_host.h"
#include "imaging/region/cartoon.h"
#include "imaging/region/textured_regions.h"
#include "imaging/runs/drivers.h"

namespace mq {

PaperTextures RunPaperTextures(const RunResources& resources, RenderHost& host) {
    PaperTextures papers;
    HeadlessHost quiet;  // the tables made in one go, without pumping
    LoadPaperTextures(papers, resources.pictureFor("paper.watercolour", host),
                      resources.pictureFor("paper.impasto", host), quiet);
    return papers;
}

std::string_view RegionPaperName(int effect) { return effect == 8 ? "Watercolor" : "Impasto"; }

RunOutcome ProcessRegionGrowing(const RunInputs& in, Bitmap& result, RunEnvironment& env, int effect) {
    const PaperTextures papers = RunPaperTextures(in.resources, env.run.host);
    result = in.source;
    env.view.recentre();
    PaintTexturedRegions(in.source, result, RegionPaperName(effect), in.params, papers, env.run);
    ApplySoftenAndTexture(result, result, in.finish);
    return EndOfRun(env);
}

RunOutcome ProcessCartoonify(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    result = in.source;
    env.view.recentre();
    PaintCartoon(in.source, result, in.params, env.run);
    ApplySoftenAndTexture(result, result, in.finish);
    return EndOfRun(env);
}

}  // namespace mq
