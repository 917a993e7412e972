// "Vivify photo": the photograph with its sharp colour changes inked dark,
// its flat areas shifted in brightness and its colours livelier.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/ops/colour.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// Dst becomes a picture of Src's size. Src's local contrast is first raised
// by P5 div 2 percent (when P5 > 1), in place. Then, for every pixel but the
// last column and row, with g the summed channel differences to the right
// and lower neighbours div 4 and l the pixel's grey, g' = g * (256 - l)
// div (256 - P2) decides: below P1 the pixel is flat and takes Src's colour
// shifted by P4 - 127 (clamped), otherwise it takes Src's colour times
// max(0, 255 - g') div 255. The last column and row are always flat. The
// saturation then changes by 2 * P3 - 100 percent, and above P3 = 50 the
// colours are enhanced once more.
//
// Reports progress as step x of the width in one pass every 20 columns,
// opens and ends the display; it never tests the stop flag itself (the
// saturation step may end early on a stop). It touches no run flag: the
// driver owns Busy and the result pane. P2 is 0..255.
void VivifyImage(Bitmap& src, Bitmap& dst, const EffectParameters& params, const MeanColour& mean,
                 const RunContext& run);

}  // namespace mq
