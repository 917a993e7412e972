/*
 * Builds float fields from hashed lattice noise, cell distances, dabs, hatching, dots and bristled
 * strokes, and turns them into grey bitmaps that PlaceTile copies onto sheets. Lattice indices
 * wrap modulo the cell counts, so noise, cells and hatching repeat exactly over their tile.
 * Randomness comes from Hash01 of coordinates and a seed, except in PaintBristleMark, which also
 * draws from the caller's generator in a fixed order.
 */
#include "imaging/resources/synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "imaging/canvas24.h"
#include "imaging/ops/single_math.h"

namespace mq::resources {

// Sums in double; an empty field gives 0 instead of dividing by zero.
double Field::mean() const {
    double sum = 0;
    for (float v : values_) sum += v;
    return values_.empty() ? 0.0 : sum / static_cast<double>(values_.size());
}

// Population standard deviation (divided by n), in a second pass over the mean.
double Field::deviation() const {
    const double m = mean();
    double sum = 0;
    for (float v : values_) sum += (v - m) * (v - m);
    return values_.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(values_.size()));
}

// Reads `other` at the same indices over this field's size, so `other` must have at least as many
// values.
void Field::add(const Field& other, float scale) {
    for (std::size_t i = 0; i < values_.size(); ++i) values_[i] += scale * other.values_[i];
}

// A flat field has deviation 0, so the scale is 0 and every value becomes `mean`. Example: {1, 3}
// has mean 2 and deviation 1; normalise(128, 10) gives {118, 138}.
void Field::normalise(double mean, double deviation) {
    const double m = this->mean(), d = this->deviation();
    const double scale = d > 0 ? deviation / d : 0.0;
    for (float& v : values_) v = static_cast<float>(mean + (v - m) * scale);
}

// Multiplies each coordinate by its own constant and xors them together, then alternates
// xor-shifts and multiplies so that every input bit reaches the high bits.
float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is (2^24 - 1) /
    // 2^24 and never rounds up to 1.
    return static_cast<float>(h >> 8) * (1.f / 16777216.f);
}

namespace {

// Quintic fade 6t^5 - 15t^4 + 10t^3: 0 at 0, 1 at 1, Smooth(0.5) = 0.5, with zero first and second
// derivatives at both ends, so cell borders leave no creases.
float Smooth(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }

}  // namespace

// Blends the four hashed corners of the unit cell with smoothed weights. Negative coordinates pass
// through a signed cast, so x = -0.3 gives ix = 0xFFFFFFFF, and ix + 1 wraps to 0.
float ValueNoise(float x, float y, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::uint32_t>(static_cast<std::int32_t>(fx));
    const auto iy = static_cast<std::uint32_t>(static_cast<std::int32_t>(fy));
    const float wx = Smooth(x - fx), wy = Smooth(y - fy);
    const float top = Hash01(ix, iy, seed) + (Hash01(ix + 1, iy, seed) - Hash01(ix, iy, seed)) * wx;
    const float bottom =
        Hash01(ix, iy + 1, seed) + (Hash01(ix + 1, iy + 1, seed) - Hash01(ix, iy + 1, seed)) * wx;
    return top + (bottom - top) * wy;
}

namespace {

// Where one axis of pixels falls on a lattice of `cells` cells repeating
// over `size` pixels: the two lattice indices and the smoothed weight.
struct AxisSample {
    int low, high;
    float weight;
};

// Precomputed once per axis so AddOctave does no division per pixel. The high index wraps modulo
// `cells`, so the last pixels blend back toward lattice point 0. Example: size 8, cells 2, i = 6
// gives u = 1.5, low 1, high 0, weight 0.5.
std::vector<AxisSample> LatticeAxis(int size, int cells) {
    std::vector<AxisSample> axis(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        const double u = static_cast<double>(i) * cells / size;
        const int low = static_cast<int>(u);
        axis[static_cast<std::size_t>(i)] = {low % cells, (low + 1) % cells,
                                             Smooth(static_cast<float>(u - low))};
    }
    return axis;
}

// Adds one octave of lattice noise with `cellsX` x `cellsY` cells.
void AddOctave(Field& field, int cellsX, int cellsY, float amplitude, std::uint32_t seed) {
    // Lattice values lie in [-1, 1) and depend only on (i, j, seed).
    std::vector<float> lattice(static_cast<std::size_t>(cellsX) * cellsY);
    for (int j = 0; j < cellsY; ++j)
        for (int i = 0; i < cellsX; ++i)
            lattice[static_cast<std::size_t>(j) * cellsX + i] =
                2.f * Hash01(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), seed) - 1.f;
    const std::vector<AxisSample> xs = LatticeAxis(field.width(), cellsX);
    const std::vector<AxisSample> ys = LatticeAxis(field.height(), cellsY);
    for (int y = 0; y < field.height(); ++y) {
        const AxisSample& sy = ys[static_cast<std::size_t>(y)];
        // Pointers to the two lattice rows this pixel row blends between.
        const float* top = &lattice[static_cast<std::size_t>(sy.low) * cellsX];
        const float* bottom = &lattice[static_cast<std::size_t>(sy.high) * cellsX];
        float* out = &field.at(0, y);
        for (int x = 0; x < field.width(); ++x) {
            const AxisSample& sx = xs[static_cast<std::size_t>(x)];
            const float upper = top[sx.low] + (top[sx.high] - top[sx.low]) * sx.weight;
            const float lower = bottom[sx.low] + (bottom[sx.high] - bottom[sx.low]) * sx.weight;
            // Adds rather than assigns, so successive octaves accumulate in the field.
            out[x] += amplitude * (upper + (lower - upper) * sy.weight);
        }
    }
}

// Rounds to a whole number of cells so the lattice fits the size exactly, at least one cell and at
// most one per pixel. Example: size 1024, cellSize 300 gives 3 cells of about 341 pixels.
int CellsOver(int size, double cellSize) {
    return std::clamp(static_cast<int>(std::lround(size / cellSize)), 1, size);
}

}  // namespace

// Each octave halves the cell size, multiplies the amplitude by `persistence` and gets its own
// seed, seed * 131 + o. Dividing by the summed amplitudes keeps values within -1..1; three octaves
// at 0.5 weigh 1, 0.5 and 0.25, so the total is 1.75.
Field PeriodicNoise(int width, int height, double cellSize, int octaves, double persistence,
                    std::uint32_t seed) {
    Field field(width, height);
    double amplitude = 1.0, total = 0.0;
    for (int o = 0; o < octaves; ++o, cellSize /= 2, amplitude *= persistence) {
        AddOctave(field, CellsOver(width, cellSize), CellsOver(height, cellSize),
                  static_cast<float>(amplitude), seed * 131u + static_cast<std::uint32_t>(o));
        total += amplitude;
    }
    for (float& v : field.values()) v = static_cast<float>(v / total);
    return field;
}

// Only |v| below 1/3 leaves a ridge: v = 0 gives 1, v = 0.2 gives 0.4, and |v| of 1/3 or more
// gives 0.
Field RidgedNoise(int width, int height, double cellSize, int octaves, std::uint32_t seed) {
    Field field = PeriodicNoise(width, height, cellSize, octaves, 0.5, seed);
    for (float& v : field.values()) v = 1.f - std::min(1.f, 3.f * std::fabs(v));
    return field;
}

// cellsY keeps the cells roughly square: width 1024, height 768 and 8 cells give 6 rows. Each cell
// holds one point jittered inside it by hashes under seed and seed + 1.
CellDistances PeriodicCells(int width, int height, int cells, std::uint32_t seed) {
    const int cellsX = cells;
    const int cellsY = std::max(1, static_cast<int>(std::lround(1.0 * cells * height / width)));
    const float cw = static_cast<float>(width) / cellsX, ch = static_cast<float>(height) / cellsY;
    std::vector<Point> points(static_cast<std::size_t>(cellsX) * cellsY);
    for (int j = 0; j < cellsY; ++j)
        for (int i = 0; i < cellsX; ++i) {
            const auto ui = static_cast<std::uint32_t>(i), uj = static_cast<std::uint32_t>(j);
            points[static_cast<std::size_t>(j) * cellsX + i] = {(i + Hash01(ui, uj, seed)) * cw,
                                                                (j + Hash01(ui, uj, seed + 1)) * ch};
        }
    CellDistances d{Field(width, height), Field(width, height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The pixel's own cell; the search then looks at the 5 x 5 block of cells around it,
            // with indices wrapped over the lattice.
            const int ci = static_cast<int>(x / cw), cj = static_cast<int>(y / ch);
            // Squared distances spare a square root per candidate; the huge start lets the first
            // candidates replace them.
            float f1 = 1e18f, f2 = 1e18f;  // squared distances
            for (int dj = -2; dj <= 2; ++dj)
                for (int di = -2; di <= 2; ++di) {
                    const int i = Field::Wrap(ci + di, cellsX), j = Field::Wrap(cj + dj, cellsY);
                    const Point p = points[static_cast<std::size_t>(j) * cellsX + i];
                    // The nearest copy of the point on the repeating tile.
                    float dx = std::fabs(p.x - static_cast<float>(x));
                    float dy = std::fabs(p.y - static_cast<float>(y));
                    // The shorter way round the tile reaches the nearest repeated copy of the
                    // point, so the distances repeat with the tile.
                    dx = std::min(dx, static_cast<float>(width) - dx);
                    dy = std::min(dy, static_cast<float>(height) - dy);
                    const float squared = dx * dx + dy * dy;
                    // Keeps the two smallest: a new minimum pushes the old one into second place.
                    if (squared < f1) {
                        f2 = f1;
                        f1 = squared;
                    } else if (squared < f2) {
                        f2 = squared;
                    }
                }
            d.nearest.at(x, y) = std::sqrt(f1);
            d.second.at(x, y) = std::sqrt(f2);
        }
    return d;
}

// Wrapped reads let edge pixels take their neighbours from the opposite side, and normalising to
// mean 0 makes the result a pure light and shade offset.
Field Emboss(const Field& height, double deviation) {
    Field lit(height.width(), height.height());
    for (int y = 0; y < height.height(); ++y)
        for (int x = 0; x < height.width(); ++x)
            lit.at(x, y) = height.wrapped(x - 1, y - 1) - height.wrapped(x + 1, y + 1);
    lit.normalise(0.0, deviation);
    return lit;
}

// Distances are measured from pixel centres (x + 0.5). The rim varies between 0.88 and 1.12 of the
// radius with noise that depends only on direction. Example: radius 20, softness 0.35, rim 20: r =
// 13 gives fade 1, and r = 16.5 gives fade 0.5, which the smoothstep keeps at 0.5.
Field PaintDab(int w, int h, const Dab& dab, std::uint32_t seed) {
    const float c = CosSingle(dab.angle), s = SinSingle(dab.angle);
    Field cover(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = x + 0.5f - dab.cx, dy = y + 0.5f - dab.cy;
            const float r = std::sqrt(dx * dx + dy * dy);
            // At the exact centre the direction is undefined, so 0 is used and the rim noise is
            // sampled at (9, 9).
            const float around = r > 0 ? 1.f / r : 0.f;
            const float rim = dab.radius * (0.88f + 0.24f * ValueNoise(2.5f * dx * around + 9.f,
                                                                        2.5f * dy * around + 9.f, seed));
            const float fade = std::clamp((1.f - r / rim) / dab.softness, 0.f, 1.f);
            // Along the bristles the paint varies slowly, across them quickly.
            const float along = dx * c + dy * s, across = -dx * s + dy * c;
            // Noise stretched to cells of 14 pixels along the bristles and 1.6 across them.
            const float streak = ValueNoise(along / 14.f, across / 1.6f, seed + 1);
            // A streak below about 0.107 gives no load and one above about 0.82 gives full load;
            // the cover never drops below 0.3 of the fade.
            const float load = std::clamp(1.4f * streak - 0.15f, 0.f, 1.f);
            cover.at(x, y) = fade * fade * (3.f - 2.f * fade) * (0.3f + 0.7f * load);
        }
    return cover;
}

// Lines are where the phase fx * x + fy * y is a whole number; a and b are whole numbers, so the
// phase changes by whole numbers across the tile and the lines meet themselves at its edges.
// Example: 100 x 100, angle 0, spacing 10 gives a = 10, b = 0 and vertical lines at x = 0, 10, 20
// and so on.
Field HatchLines(int w, int h, const Hatching& hatching, std::uint32_t seed) {
    const double radians = hatching.angle * std::numbers::pi / 180.0;
    // Whole numbers of line crossings along each side of the tile.
    const double a = std::round(w * std::cos(radians) / hatching.spacing);
    const double b = std::round(h * std::sin(radians) / hatching.spacing);
    const double fx = a / w, fy = b / h;
    // The line distance implied by the rounded frequencies; the 1e-9 guard keeps the division
    // finite when both round to 0.
    const double spacing = 1.0 / std::max(1e-9, std::hypot(fx, fy));
    const Field wander = PeriodicNoise(w, h, 24, 2, 0.5, seed);
    Field cover(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Dividing the wander in pixels by the spacing turns it into phase units.
            const double phase = fx * x + fy * y + hatching.wander * wander.at(x, y) / spacing;
            const double d = std::fabs(phase - std::round(phase)) * spacing;
            // Width 2: d = 0 gives 1 after clamping, d = 1 gives 0.5 and d = 1.5 gives 0.
            cover.at(x, y) = std::clamp(static_cast<float>(hatching.width / 2 + 0.5 - d), 0.f, 1.f);
        }
    return cover;
}

// The box reaches one pixel past the radius to hold the antialiased rim: cover is full within
// radius - 0.5 and zero beyond radius + 0.5, so with radius 2 a pixel 2.2 away gets 0.3.
void AddDot(Field& field, float cx, float cy, float radius, float amount, bool wrap) {
    const int x0 = static_cast<int>(std::floor(cx - radius - 1)), x1 = static_cast<int>(std::ceil(cx + radius + 1));
    const int y0 = static_cast<int>(std::floor(cy - radius - 1)), y1 = static_cast<int>(std::ceil(cy + radius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const float cover = std::clamp(radius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            if (cover <= 0.f) continue;
            if (wrap) {
                field.at(Field::Wrap(x, field.width()), Field::Wrap(y, field.height())) += amount * cover;
            } else if (x >= 0 && y >= 0 && x < field.width() && y < field.height()) {
                field.at(x, y) += amount * cover;
            }
        }
}

namespace {

// Quadratic Bézier: the curve is pulled toward `bend` but does not pass through it.
Point Bezier(const BristleMark& m, float t) {
    const float u = 1.f - t;
    return {u * u * m.from.x + 2 * u * t * m.bend.x + t * t * m.to.x,
            u * u * m.from.y + 2 * u * t * m.bend.y + t * t * m.to.y};
}

// The unit normal of the curve at t.
Point Normal(const BristleMark& m, float t) {
    // The derivative of the curve, turned a quarter turn. When from, bend and to coincide the 1e-6
    // floor gives a zero normal, so every track lies on the centre line.
    const float dx = 2 * (1 - t) * (m.bend.x - m.from.x) + 2 * t * (m.to.x - m.bend.x);
    const float dy = 2 * (1 - t) * (m.bend.y - m.from.y) + 2 * t * (m.to.y - m.bend.y);
    const float len = std::max(1e-6f, std::sqrt(dx * dx + dy * dy));
    return {-dy / len, dx / len};
}

// Sums 64 chords, which slightly undershoots a bent curve.
float CurveLength(const BristleMark& m) {
    float length = 0;
    Point last = m.from;
    for (int i = 1; i <= 64; ++i) {
        const Point p = Bezier(m, i / 64.f);
        length += std::hypot(p.x - last.x, p.y - last.y);
        last = p;
    }
    return length;
}

// A zero or negative edge means no taper, so full strength.
float SmoothStep(float edge, float t) {
    if (edge <= 0.f) return 1.f;
    const float u = std::clamp(t / edge, 0.f, 1.f);
    return u * u * (3.f - 2.f * u);
}

// Smooth 1-D noise in 0..1 along a track, one lattice point every 10 pixels.
float TrackNoise(float s, std::uint32_t track, std::uint32_t seed) {
    // Hashing the integer step together with the track number gives each bristle its own
    // independent noise.
    const float u = s / 10.f;
    const auto i = static_cast<std::uint32_t>(u);
    const float a = Hash01(i, track, seed), b = Hash01(i + 1, track, seed);
    return a + (b - a) * Smooth(u - static_cast<float>(i));
}

}  // namespace

void PaintBristleMark(Field& ink, const BristleMark& mark, RandomGenerator& random) {
    const float length = CurveLength(mark);
    // A stamp every half pixel of length, so that consecutive dots overlap.
    const int steps = std::max(2, static_cast<int>(length / 0.5f));
    // The generator is drawn in a fixed order, one integer here and then five reals per bristle;
    // reordering the draws changes every mark painted after.
    const std::uint32_t seed = static_cast<std::uint32_t>(random.next(1 << 30));
    for (int b = 0; b < mark.bristles; ++b) {
        // Evenly spaced positions across -1..1, jittered by up to 3/8 of a slot. With 30 bristles,
        // bristle 0 sits at about -0.967, give or take 0.025.
        const float across = (b + 0.5f) / mark.bristles * 2.f - 1.f +
                             (static_cast<float>(random.nextReal()) - 0.5f) * 1.5f / mark.bristles;
        const float darkness = mark.darkness * (0.45f + 0.55f * static_cast<float>(random.nextReal()));
        const float radius = mark.bristleRadius * (0.6f + 0.8f * static_cast<float>(random.nextReal()));
        const float start = 0.08f * static_cast<float>(random.nextReal());
        // Drier marks let bristles stop earlier: with dryness 1 a track can end up to 0.36 of the
        // length short.
        const float end = 1.f - 0.12f * (1.f + 2.f * mark.dryness) * static_cast<float>(random.nextReal());
        // Dividing by the dot's diameter evens out the ink between thin and thick bristles, whose
        // dots overlap more of the half-pixel stamps.
        const float perStamp = darkness * 0.5f / (2.f * radius);
        for (int s = 0; s <= steps; ++s) {
            const float t = static_cast<float>(s) / steps;
            if (t < start || t > end) continue;
            // Dry gaps: with dryness 0 the threshold is 0, which noise in 0..1 never falls below,
            // so nothing is skipped.
            if (TrackNoise(t * length, static_cast<std::uint32_t>(b), seed) < mark.dryness * 0.85f) continue;
            const float taper = SmoothStep(mark.taperIn, t) * SmoothStep(mark.taperOut, 1.f - t);
            // Bristles spread quickly once the brush touches: rounded ends.
            const float half = 0.5f * mark.width * (0.12f + 0.88f * std::sqrt(taper));
            const Point p = Bezier(mark, t), n = Normal(mark, t);
            AddDot(ink, p.x + n.x * across * half, p.y + n.y * across * half, radius,
                   perStamp * (0.35f + 0.65f * taper), false);
        }
    }
}

float SolveSteady(const std::function<double(float)>& f, double target, float lo, float hi) {
    // The direction is decided once from the two ends. Forty halvings shrink the interval far
    // below float resolution; a target outside f's range ends up near the matching end.
    const bool rising = f(hi) > f(lo);
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        if ((f(mid) < target) == rising) lo = mid;
        else hi = mid;
    }
    return 0.5f * (lo + hi);
}

Field ExtendByOne(const Field& tile) {
    Field out(tile.width() + 1, tile.height() + 1);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.at(x, y) = tile.wrapped(x, y);
    return out;
}

// lround sends halves away from zero, so 127.5 gives 128; negative values clamp to 0 and large
// ones to 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

Bitmap ToGreyBitmap(const Field& grey) {
    Bitmap bmp(grey.width(), grey.height());
    for (int y = 0; y < grey.height(); ++y) {
        std::uint8_t* row = bmp.row(y);
        // Three equal bytes a pixel, so the channel order does not matter.
        for (int x = 0; x < grey.width(); ++x) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = ToByte(grey.at(x, y));
    }
    return bmp;
}

Field InkToGrey(const Field& ink, float strength) {
    Field grey(ink.width(), ink.height());
    for (std::size_t i = 0; i < ink.values().size(); ++i)
        grey.values()[i] = 255.f * ExpSingle(-strength * ink.values()[i]);
    return grey;
}

void PlaceTile(Bitmap& sheet, const Bitmap& tile, int left, int top) {
    // Copies the whole tile rectangle through Canvas24's copyBlock.
    Canvas24(sheet).copyBlock(left, top, tile, {0, 0, tile.width(), tile.height()});
}

}  // namespace mq::resources
