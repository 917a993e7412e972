#include "imaging/region/vivify_image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "imaging/ops/channel_math.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/exact_divider.h"
#include "imaging/ops/neighbourhood.h"

namespace mq {
namespace {

// Columns computed together, row by row, before their progress beats: the
// result is the same as column by column, read along the rows.
constexpr int kBandColumns = 160;

struct EdgeRule {
    int threshold;         // P1
    ExactDivider gain;     // by 256 - P2
    ByteTable flat;        // c + P4 - 127, clamped
};

// The main pass over columns [x0, x1) of every row but the last.
void InkBand(const Bitmap& src, Bitmap& dst, int x0, int x1, const EdgeRule& rule) {
    for (int y = 0; y + 1 < src.height(); ++y) {
        const std::uint8_t* s = src.row(y) + 3 * x0;
        const std::uint8_t* below = src.row(y + 1) + 3 * x0;
        std::uint8_t* out = dst.row(y) + 3 * x0;
        for (int x = x0; x < x1; ++x, s += 3, below += 3, out += 3) {
            int g = 0;
            for (int c = 0; c < 3; ++c) g += std::abs(s[c] - s[c + 3]) + std::abs(s[c] - below[c]);
            g /= 4;
            const int l = (s[0] + s[1] + s[2]) / 3;
            const int weighted = static_cast<int>(rule.gain(static_cast<std::uint32_t>(g * (256 - l))));
            if (weighted < rule.threshold) {
                for (int c = 0; c < 3; ++c) out[c] = rule.flat[s[c]];
            } else {
                const int keep = std::max(0, 255 - weighted);
                for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(keep * s[c] / 255);
            }
        }
    }
}

// The last column and the last row take the flat rule.
void FlatBorder(const Bitmap& src, Bitmap& dst, const ByteTable& flat) {
    const int w = src.width(), h = src.height();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* s = src.pixel(w - 1, y);
        std::uint8_t* out = dst.pixel(w - 1, y);
        for (int c = 0; c < 3; ++c) out[c] = flat[s[c]];
    }
    const std::uint8_t* s = src.row(h - 1);
    std::uint8_t* out = dst.row(h - 1);
    for (int i = 0; i < 3 * w; ++i) out[i] = flat[s[i]];
}

}  // namespace

void VivifyImage(Bitmap& src, Bitmap& dst, const EffectParameters& params, const MeanColour& mean,
                 const RunContext& run) {
    CheckPictureLimits(src.width(), src.height());
    RenderHost& host = run.host;
    dst = Bitmap(src.width(), src.height());
    const int w = dst.width(), h = dst.height();
    // The events are let in once a band of columns, after its reports, and
    // a stop asked then ends the run there.
    EngineProgress progress(host, 1, 1, w,
                            {Beat::Report().every(20), Beat::LetIn().every(kBandColumns).outsidePreview(),
                             Beat::Stop().every(kBandColumns).outsidePreview()});
    progress.begin();
    if (params.P5 > 1) EnhanceLocalContrast(src, params.P5 / 2, mean, host);
    if (!progress.admitEvents()) return;
    EdgeRule rule{params.P1, ExactDivider(static_cast<std::uint32_t>(256 - params.P2)), {}};
    for (int v = 0; v < 256; ++v) rule.flat[v] = Clamp255(v + params.P4 - 127);
    if (w > 0 && h > 0) {
        for (int x0 = 0; x0 < w - 1; x0 += kBandColumns) {
            const int x1 = std::min(x0 + kBandColumns, w - 1);
            InkBand(src, dst, x0, x1, rule);
            for (int x = x0; x < x1; ++x)
                if (!progress.step(x)) return;
        }
        FlatBorder(src, dst, rule.flat);
    }
    ChangeSaturation(dst, 2 * params.P3 - 100, host);
    if (params.P3 > 50 && !progress.stopped()) EnhanceColours(dst, dst, &host);
    progress.complete();
}

}  // namespace mq
