// A 3-D brush stamp's row eight pixels at a time, one 32-bit lane a pixel.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "imaging/brush/brush3d_stamp_forms.h"

#if defined(__x86_64__)

#include <immintrin.h>

// Everything below, the walk through a stroke's rows included, is compiled
// for AVX2, so that the row kernel is inlined into the walk. The headers
// above are read before, so none of their functions is.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#include "imaging/brush/brush3d_stroke_walk.h"

namespace mq {

namespace {

#define MQ_AVX2 [[gnu::target("avx2")]] inline

MQ_AVX2 __m256i Bytes8(const std::uint8_t* p) {
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

// Eight pixels' colours, B G R in the low three bytes of each lane; reads
// 28 bytes.
MQ_AVX2 __m256i Pixels8(const std::uint8_t* p) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i low = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), spread);
    const __m128i high = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12)), spread);
    return _mm256_set_m128i(high, low);
}

// value x times shr 16.
MQ_AVX2 __m256i Times(__m256i value, __m256i times) {
    return _mm256_srli_epi32(_mm256_mullo_epi32(value, times), 16);
}

MQ_AVX2 __m256i Channel(__m256i pixels, int shift) {
    return _mm256_and_si256(_mm256_srli_epi32(pixels, shift), _mm256_set1_epi32(0xff));
}

// ((256 - e) x old + (e x s x p) shr 8) shr 8.
MQ_AVX2 __m256i Blend(__m256i old, __m256i keep, __m256i es, __m256i p) {
    return _mm256_srli_epi32(
        _mm256_add_epi32(_mm256_mullo_epi32(keep, old), _mm256_srli_epi32(_mm256_mullo_epi32(es, p), 8)), 8);
}

MQ_AVX2 int Lanes(__m256i mask) { return _mm256_movemask_ps(_mm256_castsi256_ps(mask)); }

// All ones in lane i where bit i of `lanes` is set.
MQ_AVX2 __m256i PaintedLanes(int lanes) {
    const __m256i bits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    return _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(lanes), bits), bits);
}

// Writes eight pixels' colours back as Pixels8 read them: 24 bytes, the
// unpainted lanes holding the bytes they were read with.
MQ_AVX2 void StorePixels8(std::uint8_t* p, __m256i pixels) {
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m128i low = _mm_shuffle_epi8(_mm256_castsi256_si128(pixels), pack);
    const __m128i high = _mm_shuffle_epi8(_mm256_extracti128_si256(pixels, 1), pack);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), low);
    _mm_storeu_si32(p + 8, _mm_srli_si128(low, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 12), high);
    _mm_storeu_si32(p + 20, _mm_srli_si128(high, 8));
}

MQ_AVX2 __m256i AbsDiff(const std::uint8_t* source, __m256i paint) {
    return _mm256_abs_epi32(_mm256_sub_epi32(Bytes8(source), paint));
}

// The row kernel with the stroke's paint in vectors; the pixels short of a
// whole eight, and those from where the limit is passed below level 1700,
// one at a time.
class WideRows {
public:
    MQ_AVX2 explicit WideRows(const StampPaint& k)
        : k_(k),
          red_{_mm256_set1_epi32(k.r), _mm256_set1_epi32(k.r2)},
          green_{_mm256_set1_epi32(k.g), _mm256_set1_epi32(k.g2)},
          blue_{_mm256_set1_epi32(k.b), _mm256_set1_epi32(k.b2)},
          opacityTimes_(_mm256_set1_epi32(k.opacityTimes)),
          closeFrom_(_mm256_set1_epi32(k.closeBelow - 1)),
          closeTimes_(_mm256_set1_epi32(k.closeTimes)),
          penaltyTimes_(_mm256_set1_epi32(k.penaltyTimes)) {}

    [[gnu::always_inline]] MQ_AVX2 bool row(const StampRow& row, int from, int to, int wideTo,
                                            std::int64_t& mismatches) const {
        const __m256i c256 = _mm256_set1_epi32(256), zero = _mm256_setzero_si256();
        int xx = from;
        for (; xx + 7 <= wideTo; xx += 8) {
            Measured m;
            if (!measure(row, xx, m)) continue;
            const int count = __builtin_popcount(static_cast<unsigned>(m.mismatched));
            // The pixel that passes the limit ends the stroke: one at a time from here.
            if (k_.below1700 && mismatches + count > k_.limit) return StampPixels(row, k_, xx, to, mismatches);
            mismatches += count;
            const __m256i am = Times(m.a, opacityTimes_);
            const __m256i far = _mm256_cmpgt_epi32(m.diff, closeFrom_);
            const __m256i times = _mm256_blendv_epi8(closeTimes_, penaltyTimes_, far);
            const __m256i pen = Times(_mm256_mullo_epi32(m.diff, _mm256_set1_epi32(10)), times);
            const __m256i e = _mm256_min_epi32(_mm256_set1_epi32(255), _mm256_max_epi32(zero, _mm256_sub_epi32(am, pen)));
            const int painted = Lanes(_mm256_and_si256(m.valid, _mm256_cmpgt_epi32(e, _mm256_set1_epi32(4))));
            if (painted == 0) continue;
            const __m256i es = _mm256_mullo_epi32(e, Bytes8(row.shade + row.brushRow + xx));
            const __m256i keep = _mm256_sub_epi32(c256, e);
            std::uint8_t* const d = row.dst + 3 * xx;
            const __m256i old = Pixels8(d);
            const __m256i low = _mm256_set1_epi32(0xff);
            const __m256i blended = _mm256_or_si256(
                _mm256_or_si256(_mm256_and_si256(Blend(Channel(old, 0), keep, es, m.pb), low),
                                _mm256_slli_epi32(_mm256_and_si256(Blend(Channel(old, 8), keep, es, m.pg), low), 8)),
                _mm256_slli_epi32(_mm256_and_si256(Blend(Channel(old, 16), keep, es, m.pr), low), 16));
            StorePixels8(d, _mm256_blendv_epi8(old, blended, PaintedLanes(painted)));
        }
        return xx > to || StampPixels(row, k_, xx, to, mismatches);
    }

    [[gnu::always_inline]] MQ_AVX2 int count(const StampRow& row, int from, int to) const {
        int mismatches = 0, xx = from;
        for (; xx + 7 <= to; xx += 8) {
            Measured m;
            if (measure(row, xx, m)) mismatches += __builtin_popcount(static_cast<unsigned>(m.mismatched));
        }
        return mismatches + CountMismatches(row, k_, xx, to);
    }

private:
    // One channel's colour c and light colour c2: (c x A + c2 x (256 - A)) shr 8.
    struct Paint {
        __m256i colour, light;
        MQ_AVX2 __m256i of(__m256i a, __m256i inverse) const {
            return _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(colour, a), _mm256_mullo_epi32(light, inverse)),
                                     8);
        }
    };
    // The eight pixels from column xx: their alpha, the lanes of alpha 15 or
    // more, the paint of each channel, D and the mismatched lanes.
    struct Measured {
        __m256i a, valid, pr, pg, pb, diff;
        int mismatched;
    };
    // False when no lane has alpha enough to paint.
    [[gnu::always_inline]] MQ_AVX2 bool measure(const StampRow& row, int xx, Measured& m) const {
        m.a = Bytes8(row.alpha + row.brushRow + static_cast<std::size_t>(xx));
        m.valid = _mm256_cmpgt_epi32(m.a, _mm256_set1_epi32(14));
        if (Lanes(m.valid) == 0) return false;
        const __m256i inverse = _mm256_sub_epi32(_mm256_set1_epi32(256), m.a);
        m.pr = red_.of(m.a, inverse), m.pg = green_.of(m.a, inverse), m.pb = blue_.of(m.a, inverse);
        m.diff = _mm256_add_epi32(_mm256_add_epi32(AbsDiff(row.red + xx, m.pr), AbsDiff(row.green + xx, m.pg)),
                                  _mm256_add_epi32(AbsDiff(row.blue + xx, m.pb), _mm256_set1_epi32(1)));
        m.mismatched = Lanes(_mm256_and_si256(m.valid, _mm256_cmpgt_epi32(m.diff, _mm256_set1_epi32(499))));
        return true;
    }

    const StampPaint& k_;
    Paint red_, green_, blue_;
    __m256i opacityTimes_, closeFrom_, closeTimes_, penaltyTimes_;
};

}  // namespace

[[gnu::target("avx2")]] bool StampPixelsWide(const StampRow& row, const StampPaint& paint, int from, int to, int wideTo,
                                             std::int64_t& mismatches) {
    return WideRows(paint).row(row, from, to, wideTo, mismatches);
}

const StrokeKernels& WideStrokeKernels() { return StrokeKernelsOf<WideRows>::kKernels; }

}  // namespace mq

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
