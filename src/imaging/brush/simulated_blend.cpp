/*
 * Each blend and difference has a scalar loop, an SSE2 form over 8 or 16 bytes, an AVX2 form over
 * 16 or 32, and an AVX-512 form with masked ends. BlendRunFor and DiffRunFor hand out the form for
 * the requested width as a plain function pointer. Every blend form runs the same two-step mix in
 * 16-bit lanes. The wide forms finish a run with overlapping or masked windows, and the narrow
 * ones with the scalar loop from the first byte not yet done.
 */
#include "imaging/brush/simulated_blend.h"

#include <algorithm>
#include <cstdlib>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace mq {

namespace {

// v div 255 for 0 <= v <= 65025, exactly.
inline int Div255(int v) { return (v + 1 + (v >> 8)) >> 8; }

// Covers indexes from..count - 1, so count is the end index and not a length; the vector forms
// call it for their tails. Example: canvas 100, colour 200, alpha 255, opacity 128 gives m = 200,
// then (127·100 + 128·200) div 255 = 38300 div 255 = 150.
void BlendBytes(std::uint8_t* canvas, const std::uint8_t* colour, const std::uint8_t* alpha, int from, int count,
                int opacity) {
    const int rest = 255 - opacity;
    for (int i = from; i < count; ++i) {
        const int a = alpha[i];
        const int m = Div255(canvas[i] * (255 - a) + colour[i] * a);
        canvas[i] = static_cast<std::uint8_t>(Div255(rest * canvas[i] + opacity * m));
    }
}

// The subtraction is done in int, so a difference of 255 counts in full instead of wrapping.
std::int64_t DiffBytes(const std::uint8_t* a, const std::uint8_t* b, int from, int count) {
    std::int64_t sum = 0;
    for (int i = from; i < count; ++i) sum += std::abs(a[i] - b[i]);
    return sum;
}

#if defined(__x86_64__)

// Eight bytes at a time in 16-bit lanes.
void BlendRun16(std::uint8_t* canvas, const std::uint8_t* colour, const std::uint8_t* alpha, int count, int opacity) {
    // Every product and every sum below is at most 255 × 255 = 65025, so the 16-bit lanes never
    // wrap. The low half from mullo_epi16 and the logical shifts treat them as unsigned.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), one = _mm_set1_epi16(1);
    const __m128i a16 = _mm_set1_epi16(static_cast<short>(opacity)), b16 = _mm_set1_epi16(static_cast<short>(255 - opacity));
    // Div255 lane by lane: at v = 65025 the sum is 65280, still under 65536.
    const auto div255 = [&](__m128i v) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // Eight bytes are loaded and widened to words by interleaving them with zero.
        const __m128i c = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(canvas + i)), zero);
        const __m128i s = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(colour + i)), zero);
        const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + i)), zero);
        const __m128i m = div255(_mm_add_epi16(_mm_mullo_epi16(c, _mm_sub_epi16(full, a)), _mm_mullo_epi16(s, a)));
        const __m128i out = div255(_mm_add_epi16(_mm_mullo_epi16(b16, c), _mm_mullo_epi16(a16, m)));
        // packus narrows the eight results, all 0..255, back to bytes, and only the low eight
        // bytes are stored.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(canvas + i), _mm_packus_epi16(out, zero));
    }
    // The fewer than eight bytes left from i on go through the scalar loop.
    BlendBytes(canvas, colour, alpha, i, count, opacity);
}

std::int64_t DiffRun16(const std::uint8_t* a, const std::uint8_t* b, int count) {
    __m128i total = _mm_setzero_si128();
    int i = 0;
    // sad_epu8 yields two 64-bit sums, one per eight bytes, and they build up in the two halves of
    // total.
    for (; i + 16 <= count; i += 16)
        total = _mm_add_epi64(total, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i))));
    return _mm_cvtsi128_si64(total) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total)) + DiffBytes(a, b, i, count);
}

// v div 255 for every 16-bit v: the high half of v x 0x8081, shr 7.
[[gnu::target("avx2")]] inline __m256i Div255Wide(__m256i v) {
    // Example: 255 × 0x8081 = 8388735, whose high half 128 shifted right by 7 is 1. For 254 the
    // product is 8355838, whose high half 127 shifts to 0.
    return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

[[gnu::target("avx2")]] inline __m256i Words16(const std::uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// Sixteen blended bytes from sixteen canvas, colour and alpha bytes.
[[gnu::target("avx2")]] inline __m128i Blend16(const std::uint8_t* canvas, const std::uint8_t* colour,
                                               const std::uint8_t* alpha, __m256i a16, __m256i b16) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i c = Words16(canvas), s = Words16(colour), a = Words16(alpha);
    const __m256i m =
        Div255Wide(_mm256_add_epi16(_mm256_mullo_epi16(c, _mm256_sub_epi16(full, a)), _mm256_mullo_epi16(s, a)));
    const __m256i out = Div255Wide(_mm256_add_epi16(_mm256_mullo_epi16(b16, c), _mm256_mullo_epi16(a16, m)));
    const __m256i packed = _mm256_packus_epi16(out, out);  // the low 8 bytes of each half
    // packus works within each 128-bit half, so qwords 0 and 2 hold results 0–7 and 8–15. 0x08
    // moves qword 2 beside qword 0, and the low 128 bits are the sixteen bytes in order.
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0x08));
}

// Sixteen bytes at a time. A run of at least sixteen ends with the sixteen
// bytes up to its end, blended from the canvas as it was before the run:
// every byte's blend reads only its own canvas byte, so the bytes that
// window shares with the last whole sixteen get the same value twice.
[[gnu::target("avx2")]] void BlendRun32(std::uint8_t* canvas, const std::uint8_t* colour, const std::uint8_t* alpha,
                                        int count, int opacity) {
    // Below sixteen bytes no window can end on the run, so the 8-byte form and its scalar tail
    // handle it.
    if (count < 16) {
        BlendRun16(canvas, colour, alpha, count, opacity);
        return;
    }
    const __m256i a16 = _mm256_set1_epi16(static_cast<short>(opacity)),
                  b16 = _mm256_set1_epi16(static_cast<short>(255 - opacity));
    const int last = count - 16;
    // This window is computed before the loop writes anything. With count 40 the loop stores 0..15
    // and 16..31, and this window at 24..39 must blend the original bytes 24..31, not the ones the
    // loop has already blended.
    const __m128i end = Blend16(canvas + last, colour + last, alpha + last, a16, b16);
    // The last pass starts below last and so ends before count. It may overlap the end window but
    // never writes past the run.
    for (int i = 0; i < last; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(canvas + i), Blend16(canvas + i, colour + i, alpha + i, a16, b16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(canvas + last), end);
}

// Thirty-two bytes at a time; the last fewer than 32 as one or two windows
// of sixteen that end with the run, the bytes already summed masked out.
[[gnu::target("avx2")]] std::int64_t DiffRun32(const std::uint8_t* a, const std::uint8_t* b, int count) {
    // The closing window reads from count - 16, so shorter runs go to the 16-byte form.
    if (count < 16) return DiffRun16(a, b, count);
    __m256i total = _mm256_setzero_si256();
    int i = 0;
    for (; i + 32 <= count; i += 32)
        total = _mm256_add_epi64(total, _mm256_sad_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i)),
                                                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i))));
    __m128i rest = _mm_setzero_si128();
    // After the 32-byte loop at most one whole sixteen fits, which leaves fewer than sixteen
    // bytes.
    if (i + 16 <= count) {
        rest = _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
        i += 16;
    }
    if (i < count) {
        // Lanes k of the window at count - 16 hold bytes already summed for k < 16 - (count - i).
        const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        // The lanes above 15 - (count - i) are the last count - i lanes of the window. With count
        // 50, the loop covers 0..31 and the sixteen covers 32..47; the window 34..49 then keeps
        // lanes 14 and 15, which are bytes 48 and 49.
        const __m128i fresh = _mm_cmpgt_epi8(lane, _mm_set1_epi8(static_cast<char>(15 - (count - i))));
        // Both inputs are zeroed in the masked lanes, so those lanes add |0 - 0| = 0.
        const __m128i wa = _mm_and_si128(fresh, _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + count - 16)));
        const __m128i wb = _mm_and_si128(fresh, _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + count - 16)));
        rest = _mm_add_epi64(rest, _mm_sad_epu8(wa, wb));
    }
    alignas(32) std::int64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), total);
    // The four 64-bit sums from the 32-byte loop plus the two from the tail.
    return lanes[0] + lanes[1] + lanes[2] + lanes[3] + _mm_cvtsi128_si64(rest) +
           _mm_cvtsi128_si64(_mm_unpackhi_epi64(rest, rest));
}

#define MQ_AVX512 [[gnu::target("avx512f,avx512bw,avx512vl")]]

// The first n of 32 or 64 lanes (none for n <= 0).
inline __mmask32 First32(int n) { return n >= 32 ? ~__mmask32{0} : static_cast<__mmask32>((1u << std::max(n, 0)) - 1); }
inline __mmask64 First64(int n) { return n >= 64 ? ~__mmask64{0} : (std::uint64_t{1} << std::max(n, 0)) - 1; }

MQ_AVX512 inline __m512i Div255Widest(__m512i v) {
    return _mm512_srli_epi16(_mm512_mulhi_epu16(v, _mm512_set1_epi16(static_cast<short>(0x8081))), 7);
}

MQ_AVX512 inline __m512i Words32(const std::uint8_t* p, __mmask32 lanes) {
    // Masked-off bytes read as zero and are not loaded, so the run needs no readable bytes after
    // its end.
    return _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(lanes, p));
}

// Thirty-two bytes at a time, the run's end masked.
MQ_AVX512 void BlendRun64(std::uint8_t* canvas, const std::uint8_t* colour, const std::uint8_t* alpha, int count,
                          int opacity) {
    const __m512i full = _mm512_set1_epi16(255), a16 = _mm512_set1_epi16(static_cast<short>(opacity)),
                  b16 = _mm512_set1_epi16(static_cast<short>(255 - opacity));
    // Each pass takes up to 32 bytes as the 16-bit lanes of a 512-bit vector, and the last pass
    // masks to count - i lanes. A count of 0 makes no pass.
    for (int i = 0; i < count; i += 32) {
        const __mmask32 lanes = First32(count - i);
        const __m512i c = Words32(canvas + i, lanes), s = Words32(colour + i, lanes), a = Words32(alpha + i, lanes);
        const __m512i m = Div255Widest(_mm512_add_epi16(_mm512_mullo_epi16(c, _mm512_sub_epi16(full, a)), _mm512_mullo_epi16(s, a)));
        const __m512i out = Div255Widest(_mm512_add_epi16(_mm512_mullo_epi16(b16, c), _mm512_mullo_epi16(a16, m)));
        // Stores the low byte of each masked-in lane only, so canvas bytes past the run are left
        // as they were.
        _mm512_mask_cvtepi16_storeu_epi8(canvas + i, lanes, out);
    }
}

MQ_AVX512 std::int64_t DiffRun64(const std::uint8_t* a, const std::uint8_t* b, int count) {
    __m512i total = _mm512_setzero_si512();
    for (int i = 0; i < count; i += 64) {
        // In the last pass the lanes past the run are zero in both inputs, so they add nothing.
        const __mmask64 lanes = First64(count - i);
        total = _mm512_add_epi64(total, _mm512_sad_epu8(_mm512_maskz_loadu_epi8(lanes, a + i),
                                                        _mm512_maskz_loadu_epi8(lanes, b + i)));
    }
    alignas(64) std::int64_t lanes[8];
    _mm512_store_si512(lanes, total);
    // sad_epu8 leaves one sum per eight bytes, eight sums in all.
    return lanes[0] + lanes[1] + lanes[2] + lanes[3] + lanes[4] + lanes[5] + lanes[6] + lanes[7];
}

#endif

}  // namespace

BlendRun BlendRunFor(VectorWidth vectors) {
#if defined(__x86_64__)
    // Any width other than 64 or 32 bytes gets the 16-byte forms.
    if (vectors == VectorWidth::Bytes64) return BlendRun64;
    if (vectors == VectorWidth::Bytes32) return BlendRun32;
    return BlendRun16;
#else
    (void)vectors;
    // A lambda with no captures converts to the plain BlendRun pointer; it runs the scalar loop
    // over the whole run.
    return [](std::uint8_t* canvas, const std::uint8_t* colour, const std::uint8_t* alpha, int count, int opacity) {
        BlendBytes(canvas, colour, alpha, 0, count, opacity);
    };
#endif
}

DiffRun DiffRunFor(VectorWidth vectors) {
#if defined(__x86_64__)
    if (vectors == VectorWidth::Bytes64) return DiffRun64;
    if (vectors == VectorWidth::Bytes32) return DiffRun32;
    return DiffRun16;
#else
    (void)vectors;
    return [](const std::uint8_t* a, const std::uint8_t* b, int count) { return DiffBytes(a, b, 0, count); };
#endif
}

}  // namespace mq
