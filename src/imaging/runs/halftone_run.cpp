// Effect 26, "Linear halftoning": the strokes are drawn vertical on the
// picture turned by the angle P2 (0..360 degrees), then turned back. The
// source is padded by 25 pixels on every side first, so that the turned
// strokes reach the picture's own edges.
#include "imaging/canvas24.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/rotate.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/halftone_padding.h"
#include "imaging/runs/turned_run.h"
#include "imaging/sketch/halftone_lines.h"

namespace mq {

namespace {

// Each filter between two points of the last pass, each point a report
// and a pump.
void SoftenAndSharpenTwice(Bitmap& result, EngineProgress& last) {
    last.step(95);
    SoftenImage(result);
    last.step(97);
    Sharpen3x3(result);
    last.step(99);
    Sharpen3x3(result);
    last.step(100);
}

}  // namespace

RunOutcome ProcessHalfToneLines(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    RenderHost& host = env.run.host;
    const int angle = in.params.P2;
    result = in.source;
    env.view.recentre();
    return RunGuardedBlock(env, in.source, [&] {
        Bitmap work = PadWithShiftedMargins(in.source, kHalftonePadding);
        EngineProgress events(host);
        events.admitEvents();  // after the padded copy
        result.setSize(work.width(), work.height());
        EngineProgress(host, 1, 3, 100, {Beat::Report(), Beat::Pump()}).step(0);
        env.view.hideResult();
        RotateBitmapWithPreviewBar(host, work, result, angle);
        // A stopped turn is not drawn on: the turn back stops at once and
        // keeps the centre of the turned picture, which the padded source's
        // turn frames as well as a sheet of the turned size would.
        if (!events.stopped()) {
            work = Bitmap(result.width(), result.height());
            events.admitEvents();
            PaintHalfToneLines(result, work, in.params, env.run);
        }
        // Turned back, only the part at the source's size is kept.
        RotateBitmapWithPreviewBarCentre(host, work, result, -angle, {in.source.width(), in.source.height()});
        work = Bitmap();
        EngineProgress last(host, 3, 3, 100, {Beat::Report(), Beat::Pump()});
        last.pumpEvents();
        SoftenAndSharpenTwice(result, last);
        ApplySoftenAndTexture(result, result, in.finish);
    });
}

}  // namespace mq
