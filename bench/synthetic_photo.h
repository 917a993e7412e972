// A deterministic picture that behaves like a photograph for the engines:
// smooth gradients, hard edges, soft shapes, fine grain and a few textures.
#pragma once

#include "imaging/picture.h"

namespace mq::bench {

inline constexpr int kPhotoWidth = 3000;  // 6 megapixels
inline constexpr int kPhotoHeight = 2000;

Bitmap MakeSyntheticPhoto(int width = kPhotoWidth, int height = kPhotoHeight);

}  // namespace mq::bench
