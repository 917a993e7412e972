// The live preview's renderings of effects 15, 16 and 20: the effect's
// engine on a copy of the crop, painting into a second copy, and the finish
// from that into the preview's result. What a rendering asks of the program
// (a slider moved, the effect made current) comes back as a run's would;
// the panel then clears Busy and the preview's effect number as after every
// rendering.
#pragma once

#include "imaging/previews/preview_rendering.h"

namespace mq {

// `in.source` is the crop. Effect 15 draws a first size above the second
// as the second and moves the P1 slider down to it.
PreviewRendering PreviewRandomStrokes(const RunInputs& in, RunEnvironment& env);
PreviewRendering PreviewPencilStrokes(const RunInputs& in, RunEnvironment& env);
PreviewRendering PreviewExpressivePainting(const RunInputs& in, RunEnvironment& env);

}  // namespace mq
