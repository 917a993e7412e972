// Effect 6, "Painting 3 (median + bilateral filter)": the source smoothed by
// the histogram median of window P2 + 1 (pass 1 of 2) and sharpened, then
// flattened into painted patches by the block smoothing (pass 2 of 2), which
// also brightens, sharpens and finishes it.
#include <utility>

#include "imaging/brush/bilateral_block_smooth.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/median.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/painting_previews.h"

namespace mq {

namespace {

// The median and sharpening stage from `a` into `b`, then the block
// smoothing from `b` into `a`; `passes` is 2 in a full run, 1 in the preview.
void MedianAndBlocks(const RunInputs& in, Bitmap& a, Bitmap& b, int passes, const RunContext& run) {
    EngineProgress events(run.host);
    Blur3x3(b);
    events.admitEvents();
    HistogramMedianFilter(a, b, in.params.P2 + 1, 1, passes, run.host);
    Sharpen3x3(b);
    events.admitEvents();
    BilateralBlockSmooth(b, a, passes, passes, in.params, in.finish, in.mean, run);
}

}  // namespace

RunOutcome ProcessPainting3(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    env.view.recentre();
    Bitmap a = in.source, b = in.source;
    MedianAndBlocks(in, a, b, 2, env.run);
    result = std::move(a);
    return EndOfRun(env);
}

PreviewRendering PreviewPainting3(const RunInputs& in, RunEnvironment& env) {
    PreviewRendering rendering;
    Bitmap crop = in.source;
    rendering.result = in.source;
    MedianAndBlocks(in, crop, rendering.result, 1, env.run);
    rendering.result = std::move(crop);
    rendering.outcome = EndOfRun(env);
    return rendering;
}

}  // namespace mq
