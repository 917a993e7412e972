// What the main window's picture commands do to the two pictures, apart
// from the window: quarter turns and inversion of both, the automatic
// contrast of the source, resampling both to one size, and swapping them.
#pragma once

#include "imaging/picture.h"

namespace mq {

// Turns both pictures a quarter turn: clockwise for 90, counter-clockwise
// for -90; the source first, then the result.
void TurnBoth(Bitmap& source, Bitmap& result, int degrees);

// Inverts the colours of both pictures.
void InvertBoth(Bitmap& source, Bitmap& result);

// The automatic contrast of the source: a tempered histogram equalisation
// (exponent 0.2), the adaptive sharpening at 20 and the colour enhancement,
// each on the picture in place. A picture without pixels stays as it is.
void AutomaticContrast(Bitmap& source);

// Resamples both pictures to width x height, so that both have that size
// whatever their earlier shapes (a picture without pixels stays without).
// A width or height below 2 changes nothing
// and gives false; a size beyond the working-picture limits throws
// PictureLimitError before anything changes.
bool ResampleBoth(Bitmap& source, Bitmap& result, int width, int height);

// Where the settings panel's 200 x 200 preview starts along one side of a
// new source picture: at 0 for a side of 200 or less, else centred.
inline int PreviewOrigin(int side) { return side <= 200 ? 0 : side / 2 - 100; }

}  // namespace mq
