// The benchmarks' photograph: the program's synthesised photograph at 6
// megapixels unless a size is given.
#pragma once

#include "imaging/resources/synthetic_photo.h"

namespace mq::bench {

inline constexpr int kPhotoWidth = 3000;  // 6 megapixels
inline constexpr int kPhotoHeight = 2000;

inline Bitmap MakeSyntheticPhoto(int width = kPhotoWidth, int height = kPhotoHeight) {
    return resources::MakeSyntheticPhoto(width, height);
}

}  // namespace mq::bench
