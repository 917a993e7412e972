// The second pen-and-ink sketch: a pure black-and-white ink drawing made in
// two steps, both in place. ExtractInkLines decides every pixel between
// black and white by a local adaptive threshold and blackens the dark detail
// a high-pass filter finds; DespeckleInk then removes isolated black and
// white pixels by rounds of a weighted vote. They report progress as passes
// 1 and 2 of 2.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/ops/colour.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// Makes every pixel black or white. A pixel turns white when its brightness
// in a softened copy beats a threshold drawn from the mean of its 80
// neighbours in a 9 x 9 window, the picture's mean colour and P2 (a higher
// P2 lowers the threshold); the window reaches into a margin that repeats
// the first nine rows and columns on the top and left and is white on the
// right and bottom. Then every pixel at least two pixels in from the edges
// turns black where a 5 x 5 high-pass filter of the softened picture falls
// below 5 (P1 - 15). Shows the busy cursor meanwhile. After every row of the
// threshold stage it pumps every 50 rows while busy, reports progress every
// 25 rows outside preview mode and tests the stop flag; a stop leaves the
// rows not yet reached as they were and skips the high-pass stage.
void ExtractInkLines(Bitmap& bmp, const EffectParameters& params, const MeanColour& mean, const RunContext& run);

// Expects the black-and-white picture ExtractInkLines leaves and keeps it
// black and white. With P3 = 0 it does nothing. Otherwise, in rounds that
// each read the picture as it was when the round began, a white pixel turns
// black when the weighted mean red of its 7 x 7 neighbourhood (weights
// 7 - |dx| - |dy|, a white margin beyond the edges) is at most P3, and a
// black one white when that mean is at least 255 - P3. The rounds end after
// the first that changes fewer than 20 pixels, at the latest after eleven.
// Every 50 rows while busy it reports progress and pumps; after every row it
// tests the stop flag, and a stop keeps the changes made so far. It always
// ends the progress display.
void DespeckleInk(Bitmap& bmp, const EffectParameters& params, const RunContext& run);

}  // namespace mq
