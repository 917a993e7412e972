#include "imaging/ops/crop_resample.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "imaging/canvas24.h"
#include "imaging/ops/resample_rows.h"
#include "imaging/ops/rounding.h"

namespace mq {

namespace {

// Checks what the two resamplers share; false when there is nothing to fill.
bool PrepareResample(const Bitmap& src, const Bitmap& dst, int maxColumns, const char* name) {
    CheckPictureLimits(src.width(), src.height(), maxColumns);
    CheckPictureLimits(dst.width(), dst.height(), maxColumns);
    if (dst.empty()) return false;
    if (src.empty())
        throw std::invalid_argument(std::string(name) + ": the source picture is empty");
    return true;
}

}  // namespace

void CropBitmap(Bitmap& bmp, int left, int top, int right, int bottom) {
    const long long width = std::llabs(static_cast<long long>(left) - right);
    const long long height = std::llabs(static_cast<long long>(top) - bottom);
    CheckPictureLimits(width, height);
    Bitmap cropped(static_cast<int>(width), static_cast<int>(height));
    Canvas24(cropped).copyBlock(0, 0, bmp, BlockAt(left, top, width, height));
    bmp = std::move(cropped);
}

void ResampleBilinearWithVectors(const Bitmap& src, Bitmap& dst, VectorWidth width) {
    if (!PrepareResample(src, dst, kMaxBilinearColumns, "ResampleBilinear")) return;
    const int stepX = ((src.width() - 1) << 15) / dst.width();
    const int stepY = ((src.height() - 1) << 15) / dst.height();
    resample::RowResampler rows(src, dst.width(), dst.height(), stepX, resample::Weighting::Bilinear15,
                                width);
    int fy = 0;
    for (int y = 0; y < dst.height(); ++y, fy += stepY) {
        const int y0 = fy >> 15;
        rows.blend(y0, src.height() == 1 ? y0 : y0 + 1, fy & 0x7FFF, dst.row(y));
    }
}

void SmoothResizeWithVectors(const Bitmap& src, Bitmap& dst, VectorWidth width) {
    if (!PrepareResample(src, dst, kMaxColumns, "SmoothResize")) return;
    if (src.width() == dst.width() && src.height() == dst.height()) {
        dst = src;
        return;
    }
    const int stepX = MulDiv(src.width() - 1, 65536, dst.width());
    const int stepY = MulDiv(src.height() - 1, 65536, dst.height());
    // The rounded step can carry the last columns of a large enlargement past
    // the last source column; their right neighbour is then the last column.
    resample::RowResampler rows(src, dst.width(), dst.height(), stepX, resample::Weighting::Smooth16,
                                width);
    int fy = 0;
    for (int y = 0; y < dst.height(); ++y, fy += stepY) {
        const int y0 = fy >> 16;
        rows.blend(y0, y0 < src.height() - 1 ? y0 + 1 : y0, fy & 0xFFFF, dst.row(y));
    }
}

void ResampleBilinear(const Bitmap& src, Bitmap& dst) {
    ResampleBilinearWithVectors(src, dst, WidestVectors());
}

void SmoothResize(const Bitmap& src, Bitmap& dst) { SmoothResizeWithVectors(src, dst, WidestVectors()); }

}  // namespace mq
