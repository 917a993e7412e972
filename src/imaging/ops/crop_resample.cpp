/*
 * Crops a picture and resamples one picture to the size of another with bilinear weights. Each
 * resampler first passes PrepareResample. It then builds a resample::RowResampler that is given
 * the column step, and hands BlendRows a function that names each destination row's two source
 * rows and weight. BlendRows spreads the destination rows over a TileTeam. SmoothResizeWhere walks
 * the rows on the calling thread and blends only spans of columns. The overloads without a team or
 * a width build them and delegate.
 */
#include "imaging/ops/crop_resample.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "imaging/canvas24.h"
#include "imaging/ops/resample_rows.h"
#include "imaging/ops/rounding.h"
#include "imaging/ops/row_bands.h"

namespace mq {

namespace {

// Checks what the two resamplers share; false when there is nothing to fill.
bool PrepareResample(const Bitmap& src, const Bitmap& dst, int maxColumns, const char* name) {
    CheckPictureLimits(src.width(), src.height(), maxColumns);
    CheckPictureLimits(dst.width(), dst.height(), maxColumns);
    // The empty destination is tested before the source, so an empty Dst with an empty Src returns
    // quietly instead of throwing.
    if (dst.empty()) return false;
    if (src.empty())
        throw std::invalid_argument(std::string(name) + ": the source picture is empty");
    return true;
}

// The two source rows of a destination row and the lower one's weight.
struct SourceRows {
    // top and bottom are source row indices; fraction is the bottom row's weight, in 15 bits for
    // the bilinear path and 16 for the smooth one.
    int top, bottom, fraction;
};

// The destination rows in bands over the team; a band spreads the source
// rows it reads itself.
template <class RowsOf>
void BlendRows(const resample::RowResampler& rows, Bitmap& dst, TileTeam& team, RowsOf rowsOf) {
    // Each band builds its own Band from rows.band(), so bands running at once never share their
    // spread source rows.
    RunRowBands(team, 0, dst.height(), [&](int y0, int y1) {
        resample::RowResampler::Band spread = rows.band();
        for (int y = y0; y < y1; ++y) {
            const SourceRows from = rowsOf(y);
            rows.blend(spread, from.top, from.bottom, from.fraction, dst.row(y));
        }
    });
}

// The 16.16 step from one destination row or column to the next.
int SmoothStep(int srcSize, int dstSize) { return MulDiv(srcSize - 1, 65536, dstSize); }

// Example: a 3-row source and a 4-row destination give step 32768 (0.5); row 3 gives fy 98304, so
// top 1, bottom 2 and fraction 32768. When top is the last source row, bottom is clamped to it.
SourceRows SmoothSourceRows(int y, int stepY, int srcHeight) {
    const int fy = y * stepY;
    const int y0 = fy >> 16;
    return {y0, y0 < srcHeight - 1 ? y0 + 1 : y0, fy & 0xFFFF};
}

// The columns from the first of either range to the last.
ColumnRange Spanning(ColumnRange a, ColumnRange b) {
    // An empty range (lo > hi) adds nothing; when both ranges are empty, the empty b comes back.
    if (a.lo > a.hi) return b;
    if (b.lo > b.hi) return a;
    // Columns between two disjoint ranges are included: {2,5} and {8,9} give {2,9}.
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

}  // namespace

void CropBitmap(Bitmap& bmp, int left, int top, int right, int bottom) {
    // The differences are taken in 64 bits so extreme ints cannot overflow, and the limits are
    // checked before the sizes are narrowed to int.
    const long long width = std::llabs(static_cast<long long>(left) - right);
    const long long height = std::llabs(static_cast<long long>(top) - bottom);
    CheckPictureLimits(width, height);
    Bitmap cropped(static_cast<int>(width), static_cast<int>(height));
    // The block at (left, top) of bmp lands at the new picture's corner. bmp is replaced only
    // after the copy, so a throw leaves its pixels as they were.
    Canvas24(cropped).copyBlock(0, 0, bmp, BlockAt(left, top, width, height));
    bmp = std::move(cropped);
}

void ResampleBilinearWithVectors(const Bitmap& src, Bitmap& dst, VectorWidth width, TileTeam& team) {
    if (!PrepareResample(src, dst, kMaxBilinearColumns, "ResampleBilinear")) return;
    // The steps are 15-bit. With 3 source rows and 4 destination rows, stepY is (2 << 15) / 4 =
    // 16384, so row 3 reads rows 1 and 2 with fraction 16384. Because y * stepY stays below
    // (srcHeight - 1) << 15, y0 + 1 never passes the last row.
    const int stepX = ((src.width() - 1) << 15) / dst.width();
    const int stepY = ((src.height() - 1) << 15) / dst.height();
    const resample::RowResampler rows(src, dst.width(), dst.height(), stepX, resample::Weighting::Bilinear15,
                                      width);
    BlendRows(rows, dst, team, [&](int y) {
        const int fy = y * stepY;
        const int y0 = fy >> 15;
        // A one-row source gives a step of 0 and would otherwise pair row 0 with a row that does
        // not exist.
        return SourceRows{y0, src.height() == 1 ? y0 : y0 + 1, fy & 0x7FFF};
    });
}

void SmoothResizeWithVectors(const Bitmap& src, Bitmap& dst, VectorWidth width, TileTeam& team) {
    if (!PrepareResample(src, dst, kMaxColumns, "SmoothResize")) return;
    // Equal sizes give an exact copy instead of a blend.
    if (src.width() == dst.width() && src.height() == dst.height()) {
        dst = src;
        return;
    }
    const int stepY = SmoothStep(src.height(), dst.height());
    // The rounded step can carry the last columns of a large enlargement past
    // the last source column; their right neighbour is then the last column.
    const resample::RowResampler rows(src, dst.width(), dst.height(), SmoothStep(src.width(), dst.width()),
                                      resample::Weighting::Smooth16, width);
    BlendRows(rows, dst, team, [&](int y) { return SmoothSourceRows(y, stepY, src.height()); });
}

void SmoothResizeWhere(const Bitmap& src, Bitmap& dst, std::span<const ColumnRange> reach) {
    if (!PrepareResample(src, dst, kMaxColumns, "SmoothResize")) return;
    const resample::RowResampler rows(src, dst.width(), dst.height(), SmoothStep(src.width(), dst.width()),
                                      resample::Weighting::Smooth16, WidestVectors());
    // When the resampler reports it is not direct, or the sizes are equal, SmoothResize fills the
    // whole of Dst and reach is never read.
    if (!rows.direct() || (src.width() == dst.width() && src.height() == dst.height())) {
        SmoothResize(src, dst);
        return;
    }
    const int stepY = SmoothStep(src.height(), dst.height());
    // reach is indexed by source row, so it needs an entry for every row up to src.height() - 1.
    for (int y = 0; y < dst.height(); ++y) {
        const SourceRows from = SmoothSourceRows(y, stepY, src.height());
        // A destination row reads two source rows, so it is blended over the columns that either
        // of them reaches.
        const ColumnRange both = Spanning(reach[from.top], reach[from.bottom]);
        if (both.lo <= both.hi) rows.blendPart(from.top, from.bottom, from.fraction, both.lo, both.hi, dst.row(y));
    }
}

void ResampleBilinearWithVectors(const Bitmap& src, Bitmap& dst, VectorWidth width) {
    // The pixel count is taken in size_t so that width times height cannot overflow int.
    TileTeam team(static_cast<std::size_t>(dst.width()) * static_cast<std::size_t>(dst.height()));
    ResampleBilinearWithVectors(src, dst, width, team);
}

void SmoothResizeWithVectors(const Bitmap& src, Bitmap& dst, VectorWidth width) {
    TileTeam team(static_cast<std::size_t>(dst.width()) * static_cast<std::size_t>(dst.height()));
    SmoothResizeWithVectors(src, dst, width, team);
}

void ResampleBilinear(const Bitmap& src, Bitmap& dst) {
    ResampleBilinearWithVectors(src, dst, WidestVectors());
}

void SmoothResize(const Bitmap& src, Bitmap& dst) { SmoothResizeWithVectors(src, dst, WidestVectors()); }

}  // namespace mq
