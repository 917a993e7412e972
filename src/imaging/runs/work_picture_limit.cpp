/*
 * Words a work picture's refusal in terms of the photograph's size and the limit that was passed.
 */
#include "imaging/runs/work_picture_limit.h"

#include <climits>

namespace mq {

namespace {

// A limit that holds on one side only reads as that side's.
std::string LimitText(int maxWidth, int maxHeight) {
    // INT_MAX marks a side with no limit. For example, 32768 by INT_MAX reads "32768 pixels in
    // width".
    if (maxHeight == INT_MAX) return std::to_string(maxWidth) + " pixels in width";
    if (maxWidth == INT_MAX) return std::to_string(maxHeight) + " pixels in height";
    return std::to_string(maxWidth) + " x " + std::to_string(maxHeight) + " pixels";
}

}  // namespace

std::string WorkPictureRefusal(std::string_view picture, const PictureTooLargeError& refused, int photoWidth,
                               int photoHeight) {
    return std::string(picture) + " for this photograph (" + std::to_string(photoWidth) + " x " +
           std::to_string(photoHeight) + ") would exceed the limit of " +
           LimitText(refused.maxWidth(), refused.maxHeight()) + ".";
}

}  // namespace mq
