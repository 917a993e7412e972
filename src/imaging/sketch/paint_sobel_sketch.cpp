/*
 * Each inner pixel's Sobel gradient picks an edge stroke along its direction or a tone stroke; the
 * finish runs only when the pass was not stopped.
 */
#include "imaging/sketch/paint_sobel_sketch.h"

#include "imaging/sketch/stroke_pass.h"
#include "imaging/sketch/tone_strokes.h"

namespace mq {

void PaintSobelSketch(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                      const FinishingOptions& finish, const RunContext& run) {
    GradientAngleTable& angles = run.caches.gradientAngles();
    const ToneStrokes tones(params.P4);
    // P2 = 150 gives shift 0; P2 = 50 gives 25, taken from every edge stroke's darkness value.
    const int shift = (150 - params.P2) / 4;
    EngineProgress progress(run.host, 1, 1, 99, StrokePassRhythm(When::Always));
    const bool done = RunStrokePass(
        src, dst, progress,
        [&](StrokeCanvas& canvas, int x, int y, const SobelRows& rows) {
            const SobelGradient g = rows.at(x);
            if (g.strength >= params.P1 && !g.diagonal())
                canvas.stroke(x, y, angles.direction(g.gx, g.gy), (g.strength / 4) * params.P3 / 50,
                              g.strength * params.P3 / 100 - shift);
            else
                tones.draw(canvas, x, y, g.grey, run.random);
        });
    // A stopped pass leaves Dst with its strokes, unsoftened and untextured.
    if (done) ApplySoftenAndTexture(dst, dst, finish);
}

}  // namespace mq
