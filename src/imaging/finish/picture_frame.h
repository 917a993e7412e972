// Picture frames: a picture put into the opening of a frame picture, the
// frame scaled to fit the picture and the picture kept at its own size.
#pragma once

#include "imaging/picture.h"

namespace mq {

// A frame picture's pixel counts as light when its colour, read as the
// integer $00BBGGRR, is $D2F000 (13,824,000) or more. Pixels outside the
// picture are not light.
inline constexpr int kLightFrameColour = 0xD2F000;
bool IsLightFramePixel(const Bitmap& frame, int x, int y);

// The frame's border widths on the four sides, found along the two centre
// lines from the quarter points: left and top are the first light pixel of
// the light run through the quarter point (0 when that point is not light),
// right and bottom the frame's size less the last light pixel less 3 (0
// when the point is not light).
struct FrameOpening {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const FrameOpening&) const = default;
};
FrameOpening FindFrameOpening(const Bitmap& frame);

// Added to every channel of a coloured frame, -255..255 each.
struct ColourOffsets {
    int red = 0, green = 0, blue = 0;
    bool operator==(const ColourOffsets&) const = default;
};
void TintPicture(Bitmap& bmp, const ColourOffsets& offsets);

// The frame pictures of the realistic frame numbers 1..12 and the coloured
// frame numbers 1..5, by their resource names; any other number gives the
// first frame.
const Bitmap& RealisticFramePicture(int number);
const Bitmap& ColouredFramePicture(int number);

// Replaces `picture` by the frame picture, turned a quarter turn when the
// picture is portrait and the frame landscape, scaled so that its opening
// takes the picture's size (scales in units of 1/20000), one row less high
// than scaled, with the picture drawn unscaled at the opening's scaled
// top-left corner. With `tint` the frame gets the offsets after its opening
// was found. A frame whose opening comes out empty, or a scaled frame with
// no pixels, leaves the picture as it is.
void PutIntoFrame(Bitmap& picture, const Bitmap& framePicture, const ColourOffsets* tint = nullptr);

}  // namespace mq
