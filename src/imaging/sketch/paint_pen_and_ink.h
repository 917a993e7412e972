// "Pen & Ink sketch 1": tones filled from nine pen-hatching tiles, sharp
// colour steps drawn as grey ink.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// The pen strip: nine hatching tiles of 100 x 200, three a row, from the
// densest (tile 0, top left) to the sparsest (tile 8, bottom right).
inline constexpr int kPenTileWidth = 100;
inline constexpr int kPenTileHeight = 200;

// Draws Src into Dst (made a white sheet of Src's size), seeding the
// run's random generator with 1969 (it draws nothing from it itself).
// Src is prepared in place first, blurred, brightened by 10 and saturated by
// 25 percent, so callers hand over a picture they no longer need. Then every
// pixel outside row 0 and column 0 takes, with t = clamp(grey + P4 - 127)
// div 25 (0 .. 10) and dV, dH the summed colour differences to the pixels
// above and on the left:
//   - ink, when dV > P1 or dH > P1: the grey t - (dV + dH) + 255 - P2;
//   - otherwise, for t <= 8, the pixel of tile t at (x mod 100, y mod 200),
//     so the hatching runs on across the picture;
//   - otherwise white paper.
// P3 and P5 are not read.
//
// Before every row it reports progress (pass 1 of 1), lets the program
// handle its events while the settings panel is hidden, and returns at once
// on a stop request, in preview mode too, unfinished. The finish: softened
// when asked, the texture at twice the usual strengths (128 / 256 / 512)
// repeating every tile size. Src and Dst must be different pictures.
//
// Throws PictureLimitError for a picture wider than 32768 pixels.
void PaintPenAndInk(Bitmap& src, Bitmap& dst, const EffectParameters& params, const Bitmap& penStrip,
                    const FinishingOptions& finish, const RunContext& run);

}  // namespace mq
