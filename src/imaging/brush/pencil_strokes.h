// "Oil pastel sketch (color)": the random-stroke scheme with one pencil tip,
// its colours strengthened at the end.
#pragma once

#include "imaging/brush/engine_report.h"
#include "imaging/brush/stroke_scheme.h"
#include "imaging/effect_parameters.h"
#include "imaging/ops/colour.h"

namespace mq {

// The run values of P1..P5 (with P1 already at most P2) for Dst's size as
// passed in: start size P2 + 6, stop size P1 + 5, budget (W x H div 2) x P3
// div ((P2 - P1) div 100 + 1) x 2 capped at 5,000,000,000.
StrokeScheme PencilStrokeScheme(int dstWidth, int dstHeight, const EffectParameters& params);

// Paints Dst from Src (given Src's size) on a (255, 255, 240) canvas with
// `pencilTip` (250 x 250) turned at random, drawing from the run's
// generator as it stands, so two runs differ. Src has its local contrast raised in place by
// 10 percent first. P1 at or above P2 is painted as P2, and the report moves
// the P1 slider there. At the end the edges are darkened by P4, and
// saturation and local contrast raised by 10 percent. The report clears the
// busy flag, also after a stop.
BrushEngineReport PaintPencilStrokes(Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                     const Bitmap& pencilTip, const FinishingOptions& finish,
                                     const MeanColour& mean, const RunContext& run);

}  // namespace mq
