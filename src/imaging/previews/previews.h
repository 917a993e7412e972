// The live preview's renderings that differ from their effect's full run.
// The comment gives the effect.
#pragma once

#include "imaging/previews/preview_rendering.h"

namespace mq {

PreviewRendering PreviewPencilSketch(const PreviewInputs& in, RunEnvironment& env);  // 0
PreviewRendering PreviewAlphaBlend(const PreviewInputs& in, RunEnvironment& env);    // 13
PreviewRendering PreviewColourInk(const PreviewInputs& in, RunEnvironment& env);     // 18

}  // namespace mq
