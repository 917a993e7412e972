#include "imaging/sketch/paint_sobel_sketch.h"

#include "imaging/random.h"
#include "imaging/sketch/gradient_angle_table.h"
#include "imaging/sketch/stroke_pass.h"
#include "imaging/sketch/tone_strokes.h"

namespace mq {

void PaintSobelSketch(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                      const FinishingOptions& finish, RenderHost& host) {
    const GradientAngleTable& angles = GradientAngles();
    const ToneStrokes tones(params.P4);
    RandomGenerator& random = ProgramRandom();
    const int shift = (150 - params.P2) / 4;
    const int h = src.height();
    const bool done = RunStrokePass(
        src, dst, host,
        [&](StrokeCanvas& canvas, int x, int y, const SobelRows& rows) {
            const SobelGradient g = rows.at(x);
            if (g.strength >= params.P1 && !g.diagonal())
                canvas.stroke(x, y, angles.direction(g.gx, g.gy), (g.strength / 4) * params.P3 / 50,
                              g.strength * params.P3 / 100 - shift);
            else
                tones.draw(canvas, x, y, g.grey, random);
        },
        [&](int y) { host.showProgress(y * 100 / h, 99, 1, 1); });
    if (done) ApplySoftenAndTexture(dst, dst, finish);
}

}  // namespace mq
