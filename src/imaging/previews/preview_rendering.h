// The live preview's rendering of one effect on a square crop of the source.
//
// The settings panel cuts the crop, shows it raw, then hands it to the
// effect's rendering, which runs the effect's engines on it and leaves its
// output at the crop's size in `result`; the panel scales that into the
// 200 x 200 preview picture. A rendering never sees a window: it reads the
// crop and the panel's settings from its inputs and talks to the program
// through env.run.host (whose preview mode is on, so the engines draw their
// intermediate pictures and progress line into the preview and stop early
// at the stop flag). env.view is a view that shows nothing: a preview never
// touches the panes.
//
//   PreviewRendering PreviewX(const PreviewInputs& in, RunEnvironment& env);
//
// Rules every rendering keeps:
//   - The crop and the result square are the panel's copies and are only
//     read; work pictures are the rendering's own.
//   - A stop makes the engines return early; the rendering still runs its
//     remaining steps (its finish included), so the partial picture reaches
//     the preview. It reports nothing itself.
//   - What it does to the program (a slider moved, the effect made current)
//     comes back in the outcome, as a driver's does; the panel applies it.
//
// Most effects preview with exactly the chain of their full run: their row
// in the effect table (imaging/runs/effect_table.cpp) has
// `LikeTheRun<ProcessX>`, the driver itself run on the crop into a fresh
// white result. An effect whose preview differs from its run (other angles,
// fewer passes, the merge of the result's square) has a rendering of its
// own, declared in previews.h or beside its run.
#pragma once

#include "imaging/effect_run.h"

namespace mq {

struct PreviewInputs {
    // The run's inputs as the panel shows them; run.source is the crop.
    const RunInputs& run;
    // The result picture's square at the crop's place and size (white where
    // it reaches beyond the result picture), for the merge of source and
    // result.
    const Bitmap& resultSquare;
    // The source picture's width as the source pane shows it, at the view
    // zoom (the abstract shapes' size base); 0 takes the crop's width.
    int sourceViewWidth = 0;
};

struct PreviewRendering {
    Bitmap result;  // the crop's size
    RunOutcome outcome;
};

using PreviewRenderer = PreviewRendering (*)(const PreviewInputs& in, RunEnvironment& env);

// An effect's live preview.
struct PreviewRoutine {
    PreviewRenderer render = nullptr;
    // Busy is set while it renders, so the main window's progress display
    // runs and its commands wait.
    bool busy = false;
};

// The driver run on the crop into a fresh white picture of the crop's size.
PreviewRendering RenderLikeTheRun(EffectDriver driver, const PreviewInputs& in, RunEnvironment& env);

template <EffectDriver Driver>
PreviewRendering LikeTheRun(const PreviewInputs& in, RunEnvironment& env) {
    return RenderLikeTheRun(Driver, in, env);
}

// A rendering written against the run's inputs alone.
template <PreviewRendering (*Render)(const RunInputs&, RunEnvironment&)>
PreviewRendering OnTheCrop(const PreviewInputs& in, RunEnvironment& env) {
    return Render(in.run, env);
}

}  // namespace mq
