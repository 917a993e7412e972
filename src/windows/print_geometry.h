// The print preview's arithmetic: the small picture of the page, where the
// result sits on it, the full-page scale and the rectangle the result is
// printed into. Integer arithmetic throughout, truncating as the window
// always has; sizes that would divide by zero give no answer instead.
#pragma once

#include <optional>

namespace mq {

struct PageBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PageBox&) const = default;
};

// The chosen printer: its page in printer pixels, and how many printer
// pixels stand for one screen pixel on each axis.
struct PrintDevice {
    int pageWidth = 0;
    int pageHeight = 0;
    int kx = 1;
    int ky = 1;
};

// Scale in percent and the user's offsets in page-picture pixels.
struct PrintPlacement {
    int scale = 100;
    int offsetX = 0;
    int offsetY = 0;
    bool operator==(const PrintPlacement&) const = default;
};

// Printer dots per inch over the screen's pixels per inch, truncated, and
// at least 1: a printer coarser than the screen prints one dot a pixel.
int PrinterPixelsPerScreenPixel(int printerDpi, int screenDpi);

// The page picture: 130 pixels across in portrait and 130 high in
// landscape, the other side in the page's proportions. None for a page
// without size.
std::optional<PageBox> PagePictureSize(int pageWidth, int pageHeight, bool portrait);

// Places the page picture in the window: centred in the area right of the
// 180-pixel column of controls, and vertically.
PageBox PlacePagePicture(int clientWidth, int clientHeight, int width, int height);

// Where the result picture (resultWidth x resultHeight) is drawn on the page
// picture, relative to the page picture's top-left corner. None without a
// page or a picture.
std::optional<PageBox> ResultOnPagePicture(const PrintDevice& device, int pictureWidth,
                                           int pictureHeight, int resultWidth, int resultHeight,
                                           const PrintPlacement& placement);

// The scale at which the result fills the page along its longer side, less
// 5 %. None without a page or a picture.
std::optional<int> FullPageScale(const PrintDevice& device, int resultWidth, int resultHeight);

// The rectangle of the page, in printer pixels, that the result is printed
// into: 94 % of the size the page picture shows, centred, moved by the
// offsets taken from page-picture pixels to printer pixels. None without a
// page, a page picture or a result.
std::optional<PageBox> PrintRectangle(const PrintDevice& device, int pictureWidth,
                                      int pictureHeight, int resultWidth, int resultHeight,
                                      const PrintPlacement& placement);

}  // namespace mq
