// What the drivers and preview renderings of the shape painters share.
#pragma once

#include "imaging/effect_run.h"
#include "imaging/shapes/shape_report.h"

namespace mq {

// The outcome of a run whose shape engine has returned: converged when the
// engine ended because the picture stopped improving, otherwise stopped or
// completed; with the sliders the engine corrected and the effect it made
// current.
RunOutcome ShapeRunOutcome(const RunEnvironment& env, const ShapeEngineReport& report);

}  // namespace mq
