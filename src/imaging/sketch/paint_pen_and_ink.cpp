/*
 * Prepares Src in place (blur, brightness, saturation), cuts the pen strip into nine hatching
 * tiles, then draws every row from 1 and column from 1 into the white sheet. Each pixel becomes
 * grey ink where its colour step to the pixel above or on the left exceeds P1, or a hatching tile
 * pixel chosen by its lightness step, or stays white. The finish follows only when no stop ended
 * the rows.
 */
#include "imaging/sketch/paint_pen_and_ink.h"

#include <array>
#include <cstdint>

#include "imaging/ops/channel_math.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/tiles.h"
#include "imaging/sketch/colour_step.h"
#include "imaging/sketch/sketch_steps.h"

namespace mq {
namespace {

constexpr int kTileCount = 9;
constexpr int kTilesPerRow = 3;

using PenTiles = std::array<Bitmap, kTileCount>;

// Tile k is cut at column k mod 3 and row k div 3 of the strip, so tile 4 is the middle one.
PenTiles CutPenTiles(const Bitmap& strip) {
    PenTiles tiles;
    for (int k = 0; k < kTileCount; ++k) {
        tiles[k].setSize(kPenTileWidth, kPenTileHeight);
        GetImageListTile(strip, tiles[k], kPenTileWidth, kPenTileHeight, k % kTilesPerRow, k / kTilesPerRow);
    }
    return tiles;
}

// Draws row y (from column 1) of the prepared Src into Dst.
void DrawRow(const Bitmap& src, Bitmap& dst, int y, const EffectParameters& p, const PenTiles& tiles) {
    const std::uint8_t* above = src.row(y - 1);
    const std::uint8_t* here = src.row(y);
    std::uint8_t* out = dst.row(y);
    // The row of each tile that this picture row shows.
    std::array<const std::uint8_t*, kTileCount> hatching;
    // Picture row y shows tile row y mod 200, so the hatching repeats down the picture.
    for (int k = 0; k < kTileCount; ++k) hatching[k] = tiles[k].row(y % kPenTileHeight);
    const int lightness = p.P4 - 127;
    const int ink = 255 - p.P2;
    // tileX keeps x mod 100 without dividing: it starts at 1 for column 1 and wraps to 0 after 99.
    for (int x = 1, tileX = 1; x < src.width(); ++x, tileX = tileX + 1 == kPenTileWidth ? 0 : tileX + 1) {
        const std::uint8_t* c = here + 3 * x;
        // With P4 = 127, grey 200 gives step 8 (the sparsest tile) and grey 230 gives 9; steps run
        // 0 to 10.
        const int step = Clamp255((c[0] + c[1] + c[2]) / 3 + lightness) / 25;
        const int dV = ColourDifference(above + 3 * x, c);
        const int dH = ColourDifference(c - 3, c);
        std::uint8_t* o = out + 3 * x;
        if (dV > p.P1 || dH > p.P1) {
            o[0] = o[1] = o[2] = Clamp255(step - (dV + dH) + ink);
        } else if (step <= 8) {
            const std::uint8_t* t = hatching[step] + 3 * tileX;
            o[0] = t[0];
            o[1] = t[1];
            o[2] = t[2];
        }
    }
}

}  // namespace

void PaintPenAndInk(Bitmap& src, Bitmap& dst, const EffectParameters& params, const Bitmap& penStrip,
                    const FinishingOptions& finish, const RunContext& run) {
    run.random.setSeed(1969);
    CheckColumns(src);
    MakeWhiteSheet(src, dst);
    const PenTiles tiles = CutPenTiles(penStrip);
    EngineProgress events(run.host);
    Blur3x3(src);
    events.admitEvents();
    ChangeBrightness(src, 10);
    ChangeSaturation(src, 25, run.host);
    const int h = src.height();
    EngineProgress progress(run.host, 1, 1, h - 2,
                            {Beat::Report(), Beat::Pump().outsidePreview(), Beat::Stop()});
    for (int y = 1; y < h; ++y) {
        // A false step leaves Dst unfinished and skips the finish.
        if (!progress.step(y - 1)) return;
        DrawRow(src, dst, y, params, tiles);
    }
    if (finish.soften) SoftenImage(dst);
    ApplyTextureOption(dst, finish, kDoubledTextureStrengths, TexturePeriod::FullTile);
}

}  // namespace mq
