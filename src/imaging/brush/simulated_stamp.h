// The pieces of the simulated brush strokes: the gradient field, the working
// brush, stamping it at an opacity, and the path of a curved stroke.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/host.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"
#include "imaging/random.h"

namespace mq {

// The Scharr field of Src: for every inner pixel the magnitude (|H| + |V|)
// div 32 of the largest signed channel components and the direction along
// the contour, atan2(V, H) + 1.5707, or a random 0 .. 0.627 radians where the
// magnitude is 0 (drawn row by row from the top). The outermost ring keeps 0.
// A direction along a contour is worked out from Src when it is asked for,
// so Src must outlive the field. With a host, the program's events are let
// in as the rows go, and a stop asked then leaves the rows below unmade (the
// painting that asked for the field ends at its first stop test).
class GradientField {
public:
    GradientField(const Bitmap& src, RandomGenerator& random, RenderHost* host = nullptr);
    GradientField(const Bitmap&& src, RandomGenerator& random, RenderHost* host = nullptr) = delete;
    int magnitude(int x, int y) const { return std::max<int>(0, cells_[index(x, y)]); }
    double direction(int x, int y) const;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    const Bitmap& src_;
    int width_;
    // A pixel's magnitude when above 0; -1 - Random(628) where an inner
    // pixel's magnitude is 0; 0 on the outermost ring.
    std::vector<std::int16_t> cells_;
};

// The engine's copy of a brush: its colour (rewritten before every stroke)
// and its alpha, which never changes, each as three bytes a pixel in the
// canvas's blue, green, red order.
class WorkingBrush {
public:
    WorkingBrush() = default;
    explicit WorkingBrush(const BrushBitmap& brush);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t* colour(int x, int y) { return colour_.data() + 3 * (static_cast<std::size_t>(y) * width_ + x); }
    const std::uint8_t* colourRow(int y) const { return colour_.data() + 3 * static_cast<std::size_t>(y) * width_; }
    const std::uint8_t* alphaRow(int y) const { return alpha_.data() + 3 * static_cast<std::size_t>(y) * width_; }
    // The columns first .. last - 1 of row y hold its pixels of alpha above
    // 0 (none when first = last); a pixel of alpha 0 leaves a stamp's
    // canvas as it is.
    struct Span {
        int first, last;
    };
    Span coverage(int y) const { return coverage_[static_cast<std::size_t>(y)]; }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> colour_, alpha_;
    std::vector<Span> coverage_;
};

// Pixels to stamp into: width x height of them, rows `stride` bytes apart
// from `pixels` (a picture, or a box cut from one).
struct CanvasView {
    std::uint8_t* pixels;
    std::size_t stride;
    int width, height;
};
inline CanvasView ViewOf(Bitmap& bmp) { return {bmp.bits(), bmp.stride(), bmp.width(), bmp.height()}; }

// Stamps the brush with its top-left corner at (x, y) of the canvas: every
// brush pixel of alpha A > 0 inside the canvas mixes its colour in by A,
// m = (c (255 - A) + brush A) div 255, and the mix is laid over the canvas
// at opacity a, c := ((255 - a) c + a m) div 255. Every vector width gives
// the same pixels.
void StampBrush(Bitmap& canvas, const WorkingBrush& brush, int x, int y, int opacity,
                VectorWidth vectors = WidestVectors());

// How a stroke bends: the chance Random(100) must pass (above `above`) and
// the range of a change of curvature (Random x range - range / 2).
struct Bend {
    int above;
    double range;
};

// The stamp positions of a stroke of steps 0..n from (x0, y0) along theta
// with curvature kappa: each the position measured before that step's bend.
std::vector<Point> StrokePath(int x0, int y0, double theta, double kappa, int n, const Bend& bend,
                              RandomGenerator& random);
// The same into `path`, whose room is kept from stroke to stroke.
void StrokePath(int x0, int y0, double theta, double kappa, int n, const Bend& bend, RandomGenerator& random,
                std::vector<Point>& path);

// Stamps the brush at every position of the path.
void StampPath(Bitmap& canvas, const WorkingBrush& brush, const std::vector<Point>& path, int opacity,
               VectorWidth vectors = WidestVectors());
// The same with the brush's alpha and the colours `colours` (rows of 3 x
// brush width bytes), each position moved by (dx, dy): into a box cut from
// a picture at (-dx, -dy), the stamps clipped to the box.
void StampPath(CanvasView canvas, const WorkingBrush& brush, const std::uint8_t* colours, std::span<const Point> path,
               int dx, int dy, int opacity, VectorWidth vectors);

// The summed channel differences |a - b| of two pictures of one size over
// columns left..right and rows top..bottom, both ends included.
std::int64_t AbsDiffSum(const Bitmap& a, const Bitmap& b, int left, int top, int right, int bottom,
                        VectorWidth vectors = WidestVectors());

}  // namespace mq
