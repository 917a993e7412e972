#include "imaging/shapes/run_errors.h"

#include <immintrin.h>

#include <cstdlib>

namespace mq {

namespace {

// Loading W bytes from kKeep + 32 - W + rest keeps the last `rest` lanes.
alignas(32) constexpr std::uint8_t kKeep[64] = {
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};

RunErrors Plain(const std::uint8_t* s, const std::uint8_t* d, const std::uint8_t* t, int bytes) {
    RunErrors e;
    for (int i = 0; i < bytes; ++i) {
        e.before += std::abs(s[i] - d[i]);
        e.after += std::abs(s[i] - t[i]);
    }
    return e;
}

__m128i Load16(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

long long Total16(__m128i sums) { return _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)); }

// Sixteen bytes at a time; the last few as the run's last sixteen with the
// lanes already counted masked off; a run shorter than sixteen bytes plainly.
RunErrors Narrow(const std::uint8_t* s, const std::uint8_t* d, const std::uint8_t* t, int pixels) {
    const int bytes = 3 * pixels;
    if (bytes < 16) return Plain(s, d, t, bytes);
    __m128i before = _mm_setzero_si128(), after = before;
    int i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i v = Load16(s + i);
        before = _mm_add_epi64(before, _mm_sad_epu8(v, Load16(d + i)));
        after = _mm_add_epi64(after, _mm_sad_epu8(v, Load16(t + i)));
    }
    if (i < bytes) {
        const int from = bytes - 16;
        const __m128i keep = Load16(kKeep + 16 + (bytes - i));
        const __m128i v = _mm_and_si128(Load16(s + from), keep);
        before = _mm_add_epi64(before, _mm_sad_epu8(v, _mm_and_si128(Load16(d + from), keep)));
        after = _mm_add_epi64(after, _mm_sad_epu8(v, _mm_and_si128(Load16(t + from), keep)));
    }
    return {Total16(before), Total16(after)};
}

[[gnu::target("avx2")]] inline __m256i Load32(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

[[gnu::target("avx2")]] inline long long Total32(__m256i v) {
    return Total16(_mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
}

// The same, thirty-two bytes at a time; a run shorter than that narrow.
[[gnu::target("avx2")]] RunErrors Wide(const std::uint8_t* s, const std::uint8_t* d, const std::uint8_t* t,
                                       int pixels) {
    const int bytes = 3 * pixels;
    if (bytes < 32) return Narrow(s, d, t, pixels);
    __m256i before = _mm256_setzero_si256(), after = before;
    int i = 0;
    for (; i + 32 <= bytes; i += 32) {
        const __m256i v = Load32(s + i);
        before = _mm256_add_epi64(before, _mm256_sad_epu8(v, Load32(d + i)));
        after = _mm256_add_epi64(after, _mm256_sad_epu8(v, Load32(t + i)));
    }
    if (i < bytes) {
        const int from = bytes - 32;
        const __m256i keep = Load32(kKeep + (bytes - i));
        const __m256i v = _mm256_and_si256(Load32(s + from), keep);
        before = _mm256_add_epi64(before, _mm256_sad_epu8(v, _mm256_and_si256(Load32(d + from), keep)));
        after = _mm256_add_epi64(after, _mm256_sad_epu8(v, _mm256_and_si256(Load32(t + from), keep)));
    }
    return {Total32(before), Total32(after)};
}

// Thirty-two bytes at a time where the processor has AVX-512's byte
// masks: the last few are loaded under a mask, which reads none of the
// bytes past the run, so a short run takes no narrower path.
[[gnu::target("avx2,avx512bw,avx512vl,bmi2")]] RunErrors Masked(const std::uint8_t* s, const std::uint8_t* d,
                                                                const std::uint8_t* t, int pixels) {
    const int bytes = 3 * pixels;
    __m256i before = _mm256_setzero_si256(), after = before;
    int i = 0;
    for (; i + 32 <= bytes; i += 32) {
        const __m256i v = Load32(s + i);
        before = _mm256_add_epi64(before, _mm256_sad_epu8(v, Load32(d + i)));
        after = _mm256_add_epi64(after, _mm256_sad_epu8(v, Load32(t + i)));
    }
    if (i < bytes) {
        const __mmask32 keep = _bzhi_u32(~0u, static_cast<unsigned>(bytes - i));
        const __m256i v = _mm256_maskz_loadu_epi8(keep, s + i);
        before = _mm256_add_epi64(before, _mm256_sad_epu8(v, _mm256_maskz_loadu_epi8(keep, d + i)));
        after = _mm256_add_epi64(after, _mm256_sad_epu8(v, _mm256_maskz_loadu_epi8(keep, t + i)));
    }
    return {Total32(before), Total32(after)};
}

RunErrorsKernel::Form FormFor(VectorWidth width) {
    switch (width) {
        case VectorWidth::Bytes16: return Narrow;
        case VectorWidth::Bytes32: return Wide;
        case VectorWidth::Bytes64: return Masked;
    }
    return Narrow;
}

}  // namespace

RunErrorsKernel::RunErrorsKernel(VectorWidth width) : form_(FormFor(width)) {}

}  // namespace mq
