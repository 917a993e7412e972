// "Pencil sketch 1": outlines darkened by the colour steps, mid-tones drawn
// through a picture of pencil hatching.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// The grain picture must be at least this wide and high: the engine reads
// column 2 L for a tone L of 0 .. 255, and rows 1 .. height - 2.
inline constexpr int kMinGrainWidth = 511;
inline constexpr int kMinGrainHeight = 4;

// Draws Src into Dst at Src's size, seeding the program's random generator
// with 1969 first so the same picture and parameters always give the same
// drawing. Each inner pixel (x, y) of Src is drawn at (x - 1, y - 1), so the
// last two rows and columns stay white:
//   - an edge pixel, where either edge measure E1 (left and upper left) or
//     E2 (above and lower left) reaches P1, is its left neighbour shifted by
//     255 - 2 P2 - E1 - E2;
//   - a tone pixel is its left neighbour in steps of 10, shifted by the tone
//     L against the grain's grey at column 2 L of the current grain row, the
//     lightness P4 (neutral at 127) and the contrast P5 around the tone 64;
//     it is lightened by L div 2 more while the patch flag is set and the
//     soften option is off;
//   - P3 is the percentage of colour kept; the rest is grey.
// The grain row follows the picture's rows and jumps to a random row at
// every edge pixel and at 8 percent of the pixels.
//
// While a run is busy it reports progress as pass 2 of 3 and lets the
// program handle its events before every row; a stop requested by then
// (in preview mode too) returns at once, unfinished. The finish: with the
// soften option, near-white specks and pixels of grey 1 are smoothed in
// place; the texture option presses the tile in at 64 / 128 / 256 repeating
// every tile size. Src and Dst must be different pictures.
//
// Throws PictureLimitError for a picture wider than 32768 pixels and
// std::invalid_argument for a grain picture below 511 x 4.
void PaintPencilSketch(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                       const Bitmap& grain, const FinishingOptions& finish, const RunContext& run);

}  // namespace mq
