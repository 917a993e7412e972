// The sample pictures of the effect list's popup: each effect drawn by its
// own full run, at its default parameters and without a finish, from one
// synthesised photograph, so the samples are the same on every machine.
#pragma once

#include <optional>

#include "imaging/engine_caches.h"
#include "imaging/picture.h"

namespace mq {

inline constexpr int kSampleSide = 195;

// The photograph the samples are drawn from, 195 x 195.
Bitmap SamplePhotograph();

// Effect `effect` drawn from `photo` with a generator seeded afresh, at the
// photograph's size; nothing for an effect whose engines are not built yet
// (or a number outside 0..29). The caches are the program's, which hold the
// same tables and strokes whoever filled them.
std::optional<Bitmap> DrawEffectSample(int effect, const Bitmap& photo, EngineCaches& caches);

}  // namespace mq
