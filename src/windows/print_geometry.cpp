/*
 * Turns a printer's page size and resolution, the result picture's size and the user's scale and
 * offsets into the boxes the print preview draws and prints. Callers size the page picture first,
 * place it in the window, and then pass its width and height to ResultOnPagePicture and
 * PrintRectangle, so both read the offsets in the same page-picture pixels. Products are formed in
 * 64-bit integers and narrowed only at the end. Sizes that would be divided by zero or a negative
 * value return nullopt.
 */
#include "windows/print_geometry.h"

#include <algorithm>
#include <cstdint>

namespace mq {
namespace {

using Wide = std::int64_t;

// Keeps a result within int; only absurd page sizes come near the limit.
int Narrow(Wide value) {
    // A value of 3,000,000,000 comes back as 1,073,741,824, so the narrowing cast below cannot
    // overflow.
    constexpr Wide kLimit = Wide{1} << 30;
    return static_cast<int>(std::clamp<Wide>(value, -kLimit, kLimit));
}

// Both sides must be positive. A zero or negative page makes every function that takes a device
// return nullopt.
bool HasPage(const PrintDevice& device) { return device.pageWidth > 0 && device.pageHeight > 0; }

}  // namespace

int PrinterPixelsPerScreenPixel(int printerDpi, int screenDpi) {
    // A zero or negative screen resolution gives 1 instead of dividing by zero.
    if (screenDpi <= 0) return 1;
    // Truncates, so 600 dpi over 96 gives 6 (not 6.25), and 72 over 96 gives 0, raised to 1.
    return std::max(1, printerDpi / screenDpi);
}

std::optional<PageBox> PagePictureSize(int pageWidth, int pageHeight, bool portrait) {
    if (pageWidth <= 0 || pageHeight <= 0) return std::nullopt;
    // The height over the width in hundredths, truncated and at least 1. A 4960 x 7016 page gives
    // 141, so portrait is 130 x 183; a 7016 x 4960 page gives 70, so landscape is 185 x 130.
    const Wide ratio = std::max<Wide>(1, Wide{pageHeight} * 100 / pageWidth);
    PageBox box;
    if (portrait) {
        box.width = 130;
        box.height = Narrow(std::max<Wide>(1, 130 * ratio / 100));
    } else {
        box.height = 130;
        box.width = Narrow(std::max<Wide>(1, 130 * 100 / ratio));
    }
    return box;
}

PageBox PlacePagePicture(int clientWidth, int clientHeight, int width, int height) {
    // With a 560 x 420 client and a 130 x 183 picture: left = (560 - 130 - 180) / 2 + 180 = 305,
    // and top = (420 - 183) / 2 = 118.
    return {(clientWidth - width - 180) / 2 + 180, (clientHeight - height) / 2, width, height};
}

std::optional<PageBox> ResultOnPagePicture(const PrintDevice& device, int pictureWidth,
                                           int pictureHeight, int resultWidth, int resultHeight,
                                           const PrintPlacement& placement) {
    if (!HasPage(device) || resultWidth <= 0 || resultHeight <= 0) return std::nullopt;
    // Page pixels per result pixel in hundredths, at least 1, so the division below never divides
    // by zero.
    const Wide sx = std::max<Wide>(1, Wide{device.pageWidth} * 100 / resultWidth);
    const Wide sy = std::max<Wide>(1, Wide{device.pageHeight} * 100 / resultHeight);
    // Page width 4960, result width 800, picture width 130, kx 6 and scale 100 give sx = 620 and w
    // = (13000 / 620) * 6 = 20 * 6 = 120, so left = (130 - 120) / 2 + offsetX = 5 + offsetX.
    const Wide w = (Wide{pictureWidth} * 100 / sx) * device.kx * placement.scale / 100;
    const Wide h = (Wide{pictureHeight} * 100 / sy) * device.ky * placement.scale / 100;
    return PageBox{Narrow((pictureWidth - w) / 2 + placement.offsetX),
                   Narrow((pictureHeight - h) / 2 + placement.offsetY), Narrow(w), Narrow(h)};
}

std::optional<int> FullPageScale(const PrintDevice& device, int resultWidth, int resultHeight) {
    if (!HasPage(device) || resultWidth <= 0 || resultHeight <= 0) return std::nullopt;
    // The longer side decides, and a square result uses the width. For a 600 x 800 result on a
    // 7016-high page with ky 6: 701600 / 4800 = 146, less 5 gives 141.
    if (resultWidth < resultHeight) {
        return Narrow(Wide{device.pageHeight} * 100 / (Wide{device.ky} * resultHeight) - 5);
    }
    return Narrow(Wide{device.pageWidth} * 100 / (Wide{device.kx} * resultWidth) - 5);
}

std::optional<PageBox> PrintRectangle(const PrintDevice& device, int pictureWidth,
                                      int pictureHeight, int resultWidth, int resultHeight,
                                      const PrintPlacement& placement) {
    if (!HasPage(device) || pictureWidth <= 0 || pictureHeight <= 0 || resultWidth <= 0 ||
        resultHeight <= 0) {
        return std::nullopt;
    }
    // The offset is kept in hundredths of a printer pixel until it is added. An offsetX of 10 with
    // a 4960-wide page and a 130-wide picture gives 10 * 496000 / 130 = 38153, which adds 381
    // printer pixels.
    const Wide px = Wide{placement.offsetX} * (Wide{device.pageWidth} * 100) / pictureWidth;
    const Wide py = Wide{placement.offsetY} * (Wide{device.pageHeight} * 100) / pictureHeight;
    // An 800-wide result with kx 6 at 100 % gives 4800, then 94 % of that is 4512, so left = (4960
    // - 4512) / 2 + 381 = 605.
    const Wide w = Wide{resultWidth} * device.kx * placement.scale / 100 * 94 / 100;
    const Wide h = Wide{resultHeight} * device.ky * placement.scale / 100 * 94 / 100;
    return PageBox{Narrow((device.pageWidth - w) / 2 + px / 100),
                   Narrow((device.pageHeight - h) / 2 + py / 100), Narrow(w), Narrow(h)};
}

}  // namespace mq
