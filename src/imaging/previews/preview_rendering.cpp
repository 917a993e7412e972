/*
 * Gives an effect a preview by running its full driver on the crop into a fresh picture of the
 * crop's size, and keeps the driver's outcome.
 */
#include "imaging/previews/preview_rendering.h"

namespace mq {

PreviewRendering RenderLikeTheRun(EffectDriver driver, const PreviewInputs& in, RunEnvironment& env) {
    PreviewRendering rendering{Bitmap(in.run.source.width(), in.run.source.height()), {}};
    rendering.outcome = driver(in.run, rendering.result, env);
    return rendering;
}

}  // namespace mq
