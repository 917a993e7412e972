#include "imaging/sketch/flatten_colours_with_ink.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/ops/channel_math.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/sketch/colour_step.h"
#include "imaging/sketch/sketch_steps.h"

namespace mq {
namespace {

// One flattening pass from `from` into `to`, which holds the reference
// wherever the pass writes nothing.
void FlattenPass(const Bitmap& from, Bitmap& to, const Bitmap& reference, int tolerance) {
    const int w = from.width(), h = from.height();
    if (w < 5 || h < 4) return;
    std::vector<int> columns(3 * static_cast<std::size_t>(w));  // each byte summed over three rows
    for (int y = 2; y < h - 1; ++y) {
        const std::uint8_t* up = from.row(y - 1);
        const std::uint8_t* mid = from.row(y);
        const std::uint8_t* down = from.row(y + 1);
        for (int i = 0; i < 3 * w; ++i) columns[i] = up[i] + mid[i] + down[i];
        const std::uint8_t* ref = reference.row(y);
        std::uint8_t* out = to.row(y);
        for (int i = 6; i < 3 * (w - 2); i += 3) {
            int mean[3], apart = 0;
            for (int c = 0; c < 3; ++c) {
                const int k = i + c;
                const int window = columns[k - 6] + columns[k - 3] + columns[k] + columns[k + 3] + columns[k + 6];
                mean[c] = (window - mid[k]) / 14;
                apart = std::max(apart, std::abs(mean[c] - mid[k]));
            }
            const bool flat = apart <= tolerance;
            for (int c = 0; c < 3; ++c)
                out[i + c] = flat ? static_cast<std::uint8_t>(mean[c]) : ref[i + c];
        }
    }
}

// Inks the strong colour steps of the softened source and shifts the rest of
// Dst's pixels by the lightness.
void InkPass(const Bitmap& src, Bitmap& dst, int threshold, int lightness) {
    ByteTable inked, shifted;
    for (int v = 0; v < 256; ++v) {
        inked[v] = static_cast<std::uint8_t>(v * 98 / 100);
        shifted[v] = Clamp255(v + lightness);
    }
    for (int y = 1; y < src.height(); ++y) {
        const std::uint8_t* above = src.row(y - 1);
        const std::uint8_t* here = src.row(y);
        std::uint8_t* out = dst.row(y);
        for (int i = 3; i < 3 * src.width(); i += 3) {
            const bool ink = ColourDifference(here + i - 3, here + i) >= threshold ||
                             ColourDifference(above + i, here + i) >= threshold;
            for (int c = i; c < i + 3; ++c) out[c] = ink ? inked[here[c]] : shifted[out[c]];
        }
    }
}

}  // namespace

void FlattenColoursWithInk(Bitmap& src, Bitmap& dst, const EffectParameters& params, const MeanColour& mean,
                           const FinishingOptions& finish, const RunContext& run) {
    run.random.setSeed(1969);
    RenderHost& host = run.host;
    SoftenImage(src);
    Bitmap reference = src;
    dst = src;
    SoftenImage(src);
    ChangeSaturation(src, 15, host);
    ChangeSaturation(src, 15, host);
    EnhanceLocalContrast(src, 100, mean, host);
    ChangeBrightness(src, 25);
    const int passes = params.P3;
    EngineProgress progress(host, 1, 1, passes,
                            {Beat::Report().outsidePreview(), Beat::Pump().outsidePreview(), Beat::Stop()});
    for (int k = 0; k <= passes; ++k) {
        if (!progress.step(k)) return;
        FlattenPass(src, dst, reference, params.P1 / 2);
        src = dst;
    }
    src = std::move(reference);
    SoftenImage(src);
    InkPass(src, dst, 255 - params.P2, params.P4 - 127);
    SoftenImage(dst);
    ApplyTextureOption(dst, finish, kStandardTextureStrengths, TexturePeriod::TileLessOne);
}

}  // namespace mq
