// The effects whose built-in defaults (runs::DefaultParameters) mq-render's
// engine routines and the benchmarks start from where no --params are given.
#pragma once

#include "imaging/runs/effect_catalogue.h"

namespace mq::cli {

// The numbers of the effects whose engines mq-render runs.
namespace effect = runs::effect;

}  // namespace mq::cli
