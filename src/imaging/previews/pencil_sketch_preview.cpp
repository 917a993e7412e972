// Effect 0's preview: the sketch is drawn on the crop turned by 30 degrees
// (the full run turns by 40) with the preview's progress bar, turned back
// and cut to the crop's size. The preview softens the shown picture
// instead of the result.
#include "imaging/ops/rotate.h"
#include "imaging/previews/previews.h"
#include "imaging/sketch/paint_pencil_sketch.h"

namespace mq {

PreviewRendering PreviewPencilSketch(const PreviewInputs& in, RunEnvironment& env) {
    RenderHost& host = env.run.host;
    const Bitmap& crop = in.run.source;
    Bitmap turned;
    RotateBitmapWithPreviewBar(host, crop, turned, 30);
    Bitmap sketch;
    PaintPencilSketch(turned, sketch, in.run.params, in.run.resources.picture("pencil.grain"), in.run.finish,
                      env.run);
    RotateBitmapWithPreviewBarCentre(host, sketch, turned, -30, {crop.width(), crop.height()});
    return {std::move(turned), EndOfRun(env)};
}

}  // namespace mq
