/*
 * Turns limit failures and empty sizes into PictureError refusals that start with the file's name,
 * so every reader words them alike.
 */
#include "imaging/codecs/decode_checks.h"

#include "imaging/codecs/picture_file.h"

namespace mq {

void ThrowPictureError(const std::string& name, const std::string& reason, PictureRefusal refusal) {
    throw PictureError(name + ": " + reason, refusal);
}

void CheckDeclaredSize(long long width, long long height, const std::string& name,
                       const PictureLimits& limits) {
    try {
        CheckPictureLimits(width, height, limits.maxWidth, limits.maxHeight);
    } catch (const PictureLimitError& e) {
        // The limit error's own text becomes the reason, and the refusal kind is left at Other.
        ThrowPictureError(name, e.what());
    }
    // A size inside the limits can still be empty; such a size is refused only after the limit
    // check.
    if (width == 0 || height == 0)
        ThrowPictureError(name, "picture has no pixels: " + std::to_string(width) + " x " +
                                    std::to_string(height));
}

}  // namespace mq
