// The sample pictures of the effect list's popup: each effect drawn by its
// own full run, at its default parameters and without a finish, from one
// synthesised photograph, so the samples are the same on every machine.
#pragma once

#include "imaging/engine_caches.h"
#include "imaging/picture.h"

namespace mq {

inline constexpr int kSampleSide = 195;

// The photograph the samples are drawn from, 195 x 195.
Bitmap SamplePhotograph();

// Effect `effect` (0..29) drawn from `photo` with a generator seeded afresh,
// at the photograph's size. The caches are the program's, which hold the
// same tables and strokes whoever filled them.
Bitmap DrawEffectSample(int effect, const Bitmap& photo, EngineCaches& caches);

}  // namespace mq
