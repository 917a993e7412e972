// The retouch brush's rendering of the current effect on one stroke's area.
//
// The stroke cuts its box out of the source and hands it over here with a
// second picture of the box's size: a copy of the same area, or for the
// merge of source and result (effect 13) the result's part under the box.
// The effect's engines run on that area with the parameters of the moment,
// with around them the steps the effect's full run performs on a whole
// picture (turns, extra filters, the finish), and leave the rendering in
// `dst`. The host the program passes is the one of a full run with the
// settings panel hidden and the retouch brush active.
#pragma once

#include "imaging/runs/effect_run.h"

namespace mq {

struct StrokeInputs {
    // The run's inputs as the settings panel shows them; run.source is the
    // source's area under the stroke's box.
    const RunInputs& run;
    // The source picture's width as the source pane shows it, at the view
    // zoom (the abstract shapes' size base).
    int sourceViewWidth = 0;
};

// Renders `effect` on the area into `dst` (the area's size on entry and on
// return). A number outside 0..29 renders nothing and leaves `dst` as it
// came. What the engines ask of the program (a slider moved, their effect
// made current) comes back in the outcome.
RunOutcome RenderStroke(int effect, const StrokeInputs& in, Bitmap& dst, RunEnvironment& env);

}  // namespace mq
