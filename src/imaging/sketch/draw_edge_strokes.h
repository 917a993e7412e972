// The line drawing of a picture's edges: the outline layer of several
// painters.
#pragma once

#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// Replaces Dst by a white sheet of Src's size and draws, for every inner
// pixel of Src on a clear edge (strength M >= threshold, not at 45 degrees),
// a grey stroke centred on it along the edge: points k = 0 .. ((M div 4) x
// length) div 50 with darkness ((M div 2) x length) div 50 - k - (150 -
// intensity) div 4, ending at the first point not darker than paper. Src and
// Dst must be different pictures; Src is unchanged.
//
// While the settings panel is hidden it reports progress as pass 1 of 2
// after every row and, every 20 rows, lets the program handle its events,
// repaints the result and returns at once when a stop was requested (no
// finish). In preview mode it runs to the end without pumping. Then it
// finishes Dst in place: softened when asked, and the texture at 64 / 128 /
// 256 repeating every tile size less one. When Dst is the result picture its
// caller re-centres the panes, whose picture has taken Src's size.
//
// Throws PictureLimitError for a picture beyond 32768 x 15001 before drawing.
void DrawEdgeStrokes(const Bitmap& src, Bitmap& dst, int threshold, int intensity, int length,
                     const FinishingOptions& finish, const RunContext& run);

}  // namespace mq
