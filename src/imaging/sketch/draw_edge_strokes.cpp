#include "imaging/sketch/draw_edge_strokes.h"

#include "imaging/sketch/gradient_angle_table.h"
#include "imaging/sketch/stroke_pass.h"

namespace mq {

void DrawEdgeStrokes(const Bitmap& src, Bitmap& dst, int threshold, int intensity, int length,
                     const FinishingOptions& finish, RenderHost& host) {
    const GradientAngleTable& angles = GradientAngles();
    const int shift = (150 - intensity) / 4;
    const int h = src.height();
    const bool done = RunStrokePass(
        src, dst, host,
        [&](StrokeCanvas& canvas, int x, int y, const SobelRows& rows) {
            const SobelGradient g = rows.at(x);
            if (g.strength < threshold || g.diagonal()) return;
            canvas.stroke(x, y, angles.direction(g.gx, g.gy), (g.strength / 4) * length / 50,
                          (g.strength / 2) * length / 50 - shift);
        },
        [&](int y) {
            if (!host.previewMode()) host.showProgress(y * 100 / h, 99, 1, 2);
        });
    if (done) ApplySoftenAndTexture(dst, dst, finish);
}

}  // namespace mq
