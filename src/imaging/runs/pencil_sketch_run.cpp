// Effect 0, "Pencil sketch 1": the sketch is drawn on the source turned by
// 40 degrees, so that its hatching lies slanted, then turned back and cut to
// the source's size.
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/rotate.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/pencil_sketch_turn.h"
#include "imaging/runs/turned_run.h"
#include "imaging/sketch/paint_pencil_sketch.h"

namespace mq {

RunOutcome ProcessPencilSketch(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    RenderHost& host = env.run.host;
    result = in.source;
    env.view.recentre();
    return RunGuardedBlock(env, in.source, [&] {
        Bitmap sketch;
        EngineProgress(host, 1, 3, 100, {Beat::Report(), Beat::Pump()}).step(0);
        // Fetched before the turn, so that a run stopped while its grain is
        // made ends with the source's copy as its result.
        const Bitmap& grain = in.resources.pictureFor("pencil.grain", host);
        env.view.hideResult();
        RotateBitmap(host, in.source, result, kPencilSketchTurn);
        PaintPencilSketch(result, sketch, in.params, grain, in.finish, env.run);
        // Turned back, only the part at the source's size is kept.
        RotateBitmapCentre(host, sketch, result, -kPencilSketchTurn, {in.source.width(), in.source.height()});
        sketch = Bitmap();
        EngineProgress last(host, 3, 3, 100, {Beat::Report(), Beat::Pump()});
        last.pumpEvents();
        last.step(95);
        SoftenImage(result);
        last.step(100);
    });
}

}  // namespace mq
