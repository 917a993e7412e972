// The colour effects: "Vivify photo" (12), "Cartoon 2" (18) and "Vintage
// photo" (19). Each engine changes its Src in place, so it gets a copy of
// the source, and draws into a work picture that becomes the result.
#include <utility>

#include "imaging/region/colour_ink.h"
#include "imaging/region/sepia.h"
#include "imaging/region/vivify_image.h"
#include "imaging/runs/drivers.h"

namespace mq {

// The result pane shows a white sheet while the engine works, then the
// finished drawing.
RunOutcome ProcessVivify(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    result = in.source;
    env.view.recentre();
    result.fill(255);
    Bitmap work = in.source;
    Bitmap drawing;
    VivifyImage(work, drawing, in.params, in.mean, env.run);
    ApplySoftenAndTexture(drawing, result, in.finish);
    return EndOfRun(env);
}

// The engine prints the paper itself and the run applies no finish; the
// settings panel comes back when the run is over.
RunOutcome ProcessColourInk(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    env.view.recentre();
    Bitmap work = in.source;
    Bitmap drawing;
    PaintColourInk(work, drawing, in.params, in.mean, in.finish, env.run);
    result = std::move(drawing);
    RunOutcome outcome = EndOfRun(env);
    outcome.showPanelWhenIdle = true;
    return outcome;
}

RunOutcome ProcessSepia(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    result = in.source;
    env.view.recentre();
    Bitmap work = in.source;
    Bitmap drawing;
    PaintSepia(work, drawing, in.params, in.resources.pictureFor("paper.aged", env.run.host), env.run);
    ApplySoftenAndTexture(drawing, result, in.finish);
    return EndOfRun(env);
}

}  // namespace mq
