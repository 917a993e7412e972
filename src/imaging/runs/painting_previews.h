// The live preview's renderings of effects 4, 5, 6 and 28 on the crop (as
// `in.source`), each leaving the picture the preview scales into its 200 x
// 200 square. They run the engines of the effect's full run; what differs is
// said at each.
#pragma once

#include "imaging/runs/brush_previews.h"

namespace mq {

// Effect 4: the walk is shown in the preview's square, not in a result.
// A painter that ran out of memory leaves the crop and a failed outcome.
PreviewRendering PreviewPainting(const RunInputs& in, RunEnvironment& env);

// Effect 5: the painting grows in the preview's square.
PreviewRendering PreviewPainting2(const RunInputs& in, RunEnvironment& env);

// Effect 6: the median reports pass 1 of 1 and so does the block smoothing.
PreviewRendering PreviewPainting3(const RunInputs& in, RunEnvironment& env);

}  // namespace mq

namespace mq {

// Effect 28: the preview variant of the strokes ("X 2" doubles, starts are
// not clamped).
PreviewRendering PreviewPainting10(const RunInputs& in, RunEnvironment& env);

}  // namespace mq
