// The pictures a run makes from the photograph (a turned or padded copy, the
// framed result) can pass the working-picture limits where the photograph
// does not. Their refusal names the photograph's size, which the user knows,
// never the work picture's.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "imaging/picture.h"

namespace mq {

inline constexpr std::string_view kEffectWorkPicture = "The effect's work picture";
inline constexpr std::string_view kFramedPicture = "The framed picture";

// A work picture beyond the limits, refused in the photograph's terms.
class WorkPictureLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "The effect's work picture for this photograph (24000 x 2000) would
// exceed the limit of 32768 x 15001 pixels."
std::string WorkPictureRefusal(std::string_view picture, const PictureTooLargeError& refused, int photoWidth,
                               int photoHeight);

// Runs `work`; a picture too large for an operation it calls is refused as
// `picture` made for the photograph of photoWidth x photoHeight.
template <class Work>
decltype(auto) ForPhotograph(std::string_view picture, int photoWidth, int photoHeight, Work&& work) {
    try {
        return work();
    } catch (const PictureTooLargeError& refused) {
        throw WorkPictureLimitError(WorkPictureRefusal(picture, refused, photoWidth, photoHeight));
    }
}

}  // namespace mq
