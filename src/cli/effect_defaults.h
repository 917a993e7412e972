// The built-in default parameters P1..P5 of the thirty effects, which
// mq-render and the benchmarks use where no --params are given.
#pragma once

#include "imaging/effect_parameters.h"

namespace mq::cli {

inline constexpr int kEffectCount = 30;

// The numbers of the effects whose engines mq-render runs.
namespace effect {
inline constexpr int kPencilSketch1 = 0, kPencilSketch2 = 1, kPencilSketch3 = 2, kPenAndInk1 = 3,
                     kRandomStrokes = 15, kPencilStrokes = 16, kCartoon2 = 18, kExpressivePainting = 20, kPenAndInk2 = 21, kStrokeCachePencil = 23, kHatchedPencil = 24,
                     kLinearHalftoning = 26;
inline constexpr int kPixelation = 10, kColouredDots = 11, kEmergence = 22, kEmergence2 = 25, kColourBlobs = 27,
                     kAbstract = 29;
}  // namespace effect

// The defaults of effect 0 .. 29; std::out_of_range for another number.
const EffectParameters& DefaultParameters(int effect);

}  // namespace mq::cli
