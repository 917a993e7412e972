// The retouch brush's rendering of an effect on one stroke's area.
//
// The stroke cuts its box out of the source and hands it over here with a
// second picture of the box's size: a copy of the same area, or for the
// merge of source and result (effect 13) the result's part under the box.
// The effect's engines run on that area with the parameters of the moment,
// with around them the steps the effect's full run performs on a whole
// picture (turns, extra filters, the finish), and leave the rendering in
// `dst` (the area's size on entry and on return). The host the program
// passes is the one of a full run with the settings panel hidden and the
// retouch brush active. What the engines ask of the program (a slider moved,
// their effect made current) comes back in the outcome.
//
//   RunOutcome RetouchX(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env);
//
// Where an effect's full run or its preview rendering does exactly what the
// stroke needs on the area (its engine from the area into a copy of it, then
// the finish), its row in the effect table (effect_table.cpp) is
// `RetouchLikeTheRun<ProcessX>` or `RetouchLikeThePreview<PreviewX>`; the
// renderings of the others are declared here.
#pragma once

#include <utility>

#include "imaging/effect_run.h"
#include "imaging/previews/preview_rendering.h"

namespace mq {

struct StrokeInputs {
    // The run's inputs as the settings panel shows them; run.source is the
    // source's area under the stroke's box.
    const RunInputs& run;
    // The source picture's width as the source pane shows it, at the view
    // zoom (the abstract shapes' size base).
    int sourceViewWidth = 0;
};

using RetouchRenderer = RunOutcome (*)(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env);

// The effect's full run with the area as its source and `dst` as its result.
template <EffectDriver Driver>
RunOutcome RetouchLikeTheRun(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    return Driver(in.run, dst, env);
}

// The effect's preview rendering on the area.
template <PreviewRendering (*Render)(const RunInputs&, RunEnvironment&)>
RunOutcome RetouchLikeThePreview(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env) {
    PreviewRendering rendering = Render(in.run, env);
    dst = std::move(rendering.result);
    return rendering.outcome;
}

// The comment gives the effect.
RunOutcome RetouchPencilSketch(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env);     // 0
RunOutcome RetouchRecursiveMedian(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env);  // 7
RunOutcome RetouchColourInk(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env);        // 18
RunOutcome RetouchPenAndInk2(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env);       // 21
RunOutcome RetouchNewPencilSketch(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env);  // 23
RunOutcome RetouchHalfToneLines(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env);    // 26
RunOutcome RetouchAbstract(const StrokeInputs& in, Bitmap& dst, RunEnvironment& env);         // 29

// The retouch rendering of `effect` from its row of the effect table. A
// number outside 0..29 renders nothing and leaves `dst` as it came. A
// stroke stopped while its resource picture is made ends as a stopped one.
RunOutcome RenderStroke(int effect, const StrokeInputs& in, Bitmap& dst, RunEnvironment& env);

}  // namespace mq
