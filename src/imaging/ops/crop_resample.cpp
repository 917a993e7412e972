#include "imaging/ops/crop_resample.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/ops/rounding.h"

namespace mq {

namespace {

// Where one destination column samples its source row: the byte offsets of
// the left and right source pixels and the weight of the right one.
struct ColumnSample {
    int left, right, frac;
};

// `shift`-bit fixed point: column x samples from x·step shr shift; the right
// neighbour is the next column, kept inside the row.
std::vector<ColumnSample> ColumnSamples(int srcWidth, int dstWidth, int step, int shift) {
    std::vector<ColumnSample> columns(static_cast<std::size_t>(dstWidth));
    const int fracMask = (1 << shift) - 1;
    int fx = 0;
    for (ColumnSample& c : columns) {
        const int x0 = fx >> shift;
        const int x1 = x0 + 1 < srcWidth ? x0 + 1 : srcWidth - 1;
        c = {3 * x0, 3 * x1, fx & fracMask};
        fx += step;
    }
    return columns;
}

// The weights of the four source pixels around one destination pixel.
struct Weights {
    int topLeft, topRight, bottomLeft, bottomRight;
};

// Writes one destination pixel: each channel of the four neighbours, weighted
// and shifted down. The neighbours' addresses are taken into locals first, so
// the byte stores do not make the compiler read them again.
inline void BlendPixel(std::uint8_t* out, const std::uint8_t* top, const std::uint8_t* bottom,
                       const ColumnSample& c, Weights w, int shift) {
    const std::uint8_t *tl = top + c.left, *tr = top + c.right;
    const std::uint8_t *bl = bottom + c.left, *br = bottom + c.right;
    for (int ch = 0; ch < 3; ++ch)
        out[ch] = static_cast<std::uint8_t>((tl[ch] * w.topLeft + tr[ch] * w.topRight +
                                             bl[ch] * w.bottomLeft + br[ch] * w.bottomRight) >>
                                            shift);
}

// MulDiv(a, b, 65536) for 0 <= a < 65536 and 0 <= b <= 65536: the product
// fits 32 unsigned bits and the rounding of a half away from zero is a half up.
inline int MulDiv65536(int a, int b) {
    const std::uint32_t product = static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b);
    return static_cast<int>((product + 32768u) >> 16);
}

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

void ResampleBilinear(const Bitmap& src, Bitmap& dst) {
    if (!PrepareResample(src, dst, kMaxBilinearColumns, "ResampleBilinear")) return;
    const int stepX = ((src.width() - 1) << 15) / dst.width();
    const int stepY = ((src.height() - 1) << 15) / dst.height();
    const std::vector<ColumnSample> columns = ColumnSamples(src.width(), dst.width(), stepX, 15);
    int fy = 0;
    for (int y = 0; y < dst.height(); ++y, fy += stepY) {
        const int y0 = fy >> 15;
        const std::uint8_t* top = src.row(y0);
        const std::uint8_t* bottom = src.row(src.height() == 1 ? y0 : y0 + 1);
        const int fracY = fy & 0x7FFF, invY = 32768 - fracY;
        std::uint8_t* out = dst.row(y);
        for (const ColumnSample& c : columns) {
            const int wtr = (c.frac * invY) >> 15, wbr = (c.frac * fracY) >> 15;
            BlendPixel(out, top, bottom, c, {invY - wtr, wtr, fracY - wbr, wbr}, 15);
            out += 3;
        }
    }
}

void SmoothResize(const Bitmap& src, Bitmap& dst) {
    if (!PrepareResample(src, dst, kMaxColumns, "SmoothResize")) return;
    if (src.width() == dst.width() && src.height() == dst.height()) {
        dst = src;
        return;
    }
    const int stepX = MulDiv(src.width() - 1, 65536, dst.width());
    const int stepY = MulDiv(src.height() - 1, 65536, dst.height());
    // The rounded step can carry the last columns of a large enlargement past
    // the last source column; their right neighbour is then the last column.
    const std::vector<ColumnSample> columns = ColumnSamples(src.width(), dst.width(), stepX, 16);
    int fy = 0;
    for (int y = 0; y < dst.height(); ++y, fy += stepY) {
        const int y0 = fy >> 16;
        const std::uint8_t* top = src.row(y0);
        const std::uint8_t* bottom = src.row(y0 < src.height() - 1 ? y0 + 1 : y0);
        const int lowW = (fy & 0xFFFF) + 1, highW = 65536 - (fy & 0xFFFF);
        std::uint8_t* out = dst.row(y);
        for (const ColumnSample& c : columns) {
            const int w2 = MulDiv65536(c.frac, highW), w4 = MulDiv65536(c.frac, lowW);
            BlendPixel(out, top, bottom, c, {highW - w2, w2, lowW - w4, w4}, 16);
            out += 3;
        }
    }
}

}  // namespace mq
