// A deterministic picture that behaves like a photograph for the engines:
// smooth gradients, hard edges, soft shapes, fine grain and a few textures.
// The benchmarks time the engines on it and the sample popup shows each
// effect drawn from it.
#pragma once

#include "imaging/picture.h"

namespace mq::resources {

Bitmap MakeSyntheticPhoto(int width, int height);

}  // namespace mq::resources
