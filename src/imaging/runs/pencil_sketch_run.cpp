// Effect 0, "Pencil sketch 1": the sketch is drawn on the source turned by
// 40 degrees, so that its hatching lies slanted, then turned back and cut to
// the source's size.
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/rotate.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/turned_run.h"
#include "imaging/sketch/paint_pencil_sketch.h"

namespace mq {

RunOutcome ProcessPencilSketch(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    RenderHost& host = env.run.host;
    result = in.source;
    env.view.recentre();
    return RunGuardedBlock(env, [&] {
        Bitmap sketch;
        host.showProgress(0, 100, 1, 3);
        host.pump();
        env.view.hideResult();
        RotateBitmap(host, in.source, result, 40);
        PaintPencilSketch(result, sketch, in.params, in.resources.picture("Form1.Image3"), in.finish, env.run);
        // Turned back, only the part at the source's size is kept.
        RotateBitmapCentre(host, sketch, result, -40, {in.source.width(), in.source.height()});
        sketch = Bitmap();
        host.pump();
        host.showProgress(95, 100, 3, 3);
        host.pump();
        SoftenImage(result);
        host.showProgress(100, 100, 3, 3);
        host.pump();
    });
}

}  // namespace mq
