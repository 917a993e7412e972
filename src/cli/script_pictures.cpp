/*
 * Carries out the script's resize and automatic contrast on a bitmap.
 */
#include "cli/script_pictures.h"

#include "imaging/ops/crop_resample.h"
#include "imaging/ops/equalise.h"

namespace mq {

std::optional<Bitmap> ScriptResized(const Bitmap& picture, int width, int height) {
    // A side below 2 returns nothing before any limit check or allocation.
    if (width < 2 || height < 2) return std::nullopt;
    CheckPictureLimits(width, height);
    Bitmap resized(width, height);
    SmoothResize(picture, resized);
    return resized;
}

void ScriptAutoContrast(Bitmap& source) {
    if (source.empty()) return;  // no tones to spread
    EqualizeHistogram(source, 0.23f);
    SharpenImage(source, source, 25);
}

}  // namespace mq
