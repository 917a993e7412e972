#include "imaging/brush/simulated_stamp.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "imaging/ops/single_math.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace mq {

GradientField::GradientField(const Bitmap& src, RandomGenerator& random)
    : width_(src.width()),
      magnitude_(static_cast<std::size_t>(src.width()) * src.height(), 0),
      direction_(magnitude_.size(), 0.0) {
    for (int y = 1; y < src.height() - 1; ++y) {
        const std::uint8_t* up = src.row(y - 1);
        const std::uint8_t* mid = src.row(y);
        const std::uint8_t* down = src.row(y + 1);
        for (int x = 1; x < src.width() - 1; ++x) {
            const int l = 3 * (x - 1), c = 3 * x, r = 3 * (x + 1);
            int v = std::numeric_limits<int>::min(), h = std::numeric_limits<int>::min();
            for (int k = 0; k < 3; ++k) {
                v = std::max(v, 3 * up[l + k] + 10 * up[c + k] + 3 * up[r + k] - 3 * down[l + k] -
                                    10 * down[c + k] - 3 * down[r + k]);
                h = std::max(h, 3 * up[l + k] + 10 * mid[l + k] + 3 * down[l + k] - 3 * up[r + k] -
                                    10 * mid[r + k] - 3 * down[r + k]);
            }
            const std::size_t i = index(x, y);
            magnitude_[i] = (std::abs(h) + std::abs(v)) / 32;
            direction_[i] = magnitude_[i] == 0
                                ? random.next(628) / 1000.0
                                : static_cast<double>(Atan2Single(v, h)) + 1.5707;
        }
    }
}

WorkingBrush::WorkingBrush(const BrushBitmap& brush)
    : width_(brush.width()),
      height_(brush.height()),
      colour_(3 * static_cast<std::size_t>(width_) * height_),
      alpha_(colour_.size()) {
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = brush.row(y);
        for (int x = 0; x < width_; ++x, p += 4) {
            const std::size_t i = 3 * (static_cast<std::size_t>(y) * width_ + x);
            std::copy(p, p + 3, colour_.begin() + static_cast<std::ptrdiff_t>(i));
            std::fill_n(alpha_.begin() + static_cast<std::ptrdiff_t>(i), 3, p[3]);
        }
    }
}

namespace {

// v div 255 for 0 <= v <= 65025, exactly.
inline int Div255(int v) { return (v + 1 + (v >> 8)) >> 8; }

// One run of channel bytes: with alpha 0 the mix is the canvas byte itself
// and the blend gives it back unchanged, so no byte needs skipping.
void BlendRun(std::uint8_t* canvas, const std::uint8_t* colour, const std::uint8_t* alpha, int count, int opacity) {
    const int rest = 255 - opacity;
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), one = _mm_set1_epi16(1);
    const __m128i a16 = _mm_set1_epi16(static_cast<short>(opacity)), b16 = _mm_set1_epi16(static_cast<short>(rest));
    const auto div255 = [&](__m128i v) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    for (; i + 8 <= count; i += 8) {
        const __m128i c = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(canvas + i)), zero);
        const __m128i s = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(colour + i)), zero);
        const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + i)), zero);
        const __m128i m = div255(_mm_add_epi16(_mm_mullo_epi16(c, _mm_sub_epi16(full, a)), _mm_mullo_epi16(s, a)));
        const __m128i out = div255(_mm_add_epi16(_mm_mullo_epi16(b16, c), _mm_mullo_epi16(a16, m)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(canvas + i), _mm_packus_epi16(out, zero));
    }
#endif
    for (; i < count; ++i) {
        const int a = alpha[i];
        const int m = Div255(canvas[i] * (255 - a) + colour[i] * a);
        canvas[i] = static_cast<std::uint8_t>(Div255(rest * canvas[i] + opacity * m));
    }
}

}  // namespace

void StampBrush(Bitmap& canvas, const WorkingBrush& brush, int x, int y, int opacity) {
    const int y0 = std::max(0, -y), y1 = std::min(brush.height(), canvas.height() - y);
    const int x0 = std::max(0, -x), x1 = std::min(brush.width(), canvas.width() - x);
    if (x0 >= x1) return;
    for (int by = y0; by < y1; ++by)
        BlendRun(canvas.row(y + by) + 3 * (x + x0), brush.colourRow(by) + 3 * x0, brush.alphaRow(by) + 3 * x0,
                 3 * (x1 - x0), opacity);
}

std::vector<Point> StrokePath(int x0, int y0, double theta, double kappa, int n, const Bend& bend,
                              RandomGenerator& random) {
    std::vector<Point> path;
    path.reserve(static_cast<std::size_t>(std::max(0, n + 1)));
    for (int s = 0; s <= n; ++s) {
        path.push_back({x0 + static_cast<int>(std::floor(s * std::cos(theta))),
                        y0 + static_cast<int>(std::floor(s * std::sin(theta)))});
        if (random.next(100) > bend.above) kappa += random.nextReal() * bend.range - bend.range / 2;
        theta += kappa;
    }
    return path;
}

void StampPath(Bitmap& canvas, const WorkingBrush& brush, const std::vector<Point>& path, int opacity) {
    for (const Point& p : path) StampBrush(canvas, brush, p.x, p.y, opacity);
}

std::int64_t AbsDiffSum(const Bitmap& a, const Bitmap& b, int left, int top, int right, int bottom) {
    std::int64_t sum = 0;
    const int bytes = 3 * (right - left + 1);
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t* p = a.row(y) + 3 * left;
        const std::uint8_t* q = b.row(y) + 3 * left;
        int i = 0;
#ifdef __SSE2__
        __m128i total = _mm_setzero_si128();
        for (; i + 16 <= bytes; i += 16)
            total = _mm_add_epi64(total, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)),
                                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i))));
        sum += _mm_cvtsi128_si64(total) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total));
#endif
        for (; i < bytes; ++i) sum += std::abs(p[i] - q[i]);
    }
    return sum;
}

}  // namespace mq
