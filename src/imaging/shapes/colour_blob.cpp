#include "imaging/shapes/colour_blob.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace mq {

namespace {

int Distance(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

bool IsWhite(const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

bool SameColour(const std::uint8_t* a, const std::uint8_t* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// The offset of a ray's point at length m: Floor of the single-precision
// direction times m, taken exactly.
int Along(float direction, int m) { return static_cast<int>(std::floor(static_cast<double>(direction) * m)); }

// The length of one ray before smoothing: the first step whose point lies
// outside the picture, or the step after the one that spent the budget.
int RayLength(const Bitmap& src, const Bitmap& dst, float c, float s, long long budget, int costFactor,
              ColourBlob& blob) {
    const int w = src.width(), h = src.height();
    int m = 1;
    while (budget > 0) {
        const int px = blob.x + Along(c, m), py = blob.y + Along(s, m);
        if (px < 0 || py < 0 || px >= w || py >= h) break;
        blob.minX = std::min(blob.minX, px);
        blob.minY = std::min(blob.minY, py);
        blob.maxX = std::max(blob.maxX, px);
        blob.maxY = std::max(blob.maxY, py);
        ++blob.samples;
        long long v = Distance(src.pixel(px, py), blob.colour) - Distance(dst.pixel(px, py), blob.colour) / 19;
        if (v > 300)
            v *= 4;
        else if (v > 120)
            v *= 2;
        budget -= v * costFactor;
        ++m;
    }
    return m;
}

}  // namespace

BlobRays::BlobRays() {
    for (int i = 0; i < kBlobRays; ++i) {
        cos[i] = static_cast<float>(std::cos(i * 0.0419));
        sin[i] = static_cast<float>(std::sin(i * 0.0419));
    }
}

bool ChooseBlobCentre(const Bitmap& src, const Bitmap& dst, bool early, int limit, RandomGenerator& random,
                      ColourBlob& blob) {
    const int w = dst.width(), h = dst.height();
    for (int tries = 0;;) {
        int x = random.next(w - 1), y = random.next(h - 1);
        for (int again = 0; early && again < 4 && !IsWhite(dst.pixel(x, y)); ++again) {
            x = random.next(w - 1);
            y = random.next(h - 1);
        }
        const std::uint8_t* s = src.pixel(x, y);
        const std::uint8_t* d = dst.pixel(x, y);
        blob.x = x;
        blob.y = y;
        std::memcpy(blob.colour, s, 3);
        blob.diff = Distance(d, s);
        if (IsWhite(d) && s[0] + s[1] + s[2] < 700) return true;
        if (++tries == 10) return false;
        if (blob.diff > limit) return true;
    }
}

void GrowBlob(const Bitmap& src, const Bitmap& dst, const BlobRays& rays, int startBudget, int costFactor,
              RandomGenerator& random, ColourBlob& blob) {
    blob.minX = dst.width();
    blob.minY = dst.height();
    blob.maxX = blob.maxY = 0;
    blob.samples = 0;
    int previous = 0;
    for (int i = 0; i < kBlobRays; ++i) {
        int m = RayLength(src, dst, rays.cos[i], rays.sin[i], startBudget, costFactor, blob);
        if (previous > 0) m = (4 * m + 7 * previous) / 11;
        m = m * (100 - random.next(6)) / 100;
        previous = m;
        blob.outline[i] = {blob.x + Along(rays.cos[i], m), blob.y + Along(rays.sin[i], m)};
    }
}

long long BlobWork(const ColourBlob& blob) {
    if (blob.minX > blob.maxX || blob.minY > blob.maxY) return blob.samples;
    return blob.samples + static_cast<long long>(blob.maxX - blob.minX + 1) * (blob.maxY - blob.minY + 1);
}

void BlobPainter::lay(Bitmap& dst, const ColourBlob& blob, RandomGenerator& random) {
    const bool boxed = blob.minX <= blob.maxX && blob.minY <= blob.maxY;
    if (boxed) {
        drawBox(dst, blob);
        if (std::abs(blob.minX - blob.maxX) + std::abs(blob.minY - blob.maxY) >= 20) printPaper(blob);
    }
    const int base = random.next(30 - blob.diff * 30 / 765) + 5;
    if (boxed) blend(dst, blob, base, random);
}

void BlobPainter::drawBox(const Bitmap& dst, const ColourBlob& blob) {
    const std::size_t bytes = static_cast<std::size_t>(blob.maxX - blob.minX + 1) * 3;
    for (int y = blob.minY; y <= blob.maxY; ++y) std::memcpy(canvas_.pixel(blob.minX, y), dst.pixel(blob.minX, y), bytes);
    const Rgb colour{blob.colour[2], blob.colour[1], blob.colour[0]};
    FillSpans(canvas_, spans_.polygonCover(blob.outline, {blob.minX, blob.minY, blob.maxX + 1, blob.maxY + 1}), colour);
}

void BlobPainter::printPaper(const ColourBlob& blob) {
    const int mean = paper_.mean();
    const int shift = blob.colour[2];  // the blob's red moves the paper pattern
    for (int py = blob.minY; py <= blob.maxY; ++py) {
        std::uint8_t* p = canvas_.pixel(blob.minX, py);
        for (int px = blob.minX; px <= blob.maxX; ++px, p += 3) {
            if (!SameColour(p, blob.colour)) continue;
            const int o = (mean - paper_.at((px + shift) % 1023, py % 767)) * 64 / 255;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::clamp(blob.colour[c] + o, 0, 255));
        }
    }
}

void BlobPainter::blend(Bitmap& dst, const ColourBlob& blob, int base, RandomGenerator& random) {
    const int columns = blob.maxX - blob.minX + 1, rows = blob.maxY - blob.minY + 1;
    jitter_.resize(static_cast<std::size_t>(columns) * rows);
    // Drawn columns outer, as the pixels are laid; mixed row by row.
    for (std::uint8_t& j : jitter_) j = static_cast<std::uint8_t>(random.next(5));
    for (int row = 0; row < rows; ++row) {
        const int py = blob.minY + row, dy = py - blob.y;
        const std::uint8_t* c = canvas_.pixel(blob.minX, py);
        std::uint8_t* d = dst.pixel(blob.minX, py);
        for (int column = 0; column < columns; ++column, c += 3, d += 3) {
            if (SameColour(c, d)) continue;  // the mix keeps the painting
            const int dx = blob.minX + column - blob.x;
            const int r = static_cast<int>(std::floor(std::sqrt(static_cast<double>(dy * dy + dx * dx))));
            const int a = std::clamp(base + r / 6 + jitter_[static_cast<std::size_t>(column) * rows + row], 0, 90);
            for (int i = 0; i < 3; ++i) d[i] = static_cast<std::uint8_t>((a * d[i] + (100 - a) * c[i]) / 100);
        }
    }
}

}  // namespace mq
