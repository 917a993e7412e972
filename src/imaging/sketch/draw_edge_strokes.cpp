/*
 * Draws Src's edges into Dst with one stroke pass: each pixel's Sobel gradient picks its stroke's
 * direction from the shared angle table. Dst is softened and textured only when the pass was not
 * stopped.
 */
#include "imaging/sketch/draw_edge_strokes.h"

#include "imaging/sketch/stroke_pass.h"

namespace mq {

void DrawEdgeStrokes(const Bitmap& src, Bitmap& dst, int threshold, int intensity, int length,
                     const FinishingOptions& finish, const RunContext& run) {
    GradientAngleTable& angles = run.caches.gradientAngles();
    // Intensity 150 takes nothing off a stroke's darkness; intensity 50 takes (150 - 50) / 4 = 25
    // off.
    const int shift = (150 - intensity) / 4;
    EngineProgress progress(run.host, 1, 2, 99, StrokePassRhythm(When::OutsidePreview));
    const bool done = RunStrokePass(
        src, dst, progress,
        [&](StrokeCanvas& canvas, int x, int y, const SobelRows& rows) {
            const SobelGradient g = rows.at(x);
            if (g.strength < threshold || g.diagonal()) return;
            canvas.stroke(x, y, angles.direction(g.gx, g.gy), (g.strength / 4) * length / 50,
                          (g.strength / 2) * length / 50 - shift);
        });
    if (done) ApplySoftenAndTexture(dst, dst, finish);
}

}  // namespace mq
