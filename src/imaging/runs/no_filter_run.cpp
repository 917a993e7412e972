// Effect 14, "Frame, texture and text only": the source with only the
// finish applied; the last step adds the frame and the text.
#include "imaging/runs/drivers.h"

namespace mq {

RunOutcome ProcessNoFilter(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    ApplySoftenAndTexture(in.source, result, in.finish);
    return EndOfRun(env);
}

}  // namespace mq
