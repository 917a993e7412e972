// Effect 4, "Painting 1 (watercolor)": the result made a copy of the source,
// which the walk is shown in while it runs; the painter's picture finished
// into the result. A painter that ran out of memory fails the run.
#include "imaging/brush/watercolour.h"
#include "imaging/on_worker.h"
#include "imaging/runs/brush_run_support.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/painting_previews.h"
#include "imaging/runs/turned_run.h"
#include "imaging/work_aside.h"

namespace mq {

namespace {

// Paints the source (a crop in the preview) into `painted`; false when
// memory ran out. The paper table, whose picture is made on first use, is
// worked out on a thread of its own meanwhile; the painter prints it last.
// A painter that stopped first does not wait for it: its making goes on and
// keeps the picture for the next run.
bool Paint(const RunInputs& in, Bitmap& painted, Bitmap* shownIn, RunEnvironment& env) {
    const auto makePaper = [picture = in.resources.picture] { return PaperTableOf(picture("paper.watercolour")); };
    const WorkAside paper(OnWorker(makePaper));
    BrushRun run(in, env);
    const WatercolourSettings settings{in.params, in.finish, in.mean, PaperLater(paper.future()), shownIn};
    return PaintWatercolour(in.source, painted, settings, run.tips(), run.context()) != WatercolourEnd::OutOfMemory;
}

RunOutcome OutOfMemory(RunEnvironment& env) {
    env.view.showResult();
    RunOutcome outcome;
    outcome.end = RunEnd::Failed;
    outcome.error = kNotEnoughMemoryMessage;
    return outcome;
}

}  // namespace

RunOutcome ProcessPainting(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    result = in.source;
    env.view.recentre();
    Bitmap painted;
    if (!Paint(in, painted, &result, env)) return OutOfMemory(env);
    ApplySoftenAndTexture(painted, result, in.finish);
    return EndOfRun(env);
}

PreviewRendering PreviewPainting(const RunInputs& in, RunEnvironment& env) {
    PreviewRendering rendering;
    if (!Paint(in, rendering.result, nullptr, env)) {
        rendering.result = in.source;
        rendering.outcome = OutOfMemory(env);
        return rendering;
    }
    ApplySoftenAndTexture(rendering.result, rendering.result, in.finish);
    rendering.outcome = EndOfRun(env);
    return rendering;
}

}  // namespace mq
