#include "imaging/brush/stroke_planes.h"

#include <algorithm>
#include <emmintrin.h>
#include <xmmintrin.h>

namespace mq {

namespace {

constexpr int kAhead = 4;

__m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
__m128i AbsDiff(__m128i a, __m128i b) { return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)); }
std::uint64_t Total(__m128i v) {
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(v)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
}

// (d x a + colour x (255 - a)) shr 8 for sixteen pixels; the sum stays below 65536.
__m128i Blend(__m128i d, __m128i a, __m128i colour16) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    auto half = [&](__m128i dd, __m128i aa) {
        const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(dd, aa), _mm_mullo_epi16(colour16, _mm_sub_epi16(full, aa)));
        return _mm_srli_epi16(mixed, 8);
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(a, zero)),
                            half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(a, zero)));
}

__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// The tip columns whose picture columns lie within lo .. hi: a byte mask,
// and the blocks of sixteen that hold them, begin .. end (end excluded).
// Blocks outside contribute nothing, so the loops skip them: a tip larger
// than the picture (the first strokes of a preview) mostly lies outside.
struct Columns {
    int begin = 0, end = 0;
};

Columns ColumnMask(std::vector<std::uint8_t>& mask, int stride, int left, int lo, int hi) {
    mask.assign(stride, 0);
    const int first = std::max(0, lo - left), last = std::min(stride - 1, hi - left);
    if (first > last) return {};
    std::fill(mask.begin() + first, mask.begin() + last + 1, 0xFF);
    return {first / 16 * 16, (last + 16) / 16 * 16};
}

// The three channels' rows of Src and Dst at column x of row y.
struct PlaneRows {
    PlaneRows(const ColourPlanes& src, const ColourPlanes& dst, int x, int y)
        : s{src.at(0, x, y), src.at(1, x, y), src.at(2, x, y)}, d{dst.at(0, x, y), dst.at(1, x, y), dst.at(2, x, y)} {}
    const std::uint8_t* s[3];
    const std::uint8_t* d[3];
};

// Adds the masked source to `sum` and the masked |source - painting| to
// `error`, sixteen pixels at a time.
inline void AddMasked(__m128i s, __m128i d, __m128i m, __m128i& sum, __m128i& error) {
    const __m128i zero = _mm_setzero_si128();
    sum = _mm_add_epi64(sum, _mm_sad_epu8(_mm_and_si128(s, m), zero));
    error = _mm_add_epi64(error, _mm_sad_epu8(_mm_and_si128(AbsDiff(s, d), m), zero));
}

}  // namespace

ColourPlanes::ColourPlanes(const Bitmap& bmp)
    : width_(bmp.width()), height_(bmp.height()), stride_(static_cast<std::size_t>(bmp.width()) + 2 * kMargin) {
    for (auto& plane : plane_) plane.assign(stride_ * height_, 0);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = bmp.row(y);
        for (int x = 0; x < width_; ++x, p += 3)
            for (int c = 0; c < 3; ++c) *at(c, x, y) = p[2 - c];
    }
}

void ColourPlanes::writeTo(Bitmap& bmp) const {
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* p = bmp.row(y);
        for (int x = 0; x < width_; ++x, p += 3)
            for (int c = 0; c < 3; ++c) p[2 - c] = *at(c, x, y);
    }
}

void StrokeTipRows::build(const Bitmap& tip) {
    side = tip.width();
    stride = (side + 15) / 16 * 16;
    const std::size_t n = static_cast<std::size_t>(stride) * side;
    coverage.assign(n, 255);
    stroke.assign(n, 0);
    painted.assign(n, 0);
    for (int by = 0; by < side; ++by)
        for (int bx = 0; bx < side; ++bx) {
            const std::uint8_t a = tip.pixel(bx, by)[2];
            const std::size_t i = static_cast<std::size_t>(by) * stride + bx;
            coverage[i] = a;
            if (a >= 250) continue;
            stroke[i] = 0xFF;
            if (bx >= 1 && by >= 1 && bx <= side - 2 && by <= side - 2) painted[i] = 0xFF;
        }
}

bool TryStroke(const ColourPlanes& src, ColourPlanes& dst, const StrokeTipRows& tip, const StrokeTrial& trial,
               int x, int y) {
    const int side = tip.side, stride = tip.stride;
    const int left = x - (side >> 1), top = y - (side >> 1);
    thread_local std::vector<std::uint8_t> inside, onPicture;
    const Columns in = ColumnMask(inside, stride, left, 1, src.width() - 2);
    const Columns on = ColumnMask(onPicture, stride, left, 0, src.width() - 1);
    const int row0 = std::max(0, 1 - top), row1 = std::min(side - 1, src.height() - 2 - top);
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1);

    // The colour and the current error. The tip's rows lie far apart in the
    // planes: the rows a few ahead are fetched while one is summed.
    __m128i sumR = zero, sumG = zero, sumB = zero, current = zero, count = zero;
    for (int by = row0; by <= row1; ++by) {
        if (by + kAhead <= row1)
            for (int c = 0; c < 3; ++c)
                for (int bx = in.begin; bx < in.end; bx += 64) {
                    _mm_prefetch(reinterpret_cast<const char*>(src.at(c, left + bx, top + by + kAhead)), _MM_HINT_T0);
                    _mm_prefetch(reinterpret_cast<const char*>(dst.at(c, left + bx, top + by + kAhead)), _MM_HINT_T0);
                }
        const PlaneRows rows(src, dst, left, top + by);
        const std::uint8_t* strokeRow = tip.stroke.data() + static_cast<std::size_t>(by) * stride;
        for (int bx = in.begin; bx < in.end; bx += 16) {
            const __m128i m = _mm_and_si128(Load(strokeRow + bx), Load(inside.data() + bx));
            count = _mm_add_epi64(count, _mm_sad_epu8(_mm_and_si128(m, one), zero));
            AddMasked(Load(rows.s[0] + bx), Load(rows.d[0] + bx), m, sumR, current);
            AddMasked(Load(rows.s[1] + bx), Load(rows.d[1] + bx), m, sumG, current);
            AddMasked(Load(rows.s[2] + bx), Load(rows.d[2] + bx), m, sumB, current);
        }
    }
    const std::uint64_t n = Total(count);
    const auto meanOf = [n](__m128i sum) { return _mm_set1_epi16(static_cast<short>(n ? Total(sum) / n : 0)); };
    const __m128i colour[3] = {meanOf(sumR), meanOf(sumG), meanOf(sumB)};
    const std::int64_t error = trial.errorStart + static_cast<std::int64_t>(Total(current));
    const std::int64_t threshold = std::max<std::int64_t>(error, 0) / 1024 * trial.multiplier;

    // The trial error, ended once it reaches the threshold.
    std::int64_t trialError = 0;
    for (int by = row0; by <= row1 && trialError < threshold; ++by) {
        const PlaneRows rows(src, dst, left, top + by);
        const std::size_t t0 = static_cast<std::size_t>(by) * stride;
        __m128i rowSum = zero;
        for (int bx = in.begin; bx < in.end; bx += 16) {
            const std::size_t t = t0 + bx;
            const __m128i m = _mm_and_si128(Load(tip.stroke.data() + t), Load(inside.data() + bx));
            const __m128i a = Load(tip.coverage.data() + t), paints = Load(tip.painted.data() + t);
            for (int c = 0; c < 3; ++c) {
                const __m128i s = Load(rows.s[c] + bx), d = Load(rows.d[c] + bx);
                const __m128i tried = Select(paints, Blend(d, a, colour[c]), d);
                rowSum = _mm_add_epi64(rowSum, _mm_sad_epu8(_mm_and_si128(AbsDiff(s, tried), m), zero));
            }
        }
        trialError += static_cast<std::int64_t>(Total(rowSum));
    }
    if (trialError >= threshold) return false;

    // Kept: every painted pixel inside Dst, its border rows and columns too.
    const int write0 = std::max(0, -top), write1 = std::min(side - 1, dst.height() - 1 - top);
    for (int by = write0; by <= write1; ++by)
        for (int bx = on.begin; bx < on.end; bx += 16) {
            const std::size_t t = static_cast<std::size_t>(by) * stride + bx;
            const __m128i m = _mm_and_si128(Load(tip.painted.data() + t), Load(onPicture.data() + bx));
            const __m128i a = Load(tip.coverage.data() + t);
            for (int c = 0; c < 3; ++c) {
                std::uint8_t* p = dst.at(c, left + bx, top + by);
                const __m128i d = Load(p);
                Store(p, Select(m, Blend(d, a, colour[c]), d));
            }
        }
    return true;
}

}  // namespace mq
