// The random-walk diffusion of the watercolour painter over Dst in place.
#pragma once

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
};

// The settings of the parameters P1 and P3.
inline WalkSettings WalkSettingsOf(int p1, int p3) { return {p1, p3 / 2 + 210 - p1 / 2}; }

// One sweep of W x H + 1 steps (the horizontal step reset first). After
// every step `afterStep(j)` is asked whether to go on; it pumps and tests
// the stop flag. False when it ended the sweep.
template <class AfterStep>
bool WalkSweep(Bitmap& dst, WalkState& walk, const WalkSettings& settings, RandomGenerator& random,
               AfterStep&& afterStep);

}  // namespace mq

#include "imaging/brush/watercolour_walk_impl.h"
