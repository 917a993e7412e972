// What the two effects drawn on a turned picture share: the guard around
// their drawing block.
#pragma once

#include <functional>

#include "imaging/effect_run.h"

namespace mq {

// The message of a run that ran out of memory.
inline constexpr const char* kNotEnoughMemoryMessage =
    "Sorry, not enough memory to proceed. Try decreasing the size of the source image.";

// Runs the drawing block. When it throws, the work pictures it holds are
// freed with it, the progress display is ended (step 101 of 100, pass 3 of
// 3), events are handled once and the run fails: with the memory message
// when memory ran out, with the photograph's size when a work picture would
// pass the limits, with the error's own text otherwise. The result picture
// stays a whole picture as far as the block got. The result pane is shown
// again on every exit.
RunOutcome RunGuardedBlock(RunEnvironment& env, const Bitmap& photograph, const std::function<void()>& block);

}  // namespace mq
