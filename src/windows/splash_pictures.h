// The splash window's two pictures, drawn in code: the 414 x 124 banner and
// the 124 x 124 emblem that is blended into it.
#pragma once

#include <QImage>

namespace mq {

QImage MakeSplashPicture();
QImage MakeSplashEmblem();

}  // namespace mq
