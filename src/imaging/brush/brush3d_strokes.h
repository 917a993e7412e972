// The 3-D brush strokes of painting 10: a white canvas repainted from coarse
// to fine with short straight rows of disc-shaped stamps of an alpha brush,
// laid along the edges a Scharr gradient finds, their paint running from a
// lightened source colour where the brush is thin to the colour itself
// where it is dense.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/ops/tile_team.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// What the strokes read besides their pictures.
struct Brush3DSettings {
    EffectParameters params;      // minimum size, iterations, abstraction, strength, saturation
    const BrushBitmap& brush;     // the current 3-D brush, read once into a private copy
    bool doubleSize = false;      // "X 2": three times (full run) or twice (preview) the size
    VectorWidth vectors = WidestVectors();  // the stamps' vectors; every width paints the same
    // The threads that share the strokes' work (nullptr: a team of the idle
    // cores, none for a picture too small to share); every team paints the
    // same.
    TileTeam* team = nullptr;
};

// The full run: seeds the generator with 69006, makes Dst a white picture of
// Src's size, changes Src's saturation by (P5 - 128) x 100 div 128 and
// paints levels 1800 + min(50, P2 div 2) down to 4 x P1; strokes start
// inside the picture. The stop flag is tested once per cycle on even levels
// (the strokes so far stay, without the final sharpening). Pictures under
// 3 x 3 pixels have no stroke centre: they get the white canvas.
void PaintBrush3DStrokes(Bitmap& src, Bitmap& dst, const Brush3DSettings& settings, const RunContext& run);

// The same strokes for the live preview and the retouch brush: "X 2" doubles
// the size, and a stroke's start is not clamped into the picture.
void PaintBrush3DStrokesForPreview(Bitmap& src, Bitmap& dst, const Brush3DSettings& settings,
                                   const RunContext& run);

}  // namespace mq
