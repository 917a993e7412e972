// The tonal fill of the hatched pencil sketch: every pixel takes a tone from
// the source's brightness, rendered by blending two of ten pencil-hatching
// tiles, and mixes it into the drawing where the drawing is still light, so
// that the strokes already drawn stay visible.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// Lays the fill over dst, which is given src's size first when it differs.
// P3 (0..100) weighs the fill (0 leaves dst as it was); P4 lightens the tone.
// The tone O = (R + G + B) div 3 + P4 div 2 - 120, lowered by a third of the
// blue excess of bluish pixels and kept within 0..255, picks level O div 24
// (tiles 0..9 from darkest to lightest, level 10 plain white) and the next
// level, mixed by the remainder; the tiles repeat from the top-left corner.
// Seeds the program-wide random generator with 1969 and draws nothing from
// it, so the next drawing anywhere starts from there. No progress; outside
// the preview the events are let in every 16 rows, and a stop asked there
// leaves the rows from there down unshaded.
void ShadeWithPencilTextures(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                             const RunContext& run);

}  // namespace mq
