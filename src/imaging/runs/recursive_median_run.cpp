// Effect 7, "Painting 4 (recursive median filter)": up to ten median passes,
// each sharpened twice and drawn back, over the picture with its saturation
// and brightness set by P3 and P4.
#include <utility>

#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/median.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/runs/drivers.h"

namespace mq {

namespace {

// The sixth pass takes the 5 x 5 window, every other pass the 3 x 3.
int MedianWindowOfPass(int pass) { return pass == 6 ? 5 : 3; }

}  // namespace

RunOutcome ProcessPainting4(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    RenderHost& host = env.run.host;
    const EffectParameters& p = in.params;
    env.view.recentre();
    Bitmap painting = in.source;
    ChangeSaturation(painting, (p.P3 - 50) * 2, host);
    ChangeBrightness(painting, p.P4 - 127);
    EngineProgress(host, 1, 1, 100, {}).begin();
    EngineProgress medianPasses(host, 1, 1, p.P1, {Beat::Report()});
    for (int pass = 1; pass <= p.P1; ++pass) {
        Bitmap filtered = MedianFilter(painting, MedianWindowOfPass(pass), host);
        // A pass a stop cut short holds white columns where it did not
        // reach: the painting keeps the last whole pass and no pass follows.
        if (medianPasses.stopped()) break;
        for (int i = 0; i < 2; ++i) {
            Sharpen3x3(filtered);
            medianPasses.admitEvents();
        }
        painting = std::move(filtered);
        medianPasses.step(pass);
    }
    if (p.P2 > 0) SelectiveSmooth(painting, p.P2, in.mean, host);
    medianPasses.admitEvents();
    ApplySoftenAndTexture(painting, painting, in.finish);
    result = std::move(painting);
    medianPasses.end();
    return EndOfRun(env);
}

}  // namespace mq
