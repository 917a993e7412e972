// A working picture seen as a QImage without copying: the rows are padded to
// four bytes and hold blue, green, red, which is QImage's BGR888 layout.
// The image is valid only as long as the picture keeps its size and pixels.
#pragma once

#include <QImage>
#include <QPixmap>

#include "imaging/picture.h"

namespace mq {

inline QImage BitmapImage(const Bitmap& bmp) {
    return QImage(bmp.bits(), bmp.width(), bmp.height(), static_cast<qsizetype>(bmp.stride()),
                  QImage::Format_BGR888);
}

// The same over pixels a painter may draw on.
inline QImage BitmapImage(Bitmap& bmp) {
    return QImage(bmp.bits(), bmp.width(), bmp.height(), static_cast<qsizetype>(bmp.stride()),
                  QImage::Format_BGR888);
}

// A picture of 32-bit pixels (bytes B G R 255), such as a composed pane,
// seen as the window's own format, which paints without converting.
inline QImage BitmapImage(const BasicBitmap<4>& frame) {
    return QImage(frame.bits(), frame.width(), frame.height(), static_cast<qsizetype>(frame.stride()),
                  QImage::Format_RGB32);
}

// A copy of the picture for a label.
inline QPixmap BitmapPixmap(const Bitmap& bmp) { return QPixmap::fromImage(BitmapImage(bmp)); }

}  // namespace mq
