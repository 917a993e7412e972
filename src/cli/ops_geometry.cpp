// mq-render's geometry routines: cropping, resizing, rotating, tiles.
#include <string>

#include "cli/command_line.h"
#include "cli/op_registry.h"
#include "imaging/ops/crop_resample.h"
#include "imaging/ops/quarter_turn.h"
#include "imaging/ops/rotate.h"
#include "imaging/ops/tiles.h"

namespace mq::cli {

namespace {

// Takes long long so that products such as a tile's offset can be printed without overflow.
// SizeText(50, 30) gives "50 x 30".
std::string SizeText(long long width, long long height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The width limit comes from the caller, while the height limit is always kMaxRows. A zero or
// negative side is rejected, as is any side over its limit.
void RequireSize(const std::string& op, int width, int height, int maxWidth) {
    if (width < 1 || height < 1 || width > maxWidth || height > kMaxRows)
        throw UsageError(op + ": the size " + SizeText(width, height) +
                         " must be within 1 x 1 and " + SizeText(maxWidth, kMaxRows));
}

// A rectangle [left, right) x [top, bottom) that is a non-empty part of `bmp`.
void RequireInside(const std::string& op, const Bitmap& bmp, long long left, long long top,
                   long long right, long long bottom) {
    // The rectangle is half-open. On a 100 x 60 picture, (10, 8) - (70, 50) passes. Right = 101
    // fails, and so does left == right, because the block would be empty.
    if (left < 0 || top < 0 || left >= right || top >= bottom || right > bmp.width() ||
        bottom > bmp.height())
        throw UsageError(op + ": (" + std::to_string(left) + ", " + std::to_string(top) + ") - (" +
                         std::to_string(right) + ", " + std::to_string(bottom) +
                         ") is not a non-empty part of the " + SizeText(bmp.width(), bmp.height()) +
                         " picture");
}

Bitmap Crop(OpContext& c) {
    // Checks come before CropBitmap because the crop changes c.source in place.
    RequireInside("CropBitmap", c.source, c.args[0], c.args[1], c.args[2], c.args[3]);
    CropBitmap(c.source, c.args[0], c.args[1], c.args[2], c.args[3]);
    // The cropped input is the result, moved out rather than copied.
    return std::move(c.source);
}

using Resampler = void (*)(const Bitmap&, Bitmap&);
using Rotation = void (*)(RenderHost&, const Bitmap&, Bitmap&, int);

// Captures name, resample and maxWidth by value so the row keeps them. The size is checked before
// the destination is allocated at that size, and the resampler then fills it.
OpRow ResizeOp(const std::string& name, Resampler resample, int maxWidth, std::string summary,
                std::vector<int> example) {
    return {name, {{"Width"}, {"Height"}}, std::nullopt, std::move(summary),
            [=](OpContext& c) {
                RequireSize(name, c.args[0], c.args[1], maxWidth);
                Bitmap dst(c.args[0], c.args[1]);
                resample(c.source, dst);
                return dst;
            },
            std::move(example)};
}

// The destination starts empty and the rotation routine sets its size. Each rotation gets the host
// as well.
OpRow RotateOp(const std::string& name, Rotation rotate, std::string summary) {
    return {name, {{"Angle"}}, std::nullopt, std::move(summary),
            [=](OpContext& c) {
                Bitmap dst;
                rotate(c.run.host, c.source, dst, c.args[0]);
                return dst;
            },
            {30}};
}

Bitmap QuarterCopy(OpContext& c) {
    Bitmap dst;
    // The direction goes first here, before the bitmaps. Rotate90InPlace takes its angle last.
    Rotate90Copy(c.args[0], c.source, dst);
    return dst;
}

Bitmap QuarterInPlace(OpContext& c) {
    // Turns the input in place and hands it over, like Crop.
    Rotate90InPlace(c.source, c.args[0]);
    return std::move(c.source);
}

// The cell's width is limited by kMaxColumns. The cell must lie inside the input, so a negative
// Col or Row gives a negative offset, which is rejected.
Bitmap Tile(OpContext& c) {
    const int w = c.args[0], h = c.args[1], col = c.args[2], row = c.args[3];
    RequireSize("GetImageListTile", w, h, kMaxColumns);
    // Widening before the multiply keeps col * w from overflowing int. For example, W 32, Col 1
    // and Row 1 give (32, 32) - (64, 64).
    const long long left = static_cast<long long>(col) * w, top = static_cast<long long>(row) * h;
    RequireInside("GetImageListTile", c.source, left, top, left + w, top + h);
    Bitmap dst(w, h);
    GetImageListTile(c.source, dst, w, h, col, row);
    return dst;
}

}  // namespace

void RegisterGeometryOps(OpRegistry& registry) {
    registry.add({"CropBitmap", {{"Left"}, {"Top"}, {"Right"}, {"Bottom"}}, std::nullopt,
                  "the block from (Left, Top) to (Right, Bottom), right and bottom excluded", Crop,
                  {10, 8, 70, 50}});
    // ResampleBilinear is capped at kMaxBilinearColumns, while SmoothResize below is capped at
    // kMaxColumns.
    registry.add(ResizeOp("ResampleBilinear", ResampleBilinear, kMaxBilinearColumns,
                          "bilinear resampling, 15-bit weights (the live preview's)", {50, 30}));
    registry.add(ResizeOp("SmoothResize", SmoothResize, kMaxColumns,
                          "bilinear resizing, 16.16 fixed point (every change of picture size)", {140, 90}));
    registry.add(
        RotateOp("RotateBitmap", RotateBitmap,
                 "turned clockwise by Angle degrees; the bounding box for 40, else the same size"));
    registry.add(RotateOp("RotateBitmapWithPreviewBar", RotateBitmapWithPreviewBar,
                          "turned clockwise by Angle degrees into the bounding box"));
    registry.add({"Rotate90Copy", {{"Direction"}}, std::nullopt,
                  "a quarter turn, clockwise when Direction > 0, else counter-clockwise", QuarterCopy, {1}});
    registry.add({"Rotate90InPlace", {{"Degrees"}}, std::nullopt,
                  "a quarter turn, clockwise when Degrees is 90, else counter-clockwise", QuarterInPlace, {90}});
    registry.add({"GetImageListTile", {{"W"}, {"H"}, {"Col"}, {"Row"}}, std::nullopt,
                  "the W x H cell in column Col and row Row of the input as a strip", Tile, {32, 32, 1, 1}});
}

}  // namespace mq::cli
