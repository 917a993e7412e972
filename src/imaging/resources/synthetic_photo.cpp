/*
 * Builds a fixed-seed test picture row by row: a vertical sky gradient above a horizon at 11/20 of
 * the height, textured ground below it, coarse noise over both, then 40 elliptical blobs and a
 * per-pixel grain. Every random value comes from one small linear congruential step with constant
 * seeds, so a given size gives the same pixels on every call. Pixels are written three bytes each
 * in B, G, R order.
 */
#include "imaging/resources/synthetic_photo.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mq::resources {

namespace {

struct Blob {
    double cx, cy, rx, ry;
    int r, g, b;
    bool hard;
};

// Advances the state in place; unsigned arithmetic wraps modulo 2^32, and the new state is also
// the result.
std::uint32_t Next(std::uint32_t& s) { return s = s * 1664525u + 1013904223u; }
// Keeps the top 24 bits and divides by 2^24, giving a value in [0, 1).
double Unit(std::uint32_t& s) { return (Next(s) >> 8) / 16777216.0; }

// Smooth value noise on a coarse lattice, bilinearly interpolated.
class ValueNoise {
public:
    // Two extra lattice columns and rows keep v(cx + 1, cy + 1) in range at the last pixel: width
    // 100 and cell 8 give 14 columns, and x = 99 reads columns 12 and 13. Each lattice value lies
    // in [-1, 1).
    ValueNoise(int cell, int width, int height, std::uint32_t seed)
        : cell_(cell), cols_(width / cell + 2), rows_(height / cell + 2), values_(cols_ * rows_) {
        for (double& v : values_) v = Unit(seed) * 2 - 1;
    }
    double at(int x, int y) const {
        const int cx = x / cell_, cy = y / cell_;
        // The pixel's fractional position inside its cell, 0 at the cell's left or top edge.
        const double fx = double(x % cell_) / cell_, fy = double(y % cell_) / cell_;
        const double a = v(cx, cy), b = v(cx + 1, cy), c = v(cx, cy + 1), d = v(cx + 1, cy + 1);
        const double top = a + (b - a) * fx, bottom = c + (d - c) * fx;
        return top + (bottom - top) * fy;
    }

private:
    double v(int x, int y) const { return values_[y * cols_ + x]; }
    int cell_, cols_, rows_;
    std::vector<double> values_;
};

}  // namespace

Bitmap MakeSyntheticPhoto(int width, int height) {
    Bitmap bmp(width, height);
    std::uint32_t seed = 20261215u;
    std::vector<Blob> blobs;
    for (int i = 0; i < 40; ++i)
        blobs.push_back({Unit(seed) * width, Unit(seed) * height, 30 + Unit(seed) * width / 8,
                         30 + Unit(seed) * height / 8, int(Unit(seed) * 255), int(Unit(seed) * 255),
                         int(Unit(seed) * 255), Unit(seed) < 0.5});
    // The coarse cell is at least 8 pixels wide: width 240 gives 20, width 60 gives 8.
    const ValueNoise coarse(std::max(8, width / 12), width, height, 7u);
    const ValueNoise fine(6, width, height, 11u);
    const int horizon = height * 11 / 20;
    // The grain has its own state, so it does not shift the blob or noise sequences.
    std::uint32_t grain = 99u;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bmp.row(y);
        for (int x = 0; x < width; ++x) {
            double r, g, b;
            if (y < horizon) {  // sky: blue to pale
                const double t = double(y) / horizon;
                r = 90 + 120 * t, g = 140 + 90 * t, b = 220 + 25 * t;
            } else {  // ground: greens and browns with texture
                const double t = double(y - horizon) / (height - horizon);
                const double n = fine.at(x, y);
                r = 70 + 60 * t + 30 * n, g = 110 + 20 * t + 35 * n, b = 40 + 30 * t + 15 * n;
            }
            // Coarse noise shifts all three channels by the same amount, between -25 and 25.
            const double c = coarse.at(x, y) * 25;
            r += c, g += c, b += c;
            for (const Blob& s : blobs) {
                const double dx = (x - s.cx) / s.rx, dy = (y - s.cy) / s.ry;
                const double d2 = dx * dx + dy * dy;
                if (d2 >= 1) continue;
                // Hard blobs replace the colour outright. Soft ones fade as (1 - d2)^2: 1 at the
                // centre and 0.5625 at half the radius (d2 = 0.25).
                const double w = s.hard ? 1.0 : (1 - d2) * (1 - d2);
                // Hard blobs are shaded from 1.0 at their top edge (dy = -1) down to 0.75 at their
                // bottom (dy = 1).
                const double shade = s.hard ? 0.75 + 0.25 * (1 - dy) / 2 : 1.0;
                r += (s.r * shade - r) * w, g += (s.g * shade - g) * w, b += (s.b * shade - b) * w;
            }
            // The top 4 bits give 0..15; subtracting 8 and scaling gives -7.2..6.3, added equally
            // to each channel.
            const double noise = (int(Next(grain) >> 28) - 8) * 0.9;
            row[3 * x + 0] = std::uint8_t(std::clamp(b + noise, 0.0, 255.0));
            row[3 * x + 1] = std::uint8_t(std::clamp(g + noise, 0.0, 255.0));
            row[3 * x + 2] = std::uint8_t(std::clamp(r + noise, 0.0, 255.0));
        }
    }
    return bmp;
}

}  // namespace mq::resources
