// The built-in default parameters P1..P5 of the thirty effects, which
// mq-render and the benchmarks use where no --params are given.
#pragma once

#include "imaging/effect_parameters.h"

namespace mq::cli {

inline constexpr int kEffectCount = 30;

// The defaults of effect 0 .. 29; std::out_of_range for another number.
const EffectParameters& DefaultParameters(int effect);

}  // namespace mq::cli
