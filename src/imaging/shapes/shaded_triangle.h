// A triangle whose corners carry colours, filled with the colours shaded
// smoothly between them, row by row and pixel by pixel in 32-bit floats.
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "imaging/picture.h"

namespace mq {

struct ShadedVertex {
    int X = 0, Y = 0;
    float R = 0, G = 0, B = 0;
};

struct TShadedTriangle {
    std::array<ShadedVertex, 3> v;
};

// One row's run of the fill: columns first .. last (both drawn) of row y,
// the colour at the first in the lanes blue, green, red (and a spare lane),
// and its step per pixel.
struct ShadedSpan {
    int y = 0, first = 0, last = -1;
    __m128 colour{}, step{};
};

// The runs of the triangle on a picture of width x height, from the top:
// row(span) for each. The vertices are ordered by row (a tie keeps the
// rule: the later of two vertices on the lowest row goes last, and of the
// first two the one on a row not above the other goes first). Each edge
// advances per row by its difference over its height (a height of 0
// counting as 0.001); the upper half covers rows V0.Y .. V1.Y - 1 and the
// lower half V1.Y .. V2.Y - 1, so the bottom vertex's row is not drawn. A
// run starts at its left edge rounded half to even (at column 0, with the
// colour carried there, when the edge lies left of the picture) and ends
// before its right edge rounded (at the last column when the edge lies
// beyond it). Rows above the picture only advance the edges; the first row
// below it ends the fill. Every quotient and sum is worked in double
// precision and kept as a float. Rows above `firstRow`, and rows for which
// wanted(y) is false, are walked without being handed out.
struct EveryRow {
    bool operator()(int) const { return true; }
};
template <class RowFn, class WantedFn = EveryRow>
void ShadeTriangleRows(int width, int height, TShadedTriangle triangle, RowFn&& row, int firstRow = 0,
                       WantedFn&& wanted = {});

// The pixel (bytes B G R and a fourth) of a colour: each channel the colour
// truncated toward zero and kept within 0..255.
inline std::uint32_t ShadedBytes(__m128 colour) {
    const __m128 kept = _mm_min_ps(_mm_max_ps(colour, _mm_setzero_ps()), _mm_set1_ps(255));
    const __m128i whole = _mm_cvttps_epi32(kept);
    const __m128i words = _mm_packs_epi32(whole, whole);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

// The run's pixels as bytes B G R from `out` on, pixel `first` first, the
// colour advancing by its step from one to the next; nothing past the last
// pixel's three bytes is written. The sum of two floats worked in double
// precision and kept as a float is their float sum, rounded once: double
// holds more than twice a float's digits, so the lanes add in single
// precision.
inline void ShadeSpan(const ShadedSpan& span, std::uint8_t* out) {
    if (span.last < span.first) return;
    __m128 c = span.colour;
    for (int x = span.first; x < span.last; ++x, out += 3, c = _mm_add_ps(c, span.step)) {
        const std::uint32_t bytes = ShadedBytes(c);
        std::memcpy(out, &bytes, 4);  // the fourth byte is the next pixel's, written next
    }
    const std::uint32_t bytes = ShadedBytes(c);
    std::memcpy(out, &bytes, 3);
}

// Pixel x (first <= x <= last) of the run, as bytes B G R and a fourth.
inline std::uint32_t ShadedPixel(const ShadedSpan& span, int x) {
    __m128 c = span.colour;
    for (int i = span.first; i < x; ++i) c = _mm_add_ps(c, span.step);
    return ShadedBytes(c);
}

// Fills the triangle into the picture; vertices may lie outside it.
void ShadeTriangle(Bitmap& bmp, TShadedTriangle triangle);

namespace shade_rows {

inline float Stored(double v) { return static_cast<float>(v); }

// A height of exactly 0 counts as 0.001.
inline float Height(int from, int to) { return to == from ? 0.001f : Stored(double(to) - from); }

// One edge walked down the rows: its column and colour (lanes x, blue,
// green, red), and their steps; the lanes add as the single floats would.
struct Edge {
    __m128 at, step;

    Edge(const ShadedVertex& a, const ShadedVertex& b, float h) {
        const double x = a.X, c[3] = {a.B, a.G, a.R}, to[3] = {b.B, b.G, b.R};
        at = _mm_setr_ps(static_cast<float>(a.X), a.B, a.G, a.R);
        step = _mm_setr_ps(Stored((double(b.X) - x) / h), Stored((to[0] - c[0]) / h), Stored((to[1] - c[1]) / h),
                           Stored((to[2] - c[2]) / h));
    }
    float x() const { return _mm_cvtss_f32(at); }
    void advance() { at = _mm_add_ps(at, step); }
};

// v rounded half to even, as nearbyint does in the default rounding mode:
// below 2^23 adding and taking away 2^23 leaves the nearest whole number.
inline int Rounded(float v) {
    constexpr float kWhole = 8388608.0f;
    float r = v;
    if (v > -kWhole && v < kWhole) {
        const float shift = v < 0 ? -kWhole : kWhole;
        r = (v + shift) - shift;
    }
    return static_cast<int>(std::clamp<double>(r, -2e9, 2e9));
}

// Lanes 1 .. 3 of an edge's (x, blue, green, red): the colour, with a
// spare lane of 0.
inline __m128 ColourLanes(__m128 xColour) {
    return _mm_castsi128_ps(_mm_srli_si128(_mm_castps_si128(xColour), 4));
}

// Two pairs of doubles (x, blue) and (green, red) kept as floats, as a
// colour.
inline __m128 ColourOf(__m128d xBlue, __m128d greenRed) {
    return ColourLanes(_mm_movelh_ps(_mm_cvtpd_ps(xBlue), _mm_cvtpd_ps(greenRed)));
}

// The run of row y between the edges. Its width and the colours' steps and
// carried colours are worked in pairs of doubles, each lane as one double.
inline bool Span(int width, int y, const Edge& left, const Edge& right, ShadedSpan& span) {
    const float lx = left.x(), rx = right.x();
    const __m128d l0 = _mm_cvtps_pd(left.at), l1 = _mm_cvtps_pd(_mm_movehl_ps(left.at, left.at));
    const __m128d r0 = _mm_cvtps_pd(right.at), r1 = _mm_cvtps_pd(_mm_movehl_ps(right.at, right.at));
    const __m128d d0 = _mm_sub_pd(r0, l0), d1 = _mm_sub_pd(r1, l1);
    float w = Stored(_mm_cvtsd_f64(d0) + 1);
    if (w == 0) w = 0.001f;
    const __m128d across = _mm_set1_pd(w);
    // The steps kept as floats, then read back as doubles for the carry.
    const __m128 s0 = _mm_cvtpd_ps(_mm_div_pd(d0, across)), s1 = _mm_cvtpd_ps(_mm_div_pd(d1, across));
    span.step = ColourLanes(_mm_movelh_ps(s0, s1));
    span.y = y;
    if (lx < 0) {
        span.first = 0;
        const __m128d by = _mm_set1_pd(-double(lx));
        span.colour = ColourOf(_mm_add_pd(l0, _mm_mul_pd(_mm_cvtps_pd(s0), by)),
                               _mm_add_pd(l1, _mm_mul_pd(_mm_cvtps_pd(s1), by)));
    } else {
        span.first = Rounded(lx);
        span.colour = ColourLanes(left.at);
    }
    span.last = double(rx) - 1 > width - 1 ? width - 1 : Rounded(rx) - 1;
    return span.first <= span.last;
}

}  // namespace shade_rows

// The rows of a triangle walked one at a time from its top corner's: the
// edges ShadeTriangleRows walks, at the row they stand at. A copy goes on
// from where it was taken.
class TriangleRows {
public:
    explicit TriangleRows(TShadedTriangle triangle)
        : v_(Sorted(triangle.v)),
          v1Right_(v_[1].X > shade_rows::Stored((double(v_[2].X) - v_[0].X) * shade_rows::Height(v_[0].Y, v_[1].Y) /
                                                     shade_rows::Height(v_[0].Y, v_[2].Y) +
                                                 v_[0].X)),
          long_(v_[0], v_[2], shade_rows::Height(v_[0].Y, v_[2].Y)),
          short_(v_[0], v_[1], shade_rows::Height(v_[0].Y, v_[1].Y)),
          row_(v_[0].Y) {
        if (row_ == v_[1].Y) lowerHalf();
    }

    int row() const { return row_; }
    // Past the last row: the bottom corner's row is not drawn.
    bool done() const { return row_ >= v_[2].Y; }
    void advance() {
        long_.advance();
        short_.advance();
        if (++row_ == v_[1].Y) lowerHalf();
    }
    // The run of this row on a picture `width` wide; false when empty.
    bool span(int width, ShadedSpan& s) const {
        return v1Right_ ? shade_rows::Span(width, row_, long_, short_, s) : shade_rows::Span(width, row_, short_, long_, s);
    }

private:
    // By row; a tie keeps the rule of ShadeTriangleRows.
    static std::array<ShadedVertex, 3> Sorted(std::array<ShadedVertex, 3> v) {
        int lowest = v[1].Y > v[0].Y ? 1 : 0;
        if (v[2].Y > v[lowest].Y) lowest = 2;
        if (lowest != 2) std::swap(v[lowest], v[2]);
        if (!(v[1].Y > v[0].Y)) std::swap(v[0], v[1]);
        return v;
    }
    // From the middle corner's row the short edge runs on to the bottom.
    void lowerHalf() { short_ = shade_rows::Edge(v_[1], v_[2], shade_rows::Height(v_[1].Y, v_[2].Y)); }

    std::array<ShadedVertex, 3> v_;
    bool v1Right_;
    shade_rows::Edge long_, short_;
    int row_;
};

template <class RowFn, class WantedFn>
void ShadeTriangleRows(int width, int height, TShadedTriangle triangle, RowFn&& row, int firstRow, WantedFn&& wanted) {
    ShadedSpan span;
    for (TriangleRows rows(triangle); !rows.done(); rows.advance()) {
        const int y = rows.row();
        if (y > height - 1) return;  // the first row below the picture ends the fill
        if (y >= firstRow && y >= 0 && wanted(y) && rows.span(width, span)) row(span);
    }
}

}  // namespace mq
