// The rectangle a crop drag selects on a picture, in picture pixels.
#pragma once

#include <optional>

namespace mq {

// Half-open: left <= x < right, top <= y < bottom.
struct CropRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const CropRect&) const = default;
};

// The picture pixel under a pointer position on a picture shown at zoom
// percent.
inline int PicturePixel(int position, int zoom) { return position * 100 / zoom; }

// The pixels from the pressed one to the one under the pointer, both
// included, whichever way the drag went, each kept inside the picture. It
// always holds at least one pixel; a picture without pixels has none.
std::optional<CropRect> SelectedRect(int startX, int startY, int x, int y, int pictureWidth,
                                     int pictureHeight);

}  // namespace mq
