// The random-walk diffusion of the watercolour painter over Dst in place.
#pragma once

#include <cstdint>
#include <functional>

#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"
#include "imaging/random.h"

namespace mq {

// The walk's state, carried from one sweep to the next.
struct WalkState {
    int x = 1, y = 1;
    int stepX = -100, stepY = -100;  // -100: no step chosen
    int bestDiff = 10000;
};

// What the sweep reads besides the picture.
struct WalkSettings {
    int tolerance;        // P1
    int saturationEvery;  // P3 div 2 + 210 - P1 div 2 steps
    // The vectors the neighbours' random margins are drawn with; every
    // width walks the same way.
    VectorWidth vectors = WidestVectors();
};

// The settings of the parameters P1 and P3.
inline WalkSettings WalkSettingsOf(int p1, int p3) { return {p1, p3 / 2 + 210 - p1 / 2}; }

// How a sweep meets the program around it: after every `every`-th step
// `handleEvents` runs, with the walk's state and the generator's seed
// handed back, and says whether a stop is now requested.
struct WalkPace {
    int every = 100;
    std::function<bool()> handleEvents;
};

// One sweep of W x H + 1 steps (the horizontal step reset first). The stop
// flag is tested after every step but changes only when events are
// handled, so a stop requested before the sweep (`stopRequested`) or seen
// when events were handled ends the sweep after the step that follows,
// with false.
bool WalkSweep(Bitmap& dst, WalkState& walk, const WalkSettings& settings, RandomGenerator& random,
               bool stopRequested, const WalkPace& pace);

}  // namespace mq
