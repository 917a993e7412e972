// The engine of "Painting 5 (watercolor)" and "Painting 6 (oil painting)":
// regions of mean colour on a paper texture, then the tone adjusted, the
// source's edges darkened and the saturation changed.
#pragma once

#include <string_view>

#include "imaging/effect_parameters.h"
#include "imaging/picture.h"
#include "imaging/region/grow_regions.h"
#include "imaging/run_context.h"

namespace mq {

// Paints `src` into `dst`, which takes the source's size, on `paper`, the
// paper named `textureName` pressed with strength 2 P5: the watercolour
// paper for exactly "Watercolor" (letter case included), the impasto paper
// for any other text; only the watercolour painting gets the brightness
// noise. P1 coverage and P2 colour tolerance of the regions, P3 saturation
// (50 keeps it), P4 tone (127 keeps the impasto tone), P5 texture strength
// (0 removes the paper).
//
// Progress is pass 1 of 1, always; the stop flag ends the engine only while
// the regions grow (it then returns with the regions painted so far and
// white elsewhere), and later only cuts the saturation change short. When
// busy and the retouch brush is off, `dst` is the result picture and the
// result pane is refreshed as it fills and at the end. A completed run sets
// the cursor back to the default; Busy is the caller's.
void PaintTexturedRegions(const Bitmap& src, Bitmap& dst, std::string_view textureName, const EffectParameters& p,
                          const RegionPaper& paper, const RunContext& run);

}  // namespace mq
