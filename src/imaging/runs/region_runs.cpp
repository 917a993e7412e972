// Effects 8 "Painting 5 (watercolor)" and 9 "Painting 6 (oil painting)",
// which share one driver and differ only in their paper, and effect 17
// "Cartoon 1": the engine paints into the result, which the pane shows
// filling on white, then the finish in place.
#include "imaging/runs/region_runs.h"

#include "imaging/region/cartoon.h"
#include "imaging/region/grow_regions.h"
#include "imaging/region/textured_regions.h"
#include "imaging/runs/drivers.h"

namespace mq {

const Bitmap& RegionPaperPicture(const RunResources& resources, std::string_view textureName, RenderHost& host) {
    return resources.pictureFor(textureName == "Watercolor" ? "paper.watercolour" : "paper.impasto", host);
}

std::string_view RegionPaperName(int effect) { return effect == 8 ? "Watercolor" : "Impasto"; }

RunOutcome ProcessRegionGrowing(const RunInputs& in, Bitmap& result, RunEnvironment& env, int effect) {
    const std::string_view paper = RegionPaperName(effect);
    // The paper is read straight from its picture: the table the program
    // keeps for the panel would only be copied again.
    const RegionPaper pressed(RegionPaperPicture(in.resources, paper, env.run.host), 2 * in.params.P5);
    result = in.source;
    env.view.recentre();
    PaintTexturedRegions(in.source, result, paper, in.params, pressed, env.run);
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
