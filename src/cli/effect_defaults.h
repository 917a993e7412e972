// The effects whose built-in defaults (runs::DefaultParameters) mq-render's
// engine routines and the benchmarks start from where no --params are given.
#pragma once

#include "imaging/runs/effect_catalogue.h"

namespace mq::cli {

// The numbers of the effects whose engines mq-render runs.
namespace effect {
inline constexpr int kPencilSketch1 = 0, kPencilSketch2 = 1, kPencilSketch3 = 2, kPenAndInk1 = 3,
                     kRandomStrokes = 15, kPencilStrokes = 16, kCartoon2 = 18, kExpressivePainting = 20, kPenAndInk2 = 21, kStrokeCachePencil = 23, kHatchedPencil = 24,
                     kLinearHalftoning = 26;
inline constexpr int kWatercolour = 4, kSimulatedBrushes = 5, kMedianBilateral = 6, kBrush3D = 28;
inline constexpr int kPixelation = 10, kColouredDots = 11, kEmergence = 22, kEmergence2 = 25, kColourBlobs = 27,
                     kAbstract = 29;
}  // namespace effect

}  // namespace mq::cli
