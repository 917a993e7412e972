// The source picture's adjustments before an effect is drawn: simplification
// by a median filter, brightness, contrast (or local contrast), saturation,
// and blur or sharpening, always in that order.
#pragma once

#include "imaging/host.h"
#include "imaging/ops/colour.h"
#include "imaging/picture.h"

namespace mq {

struct SourceAdjustments {
    int brightness = 0;  // -100 .. 100
    int contrast = 0;    // -100 .. 100: below 0 toward grey 127, above 0 local contrast of twice it
    int saturation = 0;  // -100 .. 100
    int sharpness = 0;   // -5 .. 5: above 0 sharpen that often, below 0 soften or blur
    int median = 0;      // 0 .. 9: a median over a (M + 2)-wide window when above 0
    bool operator==(const SourceAdjustments&) const = default;
};

// Applies the adjustments to the picture in place. `mean` is the source's
// mean colour, which the local contrast compares pixels with. The filters
// pump events through `host` as they go.
void AdjustSource(Bitmap& picture, const SourceAdjustments& a, const MeanColour& mean, RenderHost& host);

}  // namespace mq
