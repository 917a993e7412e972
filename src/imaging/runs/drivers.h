// The drivers of the effects, each a function of the run's inputs, the
// result picture and the program around the run (effect_run.h), named after
// the main window's method that wraps it. The comment gives the effect.
#pragma once

#include "imaging/runs/effect_run.h"

namespace mq {

RunOutcome ProcessNoFilter(const RunInputs& in, Bitmap& result, RunEnvironment& env);          // 14
RunOutcome ProcessRandomStrokes(const RunInputs& in, Bitmap& result, RunEnvironment& env);     // 15
RunOutcome ProcessPencilStrokes(const RunInputs& in, Bitmap& result, RunEnvironment& env);     // 16
RunOutcome ProcessExpressivePainting(const RunInputs& in, Bitmap& result, RunEnvironment& env);  // 20

}  // namespace mq
