// The hatched pencil sketch: a pencil drawing built in layers on a white
// sheet, each over the last: random hatching, more, longer and darker where
// the source is darker; contour strokes along the edges; the pencil-texture
// fill; a screen blend that brings in the source's colours; a second, finer
// contour pass; and a finish of saturation, adaptive sharpening,
// equalisation and the soften-and-texture options.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// Draws src into dst, which is given src's size and filled white first.
// P1 is the smallest edge strength that gets a contour stroke, P2 the
// darkness of the contours, P3 the weight of the pencil-texture fill, P4
// lightens the hatching and the tone, P5 weighs the colour blend (above 50
// it also raises the saturation and equalises the histogram). The finish
// presses the texture in with the strengths 128, 200 and 400, every 256
// pixels.
//
// The hatching draws from the program-wide random generator as it finds it;
// the fill leaves it seeded with 1969. The three stroke passes report
// progress as passes 1 to 3 of 3 and pump every 200 rows; outside preview
// mode and the retouch brush they then also show dst in the result pane
// (a full run passes the result picture as dst). The stop flag is tested
// after every row of the stroke passes; a stopped sketch returns at once, as
// far as it got, without its finish. src and dst must be different
// pictures. Throws PictureLimitError beyond the working-picture limits and
// std::invalid_argument for the texture option without a tile, once the
// finish is reached.
void DrawHatchedPencilSketch(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                             const FinishingOptions& finish, const RunContext& run);

}  // namespace mq
