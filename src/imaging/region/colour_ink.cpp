#include "imaging/region/colour_ink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/ops/colour_cache.h"
#include "imaging/ops/hls.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/row_bands.h"
#include "imaging/sketch/flatten_colours_with_ink.h"
#include "imaging/sketch/sketch_steps.h"

namespace mq {
namespace {

// The luminance lift of the pixels that are not inked.
std::uint32_t Lightened(std::uint32_t colour) {
    const Hls hls = ColorRGBToHLS(colour);
    const int luminance = std::clamp(hls.luminance - hls.saturation / 10 + 25, 10, 255);
    return ColorHLSToRGB(hls.hue, luminance, hls.saturation);
}

// The kernel's answer, summed over the three channels, at every pixel of a
// row: all cells weigh -1, so the sum is 31 * centre - 4 * (two rows below)
// less the 5 x 5 box sum.
class InkResponse {
public:
    explicit InkResponse(const Bitmap& src)
        : src_(src), grey_(static_cast<std::size_t>(src.width()) * src.height()) {
        for (int y = 0; y < src.height(); ++y) {
            const std::uint8_t* p = src.row(y);
            std::uint16_t* out = &grey_[static_cast<std::size_t>(y) * src.width()];
            for (int x = 0; x < src.width(); ++x, p += 3) out[x] = static_cast<std::uint16_t>(p[0] + p[1] + p[2]);
        }
    }

    // The answers of row y (2 <= y < H - 2) at columns 2 .. W - 3, into
    // out[x]; `box` (W entries) takes each column's sum of the five rows.
    void row(int y, std::vector<int>& box, std::vector<int>& out) const {
        const int w = src_.width();
        std::fill(box.begin(), box.end(), 0);
        for (int j = y - 2; j <= y + 2; ++j) {
            const std::uint16_t* g = sums(j);
            for (int x = 0; x < w; ++x) box[x] += g[x];
        }
        const std::uint16_t* centre = sums(y);
        const std::uint16_t* below = sums(y + 2);
        int window = box[0] + box[1] + box[2] + box[3] + box[4];
        for (int x = 2; x < w - 2; ++x) {
            if (x > 2) window += box[x + 2] - box[x - 3];
            out[x] = 31 * centre[x] - 4 * below[x] - window;
        }
    }

private:
    const std::uint16_t* sums(int y) const { return &grey_[static_cast<std::size_t>(y) * src_.width()]; }

    const Bitmap& src_;
    std::vector<std::uint16_t> grey_;  // r + g + b of every pixel
};

// Rows shared by a team, each band with its own colour cache: the cache
// only remembers what the mapping gives.
void InkPass(const Bitmap& src, Bitmap& dst, int threshold) {
    const int w = src.width(), h = src.height();
    if (w <= 4 || h <= 4) return;
    const InkResponse response(src);
    TileTeam team(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    RunRowBands(team, 2, h - 2, [&](int y0, int y1) {
        ColourCache lighten(Lightened);
        std::vector<int> box(w), answers(w);
        for (int y = y0; y < y1; ++y) {
            response.row(y, box, answers);
            std::uint8_t* p = dst.row(y) + 6;
            for (int x = 2; x < w - 2; ++x, p += 3) {
                if (answers[x] / 3 < threshold) {
                    p[0] = p[1] = p[2] = 0;
                    continue;
                }
                const std::uint32_t rgb = lighten(PackColour(p[2], p[1], p[0]));
                p[2] = static_cast<std::uint8_t>(rgb);
                p[1] = static_cast<std::uint8_t>(rgb >> 8);
                p[0] = static_cast<std::uint8_t>(rgb >> 16);
            }
        }
    });
}

}  // namespace

void PaintColourInk(Bitmap& src, Bitmap& dst, const EffectParameters& params, const MeanColour& mean,
                    const FinishingOptions& finish, const RunContext& run) {
    CheckPictureLimits(src.width(), src.height());
    run.random.setSeed(1969);
    SoftenImage(src);
    Bitmap flattening = src;
    dst = src;
    FlattenColoursWithInk(flattening, dst, params, mean, finish, run);
    ChangeBrightness(dst, params.P4 - 127);
    InkPass(src, dst, params.P2 - 64);
    ApplyTextureOption(dst, finish, kStandardTextureStrengths, TexturePeriod::TileLessOne);
}

}  // namespace mq
