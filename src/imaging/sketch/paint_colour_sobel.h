// "Pencil sketch 3 (color)": the strokes of pencil sketch 2, coloured from
// the picture and saturated.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// Draws the strokes of PaintSobelSketch on a white sheet of Src's size, with
// two differences: a pixel the strokes have already made pure black is
// skipped (no stroke, no random draw), and an edge stroke's darkness is
// ((M div 2) x P3) div 50 - k - (130 - P2) div 4. While the settings panel
// is hidden it reports progress after every row and every 20 rows handles
// events, repaints the result and returns at once on a stop request, with
// grey strokes only.
//
// Then, on the inner pixels, every channel of the drawing D mixes the screen
// of the source S, 255 - ((255 - S) x (255 - D)) div 256, and their product
// (D x S) div 256, as ((255 - P5) x screen + P5 x product) div 256; the
// saturation rises by 25 percent, and Dst is finished as pencil sketch 2's.
// Src and Dst must be different pictures; Src is unchanged. When Dst is the
// result picture its caller re-centres the panes.
//
// Throws PictureLimitError for a picture beyond 32768 x 15001 before drawing.
void PaintColourSobel(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                      const FinishingOptions& finish, const RunContext& run);

}  // namespace mq
