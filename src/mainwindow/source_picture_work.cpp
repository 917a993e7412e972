#include "mainwindow/source_picture_work.h"

#include <utility>

#include "imaging/ops/colour.h"
#include "imaging/ops/crop_resample.h"
#include "imaging/ops/equalise.h"
#include "imaging/ops/quarter_turn.h"

namespace mq {

void TurnBoth(Bitmap& source, Bitmap& result, int degrees) {
    Rotate90InPlace(source, degrees);
    Rotate90InPlace(result, degrees);
}

void InvertBoth(Bitmap& source, Bitmap& result) {
    InvertColours(source);
    InvertColours(result);
}

void AutomaticContrast(Bitmap& source) {
    if (source.empty()) return;  // no tones to spread
    EqualizeHistogram(source, 0.2f);
    SharpenImage(source, source, 20);
    EnhanceColours(source, source);
}

namespace {

// The picture resampled to width x height; a picture without pixels has
// nothing to resample and stays as it is.
Bitmap Resampled(const Bitmap& picture, int width, int height) {
    if (picture.empty()) return picture;
    Bitmap work(width, height);
    SmoothResize(picture, work);
    return work;
}

}  // namespace

bool ResampleBoth(Bitmap& source, Bitmap& result, int width, int height) {
    if (width <= 1 || height <= 1) return false;
    CheckPictureLimits(width, height);
    Bitmap resampledSource = Resampled(source, width, height);
    Bitmap resampledResult = Resampled(result, width, height);
    source = std::move(resampledSource);
    result = std::move(resampledResult);
    return true;
}

}  // namespace mq
