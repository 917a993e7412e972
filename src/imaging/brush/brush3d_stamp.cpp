#include "imaging/brush/brush3d_stamp.h"

#include <algorithm>
#include <cstdlib>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MQ_WIDE_STAMPS 1
#endif

namespace mq {

StampTables::StampTables() {
    const int divisors[3] = {22, 18, 12};
    for (int k = 0; k < 3; ++k)
        for (int d = 0; d < 768; ++d) penalty[k][d] = static_cast<std::uint16_t>(d * 10 / divisors[k]);
    for (int dv = 1; dv <= 5; ++dv)
        for (int a = 0; a < 256; ++a) share[dv][a] = static_cast<std::uint8_t>(a / dv);
}

const StampTables& Stamps() {
    static const StampTables tables;
    return tables;
}

bool StampPixels(const StampRow& row, const StampPaint& k, int from, int to, std::int64_t& mismatches) {
    for (int xx = from; xx <= to; ++xx) {
        const std::size_t bi = row.brushRow + static_cast<std::size_t>(xx);
        const int a = row.alpha[bi];
        if (a < 15) continue;
        const int pr = (k.r * a + k.r2 * (256 - a)) >> 8;
        const int pg = (k.g * a + k.g2 * (256 - a)) >> 8;
        const int pb = (k.b * a + k.b2 * (256 - a)) >> 8;
        const int am = k.above1700 ? a * 10 / 15 : k.share[a];
        const std::uint8_t* sp = row.src + 3 * xx;
        const int diff = std::abs(sp[2] - pr) + std::abs(sp[1] - pg) + std::abs(sp[0] - pb) + 1;
        if (diff >= 500) {
            ++mismatches;
            if (k.below1700 && mismatches > k.limit) return false;
        }
        const int e = std::min(255, std::max(0, am - (diff < k.closeBelow ? k.close : k.penalty)[diff]));
        if (e < 5) continue;
        const int shade = row.shade[bi];
        std::uint8_t* dp = row.dst + 3 * xx;
        dp[2] = static_cast<std::uint8_t>(((256 - e) * dp[2] + ((e * shade * pr) >> 8)) >> 8);
        dp[1] = static_cast<std::uint8_t>(((256 - e) * dp[1] + ((e * shade * pg) >> 8)) >> 8);
        dp[0] = static_cast<std::uint8_t>(((256 - e) * dp[0] + ((e * shade * pb) >> 8)) >> 8);
    }
    return true;
}

#ifdef MQ_WIDE_STAMPS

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

// (c x A + c2 x (256 - A)) shr 8.
MQ_AVX2 __m256i PaintOf(int c, int c2, __m256i a, __m256i inverse) {
    return _mm256_srli_epi32(
        _mm256_add_epi32(_mm256_mullo_epi32(_mm256_set1_epi32(c), a), _mm256_mullo_epi32(_mm256_set1_epi32(c2), inverse)),
        8);
}

// ((256 - e) x old + (e x s x p) shr 8) shr 8.
MQ_AVX2 __m256i Blend(__m256i old, __m256i keep, __m256i es, __m256i p) {
    return _mm256_srli_epi32(
        _mm256_add_epi32(_mm256_mullo_epi32(keep, old), _mm256_srli_epi32(_mm256_mullo_epi32(es, p), 8)), 8);
}

MQ_AVX2 int Lanes(__m256i mask) { return _mm256_movemask_ps(_mm256_castsi256_ps(mask)); }

MQ_AVX2 bool StampPixelsWide(const StampRow& row, const StampPaint& k, int from, int to, int wideTo,
                             std::int64_t& mismatches) {
    const __m256i c256 = _mm256_set1_epi32(256), zero = _mm256_setzero_si256();
    int xx = from;
    for (; xx + 7 <= wideTo; xx += 8) {
        const std::size_t bi = row.brushRow + static_cast<std::size_t>(xx);
        const __m256i a = Bytes8(row.alpha + bi);
        const __m256i valid = _mm256_cmpgt_epi32(a, _mm256_set1_epi32(14));
        if (Lanes(valid) == 0) continue;
        const __m256i inverse = _mm256_sub_epi32(c256, a);
        const __m256i pr = PaintOf(k.r, k.r2, a, inverse), pg = PaintOf(k.g, k.g2, a, inverse),
                      pb = PaintOf(k.b, k.b2, a, inverse);
        const __m256i s = Pixels8(row.src + 3 * xx);
        const __m256i diff = _mm256_add_epi32(
            _mm256_add_epi32(_mm256_abs_epi32(_mm256_sub_epi32(Channel(s, 16), pr)),
                             _mm256_abs_epi32(_mm256_sub_epi32(Channel(s, 8), pg))),
            _mm256_add_epi32(_mm256_abs_epi32(_mm256_sub_epi32(Channel(s, 0), pb)), _mm256_set1_epi32(1)));
        const int mismatched = Lanes(_mm256_and_si256(valid, _mm256_cmpgt_epi32(diff, _mm256_set1_epi32(499))));
        const int count = __builtin_popcount(static_cast<unsigned>(mismatched));
        // The pixel that passes the limit ends the stroke: one at a time from here.
        if (k.below1700 && mismatches + count > k.limit) return StampPixels(row, k, xx, to, mismatches);
        mismatches += count;
        const __m256i am = Times(a, _mm256_set1_epi32(k.opacityTimes));
        const __m256i far = _mm256_cmpgt_epi32(diff, _mm256_set1_epi32(k.closeBelow - 1));
        const __m256i times = _mm256_blendv_epi8(_mm256_set1_epi32(k.closeTimes), _mm256_set1_epi32(k.penaltyTimes), far);
        const __m256i pen = Times(_mm256_mullo_epi32(diff, _mm256_set1_epi32(10)), times);
        const __m256i e = _mm256_min_epi32(_mm256_set1_epi32(255), _mm256_max_epi32(zero, _mm256_sub_epi32(am, pen)));
        const int painted = Lanes(_mm256_and_si256(valid, _mm256_cmpgt_epi32(e, _mm256_set1_epi32(4))));
        if (painted == 0) continue;
        const __m256i es = _mm256_mullo_epi32(e, Bytes8(row.shade + bi));
        const __m256i keep = _mm256_sub_epi32(c256, e);
        std::uint8_t* const d = row.dst + 3 * xx;
        const __m256i old = Pixels8(d);
        alignas(32) std::int32_t blue[8], green[8], red[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(blue), Blend(Channel(old, 0), keep, es, pb));
        _mm256_store_si256(reinterpret_cast<__m256i*>(green), Blend(Channel(old, 8), keep, es, pg));
        _mm256_store_si256(reinterpret_cast<__m256i*>(red), Blend(Channel(old, 16), keep, es, pr));
        for (int i = 0; i < 8; ++i) {
            if (!(painted >> i & 1)) continue;
            d[3 * i] = static_cast<std::uint8_t>(blue[i]);
            d[3 * i + 1] = static_cast<std::uint8_t>(green[i]);
            d[3 * i + 2] = static_cast<std::uint8_t>(red[i]);
        }
    }
    return xx > to || StampPixels(row, k, xx, to, mismatches);
}

}  // namespace

bool StampPixelsFast(const StampRow& row, const StampPaint& paint, int from, int to, int wideTo,
                     std::int64_t& mismatches) {
    if (WideStamps()) return StampPixelsWide(row, paint, from, to, wideTo, mismatches);
    return StampPixels(row, paint, from, to, mismatches);
}

bool WideStamps() {
    static const bool wide = __builtin_cpu_supports("avx2");  // asked once the program runs
    return wide;
}

#else

bool StampPixelsFast(const StampRow& row, const StampPaint& paint, int from, int to, int,
                     std::int64_t& mismatches) {
    return StampPixels(row, paint, from, to, mismatches);
}

bool WideStamps() { return false; }

#endif

}  // namespace mq
