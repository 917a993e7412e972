#include "imaging/ops/source_adjustments.h"

#include "imaging/ops/median.h"
#include "imaging/ops/neighbourhood.h"

namespace mq {
namespace {

// Sharpness below 0: counting up from it to -1, each step at -4 or below
// is a box blur and each step above a softening.
void SoftenOrSharpen(Bitmap& picture, int sharpness) {
    for (int i = 0; i < sharpness; ++i) Sharpen3x3(picture);
    for (int i = sharpness; i <= -1; ++i) {
        if (i <= -4) Blur3x3(picture);
        else SoftenImage(picture);
    }
}

}  // namespace

void AdjustSource(Bitmap& picture, const SourceAdjustments& a, const MeanColour& mean, RenderHost& host) {
    if (a.median > 0) picture = MedianFilter(picture, a.median + 2, host);
    ChangeBrightness(picture, a.brightness);
    if (a.contrast < 0) ChangeContrast(picture, 127, a.contrast);
    else if (a.contrast > 0) EnhanceLocalContrast(picture, 2 * a.contrast, mean, host);
    ChangeSaturation(picture, a.saturation, host);
    SoftenOrSharpen(picture, a.sharpness);
}

}  // namespace mq
