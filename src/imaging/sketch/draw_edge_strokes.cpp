#include "imaging/sketch/draw_edge_strokes.h"

#include "imaging/sketch/gradient_angle_table.h"
#include "imaging/sketch/sketch_steps.h"
#include "imaging/sketch/sobel_rows.h"
#include "imaging/sketch/stroke_canvas.h"

namespace mq {

void DrawEdgeStrokes(const Bitmap& src, Bitmap& dst, int threshold, int intensity, int length,
                     const FinishingOptions& finish, RenderHost& host) {
    CheckPictureLimits(src.width(), src.height());
    MakeWhiteSheet(src, dst);
    const int w = src.width(), h = src.height();
    const GradientAngleTable& angles = GradientAngles();
    const int shift = (150 - intensity) / 4;
    SobelRows rows(src);
    StrokeCanvas canvas(dst);
    for (int y = 1; y < h - 1; ++y) {
        rows.moveTo(y);
        for (int x = 1; x < w - 1; ++x) {
            const SobelGradient g = rows.at(x);
            if (g.strength < threshold || g.diagonal()) continue;
            canvas.stroke(x, y, angles.direction(g.gx, g.gy), (g.strength / 4) * length / 50,
                          (g.strength / 2) * length / 50 - shift);
        }
        if (!host.previewMode()) host.showProgress(y * 100 / h, 99, 1, 2);
        if (StopRequestedAtTwentiethRow(host, y)) return;
    }
    ApplySoftenAndTexture(dst, dst, finish);
}

}  // namespace mq
