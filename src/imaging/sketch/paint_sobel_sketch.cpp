#include "imaging/sketch/paint_sobel_sketch.h"

#include "imaging/random.h"
#include "imaging/sketch/gradient_angle_table.h"
#include "imaging/sketch/sketch_steps.h"
#include "imaging/sketch/sobel_rows.h"
#include "imaging/sketch/tone_strokes.h"

namespace mq {

void PaintSobelSketch(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                      const FinishingOptions& finish, RenderHost& host) {
    CheckPictureLimits(src.width(), src.height());
    MakeWhiteSheet(src, dst);
    const int w = src.width(), h = src.height();
    const GradientAngleTable& angles = GradientAngles();
    const ToneStrokes tones(params.P4);
    RandomGenerator& random = ProgramRandom();
    const int shift = (150 - params.P2) / 4;
    SobelRows rows(src);
    StrokeCanvas canvas(dst);
    for (int y = 1; y < h - 1; ++y) {
        rows.moveTo(y);
        for (int x = 1; x < w - 1; ++x) {
            const SobelGradient g = rows.at(x);
            if (g.strength >= params.P1 && !g.diagonal())
                canvas.stroke(x, y, angles.direction(g.gx, g.gy), (g.strength / 4) * params.P3 / 50,
                              g.strength * params.P3 / 100 - shift);
            else
                tones.draw(canvas, x, y, g.grey, random);
        }
        host.showProgress(y * 100 / h, 99, 1, 1);
        if (StopRequestedAtTwentiethRow(host, y)) return;
    }
    ApplySoftenAndTexture(dst, dst, finish);
}

}  // namespace mq
