#include "imaging/sketch/paint_colour_sobel.h"

#include <array>
#include <cstdint>
#include <memory>

#include "imaging/ops/channel_math.h"
#include "imaging/ops/colour.h"
#include "imaging/sketch/stroke_pass.h"
#include "imaging/sketch/tone_strokes.h"

namespace mq {
namespace {

// The strokes of pencil sketch 2 with pencil sketch 3's edge darkness,
// skipping the pixels already black. False when a stop ended the pass.
bool DrawStrokes(const Bitmap& src, Bitmap& dst, const EffectParameters& params, const RunContext& run) {
    GradientAngleTable& angles = run.caches.gradientAngles();
    const ToneStrokes tones(params.P4);
    const int shift = (130 - params.P2) / 4;
    EngineProgress progress(run.host, 1, 1, 99, StrokePassRhythm(When::OutsidePreview));
    return RunStrokePass(
        src, dst, progress,
        [&](StrokeCanvas& canvas, int x, int y, const SobelRows& rows) {
            if (canvas.black(x, y)) return;
            const SobelGradient g = rows.at(x);
            if (g.strength >= params.P1 && !g.diagonal())
                canvas.stroke(x, y, angles.direction(g.gx, g.gy), (g.strength / 4) * params.P3 / 50,
                              (g.strength / 2) * params.P3 / 50 - shift);
            else
                tones.draw(canvas, x, y, g.grey, run.random);
        });
}

// What every channel becomes for each source value S (high byte of the
// index) and drawing value D (low byte).
using MixTable = std::array<std::uint8_t, 256 * 256>;

std::unique_ptr<MixTable> BuildMixTable(int multiplied) {
    auto table = std::make_unique<MixTable>();
    for (int s = 0; s < 256; ++s)
        for (int d = 0; d < 256; ++d) {
            const int screen = 255 - (255 - s) * (255 - d) / 256;
            const int product = d * s / 256;
            (*table)[s * 256 + d] = Clamp255(((255 - multiplied) * screen + multiplied * product) / 256);
        }
    return table;
}

// Colours the inner pixels of the drawing from the source; the outermost
// ring keeps the strokes' grey.
void ColourFromSource(const Bitmap& src, Bitmap& dst, int multiplied) {
    const auto table = BuildMixTable(multiplied);
    const int rowBytes = 3 * dst.width();
    for (int y = 1; y < dst.height() - 1; ++y) {
        const std::uint8_t* s = src.row(y);
        std::uint8_t* d = dst.row(y);
        for (int i = 3; i < rowBytes - 3; ++i) d[i] = (*table)[s[i] * 256 + d[i]];
    }
}

}  // namespace

void PaintColourSobel(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                      const FinishingOptions& finish, const RunContext& run) {
    if (!DrawStrokes(src, dst, params, run)) return;
    ColourFromSource(src, dst, params.P5);
    ChangeSaturation(dst, 25, run.host);
    ApplySoftenAndTexture(dst, dst, finish);
}

}  // namespace mq
