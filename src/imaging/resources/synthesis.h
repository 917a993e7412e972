// Small helpers the resource pictures are synthesised with: a grey field of
// floats, hashed lattice noise that repeats over a chosen period, embossing,
// soft dots and bristled strokes, and the conversion to pictures.
//
// Every picture draws from generators of its own, seeded by the picture, so
// building one never disturbs the program-wide generator and always gives
// the same pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "imaging/picture.h"
#include "imaging/random.h"

namespace mq::resources {

// A picture under construction: one float a pixel, row by row.
class Field {
public:
    Field(int width, int height, float value = 0.f)
        : width_(width), height_(height),
          values_(static_cast<std::size_t>(width) * height, value) {}

    int width() const { return width_; }
    int height() const { return height_; }
    float& at(int x, int y) { return values_[index(x, y)]; }
    float at(int x, int y) const { return values_[index(x, y)]; }
    // The field read as a tile that repeats over its own size.
    float wrapped(int x, int y) const { return at(Wrap(x, width_), Wrap(y, height_)); }
    std::vector<float>& values() { return values_; }
    const std::vector<float>& values() const { return values_; }

    double mean() const;
    double deviation() const;  // the standard deviation
    // Adds `scale` times every value of `other` (of the same size).
    void add(const Field& other, float scale = 1.f);
    // Makes the mean `mean` and the standard deviation `deviation`.
    void normalise(double mean, double deviation);

    static int Wrap(int v, int period) { return ((v % period) + period) % period; }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x);
    }
    int width_, height_;
    std::vector<float> values_;
};

// A hash of two lattice coordinates and a seed, as a float in [0, 1).
float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed);

// Smooth value noise in 0..1 at any point, one lattice cell per unit.
float ValueNoise(float x, float y, std::uint32_t seed);

// Value noise summed over `octaves`, about zero-mean within -1..1, that
// repeats exactly every width x height pixels. The first octave has lattice
// cells of about `cellSize` pixels; each further one halves them and weighs
// `persistence` times the one before.
Field PeriodicNoise(int width, int height, double cellSize, int octaves, double persistence,
                    std::uint32_t seed);

// 1 - |noise| of a periodic noise: sharp ridges where the noise crosses zero,
// as creases of crumpled paper.
Field RidgedNoise(int width, int height, double cellSize, int octaves, std::uint32_t seed);

// Distances to the nearest (f1) and second-nearest (f2) of one random point
// per cell of a `cells` x `cells` lattice over a repeating width x height tile.
struct CellDistances {
    Field nearest, second;
};
CellDistances PeriodicCells(int width, int height, int cells, std::uint32_t seed);

// Lights a repeating height field from the top left: the difference of the
// heights one pixel up-left and one down-right, scaled so that its standard
// deviation is `deviation`. Its mean over the tile is 0.
Field Emboss(const Field& height, double deviation);

// A round dab of a loaded brush: a disc of about `radius` pixels around
// (cx, cy) whose rim wavers, streaked by its bristles along `angle`
// (radians), its edge fading over the outer `softness` part of the radius.
// Gives the cover, 0..1.
struct Dab {
    float cx, cy, radius, angle;
    float softness = 0.35f;
};
Field PaintDab(int w, int h, const Dab& dab, std::uint32_t seed);

// Straight hatching lines that repeat exactly over a w x h tile: their
// normal points at about `angle` degrees (0 gives vertical lines, 90
// horizontal ones), about `spacing` pixels apart, each `width` pixels wide
// with antialiased edges, wandering sideways by up to about `wander` pixels.
// The angle and spacing are rounded so that whole numbers of lines cross the
// tile. Gives the ink cover, 0..1.
struct Hatching {
    float angle, spacing, width;
    float wander = 0.4f;
};
Field HatchLines(int w, int h, const Hatching& hatching, std::uint32_t seed);

// Adds `amount` times a disc of radius `radius` centred at (cx, cy), its edge
// antialiased over one pixel; with `wrap` the field is a repeating tile.
void AddDot(Field& field, float cx, float cy, float radius, float amount, bool wrap);

struct Point {
    float x, y;
};

// A brush or pencil mark along a quadratic curve from `from` through the pull
// of `bend` to `to`, laid as `bristles` thin tracks side by side. Each track
// has its own darkness and thickness; `dryness` (0..1) breaks the tracks into
// dry-brush streaks, and the mark tapers over `taperIn` and `taperOut` (parts
// of its length) at its two ends.
struct BristleMark {
    Point from, bend, to;
    float width = 20.f;
    int bristles = 30;
    float darkness = 1.f;
    float dryness = 0.f;
    float taperIn = 0.2f, taperOut = 0.3f;
    float bristleRadius = 1.f;
};
// Adds the mark's ink to `ink` (0 none, larger darker).
void PaintBristleMark(Field& ink, const BristleMark& mark, RandomGenerator& random);

// The value v in lo..hi for which f(v) comes closest to `target`, f rising or
// falling steadily with v (bisection).
float SolveSteady(const std::function<double(float)>& f, double target, float lo, float hi);

// Pixels of the tile repeat with the period width - 1 x height - 1 once the
// first column and row are copied into a new last column and row.
Field ExtendByOne(const Field& tile);

// Bytes of a grey field, rounded and limited to 0..255.
std::uint8_t ToByte(float v);
// A grey picture of the field, the same value in the three channels.
Bitmap ToGreyBitmap(const Field& grey);
// Ink to grey: 255 where there is none, darkening as 1 - e^(-ink) toward 0.
Field InkToGrey(const Field& ink, float strength);
// Copies `tile` into `sheet` with its top-left corner at (left, top).
void PlaceTile(Bitmap& sheet, const Bitmap& tile, int left, int top);

}  // namespace mq::resources
