// The core of "Cartoon 2": colours flattened into areas of one colour, strong
// colour steps inked.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// Seeds the program's random generator with 1969 (it draws nothing from it)
// and softens Src, which becomes the reference; Dst takes a copy of it, so
// the outer rows and columns the passes never reach hold the softened
// picture. Src is then prepared for the decisions (softened again,
// saturated by 15 percent twice, its local contrast raised by 100 percent
// against the picture's mean colour, brightened by 25).
//
// P3 + 1 flattening passes follow. In each, every pixel two or more inside
// the left, top and right edges and one inside the bottom edge takes the
// mean (sum div 14) of the 14 other pixels of its 5 x 3 window when no
// channel differs from that mean by more than P1 div 2, and the reference's
// colour otherwise; the next pass reads what this one wrote. Before each
// pass, while the settings panel is hidden, it reports progress and lets the
// program handle its events; a stop request then returns at once, Dst as
// far as the passes got.
//
// Then Src becomes the reference softened once more, and every pixel
// outside row 0 and column 0 is inked where its summed colour difference
// to the pixel on the left or above reaches 255 - P2 (98 percent of Src's
// colour), or else shifted by P4 - 127. Dst is softened and, when the
// texture option is on, textured at 64 / 128 / 256 repeating every tile
// size less one; the soften option is not read. Src and Dst must be
// different pictures; Src ends as the twice-softened source.
void FlattenColoursWithInk(Bitmap& src, Bitmap& dst, const EffectParameters& params, const MeanColour& mean,
                           const FinishingOptions& finish, const RunContext& run);

}  // namespace mq
