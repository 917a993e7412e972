#include "imaging/region/colour_ink.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/row_bands.h"
#include "imaging/region/colour_lift.h"
#include "imaging/sketch/flatten_colours_with_ink.h"
#include "imaging/sketch/sketch_steps.h"

namespace mq {
namespace {

// The kernel's answer, summed over the three channels, along a band of
// rows: all cells weigh -1, so the sum is 31 * centre - 4 * (two rows below)
// less the 5 x 5 box sum. The band keeps r + g + b of the five rows around
// its current row and their column sums, so no plane of the whole picture
// is made.
class InkResponse {
public:
    // Ready for row y0 (2 <= y0 < H - 2).
    InkResponse(const Bitmap& src, int y0) : src_(src), w_(src.width()), box_(w_) {
        for (auto& row : rows_) row.resize(w_);
        for (int j = y0 - 2; j <= y0 + 2; ++j) greyInto(j);
        for (int x = 0; x < w_; ++x) {
            int sum = 0;
            for (const auto& row : rows_) sum += row[x];
            box_[x] = sum;
        }
        centre_ = y0;
    }

    // The answers of row y (the rows come one after the other) at columns
    // 2 .. W - 3, into out[x].
    void row(int y, std::vector<int>& out) {
        if (y != centre_) {
            // The box moves down a row: row y + 2 enters and row y - 3 leaves.
            const std::uint16_t* leaving = slot(y - 3);
            for (int x = 0; x < w_; ++x) box_[x] -= leaving[x];
            greyInto(y + 2);
            const std::uint16_t* entering = slot(y + 2);
            for (int x = 0; x < w_; ++x) box_[x] += entering[x];
        }
        centre_ = y;
        const std::uint16_t* centre = slot(y);
        const std::uint16_t* below = slot(y + 2);
        int window = box_[0] + box_[1] + box_[2] + box_[3] + box_[4];
        for (int x = 2; x < w_ - 2; ++x) {
            if (x > 2) window += box_[x + 2] - box_[x - 3];
            out[x] = 31 * centre[x] - 4 * below[x] - window;
        }
    }

private:
    std::uint16_t* slot(int y) { return rows_[static_cast<std::size_t>(y % 5)].data(); }
    void greyInto(int y) {
        const std::uint8_t* p = src_.row(y);
        std::uint16_t* out = slot(y);
        for (int x = 0; x < w_; ++x, p += 3) out[x] = static_cast<std::uint16_t>(p[0] + p[1] + p[2]);
    }

    const Bitmap& src_;
    int w_;
    std::array<std::vector<std::uint16_t>, 5> rows_;  // r + g + b of row j in slot j mod 5
    std::vector<int> box_;                            // column sums of the five rows
    int centre_ = 0;                                  // the row the box is centred on
};

}  // namespace

// Rows shared by a team, each band with its own answers and lift; the row's
// inner pixels are all lifted, then the inked ones blackened.
void InkOutlines(const Bitmap& src, Bitmap& dst, int threshold, TileTeam& team, VectorWidth width) {
    const int w = src.width(), h = src.height();
    if (w <= 4 || h <= 4) return;
    RunRowBands(team, 2, h - 2, [&](int y0, int y1) {
        ColourLift lift(width);
        InkResponse response(src, y0);
        std::vector<int> answers(w);
        for (int y = y0; y < y1; ++y) {
            response.row(y, answers);
            std::uint8_t* inner = dst.row(y) + 6;
            lift.pixels(inner, w - 4);
            std::uint8_t* p = inner;
            for (int x = 2; x < w - 2; ++x, p += 3)
                if (answers[x] / 3 < threshold) p[0] = p[1] = p[2] = 0;
        }
    });
}

void PaintColourInk(Bitmap& src, Bitmap& dst, const EffectParameters& params, const MeanColour& mean,
                    const FinishingOptions& finish, const RunContext& run) {
    CheckPictureLimits(src.width(), src.height());
    run.random.setSeed(1969);
    TileTeam team(static_cast<std::size_t>(src.width()) * static_cast<std::size_t>(src.height()));
    EngineProgress events(run.host);
    SoftenImageInBands(src, team);
    events.admitEvents();
    Bitmap flattening = src;
    FlattenColoursWithInk(flattening, dst, params, mean, finish, run);
    if (params.P4 != 127) ChangeBrightness(dst, params.P4 - 127);  // 127 leaves every byte
    if (!events.admitEvents()) return;  // stopped: no outlines and no texture
    InkOutlines(src, dst, params.P2 - 64, team);
    events.admitEvents();
    ApplyTextureOption(dst, finish, kStandardTextureStrengths, TexturePeriod::TileLessOne);
}

}  // namespace mq
