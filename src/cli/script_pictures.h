// What the script's picture steps do to a picture, shared by the script
// window and mq-render: the resize and the script's automatic contrast.
#pragma once

#include <optional>

#include "imaging/picture.h"

namespace mq {

// The picture smoothly resampled to width x height; nothing for a side
// below 2, PictureLimitError beyond the working-picture limits.
std::optional<Bitmap> ScriptResized(const Bitmap& picture, int width, int height);

// The script's automatic contrast of the source: a tempered histogram
// equalisation (exponent 0.23), then the adaptive sharpening at 25.
void ScriptAutoContrast(Bitmap& source);

}  // namespace mq
