// Effect 13, "Merge source and result images": the only effect that starts
// from the previous result instead of the source.
#include "imaging/canvas24.h"
#include "imaging/region/merge.h"
#include "imaging/runs/drivers.h"

namespace mq {

namespace {

constexpr const char* kNoResult = "There is no result picture to merge the source picture into.";

// The part of `result` centred on a picture of the source's size, scaled to
// that size: the rectangle from half the size difference on, as wide and
// high as the result less twice that. Where the result is the smaller
// picture the rectangle reaches beyond it, and that part is white.
Bitmap CentredPart(const Bitmap& result, int width, int height) {
    const int dx = (result.width() - width) / 2, dy = (result.height() - height) / 2;
    Bitmap part(result.width() - 2 * dx, result.height() - 2 * dy);
    Canvas24(part).copyBlock(-dx, -dy, result, {0, 0, result.width(), result.height()});
    if (part.width() == width && part.height() == height) return part;  // an odd difference in one direction only
    Bitmap scaled(width, height);
    Canvas24(scaled).stretchDraw({0, 0, width, height}, part);
    return scaled;
}

}  // namespace

RunOutcome ProcessAlphaBlend(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    if (result.empty() && !in.source.empty()) {
        RunOutcome outcome;
        outcome.end = RunEnd::Failed;
        outcome.error = kNoResult;
        return outcome;
    }
    // A result of the source's size is merged as it is, where it lies.
    const bool sameSize = result.width() == in.source.width() && result.height() == in.source.height();
    Bitmap part;
    if (!sameSize) part = CentredPart(result, in.source.width(), in.source.height());
    Bitmap& merged = sameSize ? result : part;
    MergeSourceAndResult(in.source, merged, in.params, env.run.host);
    ApplySoftenAndTexture(merged, result, in.finish);
    return EndOfRun(env);
}

}  // namespace mq
