/*
 * Fits a picture into a frame picture. The frame is looked up by number among the resources, and
 * its opening is measured by walking light pixels along its centre lines from the quarter points.
 * The frame is then optionally tinted and smoothly resized so that its opening matches the
 * picture, which is copied in unscaled. PutIntoFrame drives the other functions, and it measures
 * the opening before TintPicture changes the colours that lightness is judged by.
 */
#include "imaging/finish/picture_frame.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "imaging/canvas24.h"
#include "imaging/ops/crop_resample.h"
#include "imaging/ops/quarter_turn.h"
#include "imaging/resources/catalogue.h"

namespace mq {

namespace {

// Fixed-point unit of the scale factors: 20000 means scale 1.
constexpr long long kScaleUnit = 20000;

// The frame picture of number 1..14.
const Bitmap& FramePictureNumber(int number) {
    // Resource names are "frame." followed by the number, e.g. frame.10.
    const std::string name = "frame." + std::to_string(number);
    return resources::FindPicture(name);
}

// Walks from `start` towards the picture's start while the pixels are light;
// gives the last light position (0 when `start` is not light). The walk
// stops at position 1, as the first position is never taken.
template <typename Light>
int LeadingEdge(int start, Light light) {
    int edge = 0;
    // Example: light from 50 down to 12 and dark at 11 gives 12, the first light pixel of the run.
    for (int i = start; i > 0 && light(i); --i) edge = i;
    return edge;
}

// Walks from `start` towards the end (`size` - 1 is never reached) while
// the pixels are light; gives size - (last light position) - 3, or 0.
template <typename Light>
int TrailingEdge(int start, int size, Light light) {
    int edge = 0;
    // Example: size 400, start 300, light up to 390 and dark at 391 gives 400 - 390 - 3 = 7.
    for (int i = start; i < size - 1 && light(i); ++i) edge = size - i - 3;
    return edge;
}

// The sum is taken as int and clamped, so 250 + 10 gives 255 and 5 - 20 gives 0.
std::uint8_t Offset(std::uint8_t c, int by) { return static_cast<std::uint8_t>(std::clamp(c + by, 0, 255)); }

}  // namespace

bool IsLightFramePixel(const Bitmap& frame, int x, int y) {
    if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) return false;
    const Rgb c = GetRgb(frame, x, y);
    // Blue is packed highest and red lowest, matching the header's $00BBGGRR reading.
    return (c.b << 16 | c.g << 8 | c.r) >= kLightFrameColour;
}

FrameOpening FindFrameOpening(const Bitmap& frame) {
    // The quarter points are w / 4 and w - w / 4 on the middle row, and h / 4 and h - h / 4 on the
    // middle column.
    const int w = frame.width(), h = frame.height(), cx = w / 2, cy = h / 2;
    const auto across = [&](int x) { return IsLightFramePixel(frame, x, cy); };
    const auto down = [&](int y) { return IsLightFramePixel(frame, cx, y); };
    return {LeadingEdge(w / 4, across), LeadingEdge(h / 4, down), TrailingEdge(w - w / 4, w, across),
            TrailingEdge(h - h / 4, h, down)};
}

void TintPicture(Bitmap& bmp, const ColourOffsets& offsets) {
    // Each pixel is stored blue, green, red, hence blue at p[0].
    for (int y = 0; y < bmp.height(); ++y) {
        std::uint8_t* p = bmp.row(y);
        for (int x = 0; x < bmp.width(); ++x, p += 3) {
            p[0] = Offset(p[0], offsets.blue);
            p[1] = Offset(p[1], offsets.green);
            p[2] = Offset(p[2], offsets.red);
        }
    }
}

const Bitmap& RealisticFramePicture(int number) {
    // Numbers 8..12 skip Frame8 and Frame9.
    if (number >= 1 && number <= 7) return FramePictureNumber(number);
    // Example: 8 gives frame.10 and 12 gives frame.14.
    if (number >= 8 && number <= 12) return FramePictureNumber(number + 2);
    return FramePictureNumber(1);
}

const Bitmap& ColouredFramePicture(int number) {
    // Example: coloured number 3 gives frame.8.
    constexpr int kColoured[] = {1, 2, 8, 6, 7};
    return FramePictureNumber(number >= 1 && number <= 5 ? kColoured[number - 1] : 1);
}

void PutIntoFrame(Bitmap& picture, const Bitmap& framePicture, const ColourOffsets* tint) {
    // The turn and the tint work on this copy, so the resource picture itself is not changed.
    Bitmap frame = framePicture;
    if (picture.width() < picture.height() && frame.width() > frame.height()) Rotate90InPlace(frame, 90);
    const FrameOpening o = FindFrameOpening(frame);
    // long long keeps the products with kScaleUnit from overflowing int.
    const long long openingWidth = frame.width() - (static_cast<long long>(o.left) + o.right);
    const long long openingHeight = frame.height() - (static_cast<long long>(o.top) + o.bottom);
    if (openingWidth <= 0 || openingHeight <= 0) return;
    // Example: picture 800 x 600 and opening 400 x 300 give sx = sy = 40000, scale 2; a 500 x 400
    // frame becomes 1000 x 799, and a left border of 50 puts the picture at x = 100.
    const long long sx = picture.width() * kScaleUnit / openingWidth;
    const long long sy = picture.height() * kScaleUnit / openingHeight;
    const long long width = frame.width() * sx / kScaleUnit;
    const long long height = frame.height() * sy / kScaleUnit - 1;
    if (width <= 0 || height <= 0) return;
    // The size is checked against the picture limits before the bitmap is allocated.
    CheckPictureLimits(width, height);
    Bitmap framed(static_cast<int>(width), static_cast<int>(height));
    // Tinting after FindFrameOpening keeps the measured borders independent of the offsets.
    if (tint) TintPicture(frame, *tint);
    SmoothResize(frame, framed);
    Canvas24(framed).copyBlock(static_cast<int>(o.left * sx / kScaleUnit), static_cast<int>(o.top * sy / kScaleUnit),
                               picture, {0, 0, picture.width(), picture.height()});
    picture = std::move(framed);
}

}  // namespace mq
