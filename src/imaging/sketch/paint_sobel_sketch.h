// "Pencil sketch 2 (b&w)": grey edge strokes and tone strokes on white.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// Replaces Dst by a white sheet of Src's size and draws on it, for every
// inner pixel of Src: an edge stroke when its edge strength M reaches P1 and
// the edge is not at 45 degrees (points k = 0 .. ((M div 4) x P3) div 50,
// darkness (M x P3) div 100 - k - (150 - P2) div 4), otherwise a tone stroke
// (tone_strokes.h, with P4), which takes one draw from the program's random
// generator as it finds it. P5 is not read. Src and Dst must be different
// pictures; Src is unchanged.
//
// After every row it reports progress as pass 1 of 1 (the program shows it
// only during a run); every 20 rows, while the settings panel is hidden, it
// lets the program handle its events, repaints the result and returns at
// once when a stop was requested (no finish). Then it finishes Dst in place:
// softened when asked, the texture at 64 / 128 / 256 repeating every tile
// size less one. When Dst is the result picture its caller re-centres the
// panes.
//
// Throws PictureLimitError for a picture beyond 32768 x 15001 before drawing.
void PaintSobelSketch(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                      const FinishingOptions& finish, const RunContext& run);

}  // namespace mq
