// The simulated brush strokes of painting 2: a coarse underpainting on a
// half-size canvas, then 501 levels of curved strokes of three brushes with
// soft alpha edges along the contours of the source, from level 15 on kept
// only where they bring the painting closer to the source.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/ops/tile_team.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// The large (underpainting and levels 0..49), medium (50..399) and small
// (400..500) brushes; the engine paints with copies whose colour it rewrites.
struct SimulatedBrushes {
    const BrushBitmap& large;
    const BrushBitmap& medium;
    const BrushBitmap& small;
};

struct SimulatedStrokeSettings {
    EffectParameters params;  // length, number, abstraction, colour, stroke intensity
    SimulatedBrushes brushes;
    // The result picture a full run shows the painting in as it grows
    // (nullptr: none, as in the preview).
    Bitmap* shownIn = nullptr;
    VectorWidth vectors = WidestVectors();  // the stamps' vectors; every width paints the same
    // The threads that share the strokes' work (nullptr: a team of the idle
    // cores, none for a picture too small to share); every team paints the
    // same.
    TileTeam* team = nullptr;
};

// Seeds the generator with 1969, fills Dst (Src's size) white and paints it;
// Src is only read. A stop seen before an underpainting cell or after a
// painted stroke ends the engine without sharpening or saturation (Dst stays
// white during the underpainting). Throws std::invalid_argument unless Src
// and Dst have one size.
void PaintSimulatedBrushStrokes(const Bitmap& src, Bitmap& dst, const SimulatedStrokeSettings& settings,
                                const RunContext& run);

}  // namespace mq
