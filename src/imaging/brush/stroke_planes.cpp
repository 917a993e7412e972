#include "imaging/brush/stroke_planes.h"

#include <algorithm>
#include <immintrin.h>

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

Columns ColumnMask(std::vector<std::uint8_t>& mask, int stride, int left, int lo, int hi, int block = 16) {
    mask.assign(stride, 0);
    const int first = std::max(0, lo - left), last = std::min(stride - 1, hi - left);
    if (first > last) return {};
    std::fill(mask.begin() + first, mask.begin() + last + 1, 0xFF);
    return {first / block * block, (last + block) / block * block};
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

// What a trial reads: the pictures, the tip, the columns inside the
// picture and the tip's rows that lie inside it.
struct TrialArea {
    const ColourPlanes& src;
    const ColourPlanes& dst;
    const StrokeTipRows& tip;
    const std::uint8_t* inside;
    Columns in;
    int left, top, row0, row1;
};

// Over the stroke's pixels inside the picture: the source's channel sums,
// the current error and the pixel count.
struct StrokeSums {
    std::uint64_t red = 0, green = 0, blue = 0, current = 0, count = 0;
};

// The tip's rows lie far apart in the planes: the rows a few ahead are
// fetched while one is summed.
void FetchAhead(const TrialArea& a, int by) {
    if (by + kAhead > a.row1) return;
    for (int c = 0; c < 3; ++c)
        for (int bx = a.in.begin; bx < a.in.end; bx += 64) {
            _mm_prefetch(reinterpret_cast<const char*>(a.src.at(c, a.left + bx, a.top + by + kAhead)), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(a.dst.at(c, a.left + bx, a.top + by + kAhead)), _MM_HINT_T0);
        }
}

StrokeSums SumStroke(const TrialArea& a) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1);
    __m128i sumR = zero, sumG = zero, sumB = zero, current = zero, count = zero;
    for (int by = a.row0; by <= a.row1; ++by) {
        FetchAhead(a, by);
        const PlaneRows rows(a.src, a.dst, a.left, a.top + by);
        const std::uint8_t* strokeRow = a.tip.stroke.data() + static_cast<std::size_t>(by) * a.tip.stride;
        for (int bx = a.in.begin; bx < a.in.end; bx += 16) {
            const __m128i m = _mm_and_si128(Load(strokeRow + bx), Load(a.inside + bx));
            count = _mm_add_epi64(count, _mm_sad_epu8(_mm_and_si128(m, one), zero));
            AddMasked(Load(rows.s[0] + bx), Load(rows.d[0] + bx), m, sumR, current);
            AddMasked(Load(rows.s[1] + bx), Load(rows.d[1] + bx), m, sumG, current);
            AddMasked(Load(rows.s[2] + bx), Load(rows.d[2] + bx), m, sumB, current);
        }
    }
    return {Total(sumR), Total(sumG), Total(sumB), Total(current), Total(count)};
}

// The trial error, ended once it reaches the threshold.
std::int64_t TrialError(const TrialArea& a, const int colour[3], std::int64_t threshold) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour16[3] = {_mm_set1_epi16(static_cast<short>(colour[0])),
                                 _mm_set1_epi16(static_cast<short>(colour[1])),
                                 _mm_set1_epi16(static_cast<short>(colour[2]))};
    std::int64_t trialError = 0;
    for (int by = a.row0; by <= a.row1 && trialError < threshold; ++by) {
        const PlaneRows rows(a.src, a.dst, a.left, a.top + by);
        const std::size_t t0 = static_cast<std::size_t>(by) * a.tip.stride;
        __m128i rowSum = zero;
        for (int bx = a.in.begin; bx < a.in.end; bx += 16) {
            const std::size_t t = t0 + bx;
            const __m128i m = _mm_and_si128(Load(a.tip.stroke.data() + t), Load(a.inside + bx));
            const __m128i alpha = Load(a.tip.coverage.data() + t), paints = Load(a.tip.painted.data() + t);
            for (int c = 0; c < 3; ++c) {
                const __m128i s = Load(rows.s[c] + bx), d = Load(rows.d[c] + bx);
                const __m128i tried = Select(paints, Blend(d, alpha, colour16[c]), d);
                rowSum = _mm_add_epi64(rowSum, _mm_sad_epu8(_mm_and_si128(AbsDiff(s, tried), m), zero));
            }
        }
        trialError += static_cast<std::int64_t>(Total(rowSum));
    }
    return trialError;
}

// The same two sums thirty-two pixels at a time where the processor has
// AVX2; the tip rows and the column blocks are then whole multiples of 32.
#define MQ_AVX2 [[gnu::target("avx2")]] inline

MQ_AVX2 __m256i Load32(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

MQ_AVX2 std::uint64_t Total32(__m256i v) {
    return Total(_mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
}

MQ_AVX2 __m256i AbsDiff32(__m256i a, __m256i b) { return _mm256_or_si256(_mm256_subs_epu8(a, b), _mm256_subs_epu8(b, a)); }

MQ_AVX2 void AddMasked32(__m256i s, __m256i d, __m256i m, __m256i& sum, __m256i& error) {
    const __m256i zero = _mm256_setzero_si256();
    sum = _mm256_add_epi64(sum, _mm256_sad_epu8(_mm256_and_si256(s, m), zero));
    error = _mm256_add_epi64(error, _mm256_sad_epu8(_mm256_and_si256(AbsDiff32(s, d), m), zero));
}

MQ_AVX2 __m256i BlendHalf32(__m256i d, __m256i a, __m256i colour16) {
    const __m256i mixed = _mm256_add_epi16(_mm256_mullo_epi16(d, a),
                                           _mm256_mullo_epi16(colour16, _mm256_sub_epi16(_mm256_set1_epi16(255), a)));
    return _mm256_srli_epi16(mixed, 8);
}

// Blend for thirty-two pixels. Unpacking and packing work within each
// 128-bit half, so the bytes come back in place.
MQ_AVX2 __m256i Blend32(__m256i d, __m256i a, __m256i colour16) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(BlendHalf32(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(a, zero), colour16),
                               BlendHalf32(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(a, zero), colour16));
}

MQ_AVX2 StrokeSums SumStrokeWide(const TrialArea& a) {
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi8(1);
    __m256i sumR = zero, sumG = zero, sumB = zero, current = zero, count = zero;
    for (int by = a.row0; by <= a.row1; ++by) {
        FetchAhead(a, by);
        const PlaneRows rows(a.src, a.dst, a.left, a.top + by);
        const std::uint8_t* strokeRow = a.tip.stroke.data() + static_cast<std::size_t>(by) * a.tip.stride;
        for (int bx = a.in.begin; bx < a.in.end; bx += 32) {
            const __m256i m = _mm256_and_si256(Load32(strokeRow + bx), Load32(a.inside + bx));
            count = _mm256_add_epi64(count, _mm256_sad_epu8(_mm256_and_si256(m, one), zero));
            AddMasked32(Load32(rows.s[0] + bx), Load32(rows.d[0] + bx), m, sumR, current);
            AddMasked32(Load32(rows.s[1] + bx), Load32(rows.d[1] + bx), m, sumG, current);
            AddMasked32(Load32(rows.s[2] + bx), Load32(rows.d[2] + bx), m, sumB, current);
        }
    }
    return {Total32(sumR), Total32(sumG), Total32(sumB), Total32(current), Total32(count)};
}

MQ_AVX2 std::int64_t TrialErrorWide(const TrialArea& a, const int colour[3], std::int64_t threshold) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i colour16[3] = {_mm256_set1_epi16(static_cast<short>(colour[0])),
                                 _mm256_set1_epi16(static_cast<short>(colour[1])),
                                 _mm256_set1_epi16(static_cast<short>(colour[2]))};
    std::int64_t trialError = 0;
    for (int by = a.row0; by <= a.row1 && trialError < threshold; ++by) {
        const PlaneRows rows(a.src, a.dst, a.left, a.top + by);
        const std::size_t t0 = static_cast<std::size_t>(by) * a.tip.stride;
        __m256i rowSum = zero;
        for (int bx = a.in.begin; bx < a.in.end; bx += 32) {
            const std::size_t t = t0 + bx;
            const __m256i m = _mm256_and_si256(Load32(a.tip.stroke.data() + t), Load32(a.inside + bx));
            const __m256i alpha = Load32(a.tip.coverage.data() + t), paints = Load32(a.tip.painted.data() + t);
            for (int c = 0; c < 3; ++c) {
                const __m256i s = Load32(rows.s[c] + bx), d = Load32(rows.d[c] + bx);
                const __m256i tried = _mm256_blendv_epi8(d, Blend32(d, alpha, colour16[c]), paints);
                rowSum = _mm256_add_epi64(rowSum, _mm256_sad_epu8(_mm256_and_si256(AbsDiff32(s, tried), m), zero));
            }
        }
        trialError += static_cast<std::int64_t>(Total32(rowSum));
    }
    return trialError;
}

const bool kWideStroke = __builtin_cpu_supports("avx2");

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
    stride = (side + 31) / 32 * 32;  // whole blocks of 32 (AVX2) or 16 (SSE2) pixels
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
    const Columns in = ColumnMask(inside, stride, left, 1, src.width() - 2, kWideStroke ? 32 : 16);
    const Columns on = ColumnMask(onPicture, stride, left, 0, src.width() - 1);
    const int row0 = std::max(0, 1 - top), row1 = std::min(side - 1, src.height() - 2 - top);

    const TrialArea area{src, dst, tip, inside.data(), in, left, top, row0, row1};
    const StrokeSums sums = kWideStroke ? SumStrokeWide(area) : SumStroke(area);
    const std::uint64_t n = sums.count;
    const int colour[3] = {static_cast<int>(n ? sums.red / n : 0), static_cast<int>(n ? sums.green / n : 0),
                           static_cast<int>(n ? sums.blue / n : 0)};
    const std::int64_t error = trial.errorStart + static_cast<std::int64_t>(sums.current);
    const std::int64_t threshold = std::max<std::int64_t>(error, 0) / 1024 * trial.multiplier;
    const std::int64_t trialError = kWideStroke ? TrialErrorWide(area, colour, threshold) : TrialError(area, colour, threshold);
    if (trialError >= threshold) return false;

    // Kept: every painted pixel inside Dst, its border rows and columns too.
    const __m128i colour16[3] = {_mm_set1_epi16(static_cast<short>(colour[0])),
                                 _mm_set1_epi16(static_cast<short>(colour[1])),
                                 _mm_set1_epi16(static_cast<short>(colour[2]))};
    const int write0 = std::max(0, -top), write1 = std::min(side - 1, dst.height() - 1 - top);
    for (int by = write0; by <= write1; ++by)
        for (int bx = on.begin; bx < on.end; bx += 16) {
            const std::size_t t = static_cast<std::size_t>(by) * stride + bx;
            const __m128i m = _mm_and_si128(Load(tip.painted.data() + t), Load(onPicture.data() + bx));
            const __m128i a = Load(tip.coverage.data() + t);
            for (int c = 0; c < 3; ++c) {
                std::uint8_t* p = dst.at(c, left + bx, top + by);
                const __m128i d = Load(p);
                Store(p, Select(m, Blend(d, a, colour16[c]), d));
            }
        }
    return true;
}

}  // namespace mq
