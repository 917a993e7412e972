// What every picture reader shares: the size it may accept and the form of
// its refusals ("photo.png: picture too large: 40000 x 10, at most 32768 x
// 15001").
#pragma once

#include <string>

#include "imaging/codecs/picture_file.h"
#include "imaging/picture.h"

namespace mq {

// The largest picture a reader accepts. Readers use the working-picture
// limits; the fuzz targets ask for less so that a tiny file declaring a
// huge picture costs them little.
struct PictureLimits {
    int maxWidth = kMaxColumns;
    int maxHeight = kMaxRows;
};

// Throws PictureError("<name>: <reason>").
[[noreturn]] void ThrowPictureError(const std::string& name, const std::string& reason,
                                    PictureRefusal refusal = PictureRefusal::Other);

// Refuses a declared size that is empty, negative or beyond the limits. Every
// reader calls it before it allocates anything for the pixels.
void CheckDeclaredSize(long long width, long long height, const std::string& name,
                       const PictureLimits& limits);

}  // namespace mq
