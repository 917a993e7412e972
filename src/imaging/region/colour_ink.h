// "Cartoon 2": flat colours with black ink lines, lightened, on paper.
#pragma once

#include <array>

#include "imaging/effect_parameters.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/ops/tile_team.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// The 5 x 5 ink kernel, indexed [column offset + 2][row offset + 2]: -1
// everywhere but the centre (30) and the pixel two rows below it (-5), so a
// flat area answers with twice its mean.
using InkKernelTable = std::array<std::array<int, 5>, 5>;
inline constexpr InkKernelTable InkKernel = [] {
    InkKernelTable k{};
    for (auto& column : k) column.fill(-1);
    k[2][2] = 30;
    k[2][4] = -5;
    return k;
}();

// The ink step alone: every pixel of Dst two or more inside the edges turns
// black where the kernel's answer over Src, (r + g + b) div 3, falls below
// `threshold`, and gains the luminance lift otherwise (ColourLift). Rows
// are shared by the team; every team and every vector width gives the same
// pixels.
void InkOutlines(const Bitmap& src, Bitmap& dst, int threshold, TileTeam& team,
                 VectorWidth width = WidestVectors());

// Seeds the generator with 1969 and softens Src in place; Dst receives Src's
// colours flattened and inked (FlattenColoursWithInk, on a copy), shifted in
// brightness by P4 - 127 percent. Every pixel two or more inside the edges
// whose kernel answer over Src, (r + g + b) div 3, falls below P2 - 64
// turns black; every other such pixel gains 25 - S div 10 steps of
// luminance (kept within 10..255) in the 0..240 model. With the "Texture"
// option on, the paper is pressed in once more (the flattening pressed it in
// already); "Soften edges" is not read. P5 is not used. Progress, pumping
// and the stop test happen in the flattening only; a stop there still
// leaves the rest of the steps to run on the picture as far as it got.
void PaintColourInk(Bitmap& src, Bitmap& dst, const EffectParameters& params, const MeanColour& mean,
                    const FinishingOptions& finish, const RunContext& run);

}  // namespace mq
