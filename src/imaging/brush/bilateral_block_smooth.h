// The colour flattening of painting 3: 2 x 2 blocks whose colours lie within
// a brightness-dependent tolerance merge into their rounded mean, pass after
// pass on a grid that moves one pixel diagonally each time.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// Seeds the run's generator with 1969 (it draws nothing itself). Src is
// softened, its saturation raised by 15 % and its local contrast by 25 %
// (Src is changed: callers hand in a work picture), then Dst, made Src's
// size, becomes a copy of it and gets P3 + 1 merging passes. Block (c, r)
// with c = 2 i + o, r = 2 j + o (o = pass mod 2) merges each of its other
// three pixels whose largest difference to the top-left one (red counted
// twice) is below P1 + (R0 + G0 + B0) div 30 - 25. Then rows and columns
// from 1 on get P4 - 127 added, Dst is softened when asked, sharpened three
// times and textured when asked.
//
// Outside preview mode each pass reports progress as step p of P3 in pass
// `pass` of `passes`, pumps and ends the engine on a stop (Dst as far as it
// got, unfinished); a stop during the preparation leaves Dst white. The
// hourglass shows while Src is prepared.
void BilateralBlockSmooth(Bitmap& src, Bitmap& dst, int pass, int passes, const EffectParameters& params,
                          const FinishingOptions& finish, const MeanColour& mean, const RunContext& run);

// One merging pass over Dst in place; `odd` moves the grid by one pixel.
void MergeBlocks(Bitmap& dst, int tolerance, bool odd);

}  // namespace mq
