// The previews of the merge (13) and of "Cartoon 2" (18), which differ from
// their full runs: the merge blends the crop into the result picture's
// square at the crop's place instead of the whole pictures, and the colour
// ink gets the soften-and-texture finish its full run leaves out.
#include "imaging/previews/previews.h"
#include "imaging/region/colour_ink.h"
#include "imaging/region/merge.h"

namespace mq {

PreviewRendering PreviewAlphaBlend(const PreviewInputs& in, RunEnvironment& env) {
    PreviewRendering rendering{in.resultSquare, {}};
    MergeSourceAndResult(in.run.source, rendering.result, in.run.params, env.run.host);
    ApplySoftenAndTexture(rendering.result, rendering.result, in.run.finish);
    rendering.outcome = EndOfRun(env);
    return rendering;
}

PreviewRendering PreviewColourInk(const PreviewInputs& in, RunEnvironment& env) {
    PreviewRendering rendering;
    Bitmap work = in.run.source;
    PaintColourInk(work, rendering.result, in.run.params, in.run.mean, in.run.finish, env.run);
    ApplySoftenAndTexture(rendering.result, rendering.result, in.run.finish);
    rendering.outcome = EndOfRun(env);
    return rendering;
}

}  // namespace mq
