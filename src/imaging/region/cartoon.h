// The engine of "Cartoon 1": flat colour regions, then the colours
// flattened to a few levels and smoothed in small blocks, then dark outlines
// where the source has strong edges.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// Draws the cartoon of `src` into `dst`, which takes the source's size.
// P1 coverage and P2 colour tolerance of the regions, P3 brightness (50
// keeps it), P4 outline sensitivity (0 draws none), P5 saturation (127
// keeps it).
//
// Progress is passes 1 to 3 of 3, shown only while the settings panel is
// hidden. The stop flag ends the engine only while the regions grow; it then
// returns with the regions painted so far and white elsewhere. The
// flattening pumps once per block row in every mode; the outlines once per
// column while the panel is hidden. When busy with the panel hidden and the
// retouch brush off, `dst` is the result picture and the result pane is
// refreshed as it fills and at the end. A completed run sets the cursor back
// to the default; Busy is the caller's.
void PaintCartoon(const Bitmap& src, Bitmap& dst, const EffectParameters& p, const RunContext& run);

}  // namespace mq
