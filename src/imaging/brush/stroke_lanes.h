// The vector operations a stroke's trial is made of, at the three widths a
// processor may have: sixteen bytes (SSE2, every x86-64 processor), thirty-
// two (AVX2) and sixty-four (AVX-512). The trial is written once over them;
// each width's form is a function of that width's instruction set into
// which the trial and these operations are inlined whole. Vectors travel
// by reference, so that none crosses a call between functions of different
// instruction sets.
#pragma once

#include <cstdint>
#include <immintrin.h>

namespace mq::stroke_lanes {

struct Lanes16 {
    using V = __m128i;
    // A block's sixteen-bit words, for the halves unpacking makes of its
    // bytes: within each sixteen, the first eight and the last eight.
    struct Halves {
        V low, high;
    };
    static constexpr int kBytes = 16;
    static void load(V& v, const void* p) { v = _mm_loadu_si128(static_cast<const __m128i*>(p)); }
    static void store(void* p, const V& v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
    static void zero(V& v) { v = _mm_setzero_si128(); }
    static void bytes(V& v, std::uint8_t b) { v = _mm_set1_epi8(static_cast<char>(b)); }
    static void words(V& v, std::uint16_t w) { v = _mm_set1_epi16(static_cast<short>(w)); }
    static void both(V& r, const V& a, const V& b) { r = _mm_and_si128(a, b); }
    // acc += the sums of |a - b| over each eight bytes.
    static void addDistance(V& acc, const V& a, const V& b) { acc = _mm_add_epi64(acc, _mm_sad_epu8(a, b)); }
    // (d x weight + colour x colourWeight) shr 8 in each byte, the weights
    // sixteen bits each; the sums stay below 65536.
    static void mix(V& out, const V& d, const Halves& weight, const Halves& colourWeight, const V& colour) {
        const V z = _mm_setzero_si128();
        const V low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, z), weight.low),
                                                   _mm_mullo_epi16(colour, colourWeight.low)), 8);
        const V high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, z), weight.high),
                                                    _mm_mullo_epi16(colour, colourWeight.high)), 8);
        out = _mm_packus_epi16(low, high);
    }
    static std::uint64_t total(const V& v) {
        return static_cast<std::uint64_t>(_mm_cvtsi128_si64(v)) +
               static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
    }
    // A bit for each byte: whether |a - b| is at least t (all bytes of t alike).
    static std::uint64_t apartBits(const V& a, const V& b, const V& t) {
        const V apart = _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(apart, t), apart)));
    }
};

#define MQ_LANES_AVX2 [[gnu::target("avx2")]] static inline

struct Lanes32 {
    using V = __m256i;
    // A block's sixteen-bit words, for the halves unpacking makes of its
    // bytes: within each sixteen, the first eight and the last eight.
    struct Halves {
        V low, high;
    };
    static constexpr int kBytes = 32;
    MQ_LANES_AVX2 void load(V& v, const void* p) { v = _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
    MQ_LANES_AVX2 void store(void* p, const V& v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
    MQ_LANES_AVX2 void zero(V& v) { v = _mm256_setzero_si256(); }
    MQ_LANES_AVX2 void bytes(V& v, std::uint8_t b) { v = _mm256_set1_epi8(static_cast<char>(b)); }
    MQ_LANES_AVX2 void words(V& v, std::uint16_t w) { v = _mm256_set1_epi16(static_cast<short>(w)); }
    MQ_LANES_AVX2 void both(V& r, const V& a, const V& b) { r = _mm256_and_si256(a, b); }
    MQ_LANES_AVX2 void addDistance(V& acc, const V& a, const V& b) {
        acc = _mm256_add_epi64(acc, _mm256_sad_epu8(a, b));
    }
    // Unpacking and packing work within each sixteen bytes, so the bytes
    // come back in place.
    MQ_LANES_AVX2 void mix(V& out, const V& d, const Halves& weight, const Halves& colourWeight,
                           const V& colour) {
        const V z = _mm256_setzero_si256();
        const V low = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, z), weight.low),
                                                         _mm256_mullo_epi16(colour, colourWeight.low)), 8);
        const V high = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, z), weight.high),
                                                          _mm256_mullo_epi16(colour, colourWeight.high)), 8);
        out = _mm256_packus_epi16(low, high);
    }
    MQ_LANES_AVX2 std::uint64_t total(const V& v) {
        return Lanes16::total(_mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
    }
    MQ_LANES_AVX2 std::uint64_t apartBits(const V& a, const V& b, const V& t) {
        const V apart = _mm256_or_si256(_mm256_subs_epu8(a, b), _mm256_subs_epu8(b, a));
        return static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(apart, t), apart)));
    }
};

#undef MQ_LANES_AVX2
#define MQ_LANES_AVX512 [[gnu::target("avx512f,avx512bw")]] static inline

struct Lanes64 {
    using V = __m512i;
    // A block's sixteen-bit words, for the halves unpacking makes of its
    // bytes: within each sixteen, the first eight and the last eight.
    struct Halves {
        V low, high;
    };
    static constexpr int kBytes = 64;
    MQ_LANES_AVX512 void load(V& v, const void* p) { v = _mm512_loadu_si512(p); }
    MQ_LANES_AVX512 void store(void* p, const V& v) { _mm512_storeu_si512(p, v); }
    MQ_LANES_AVX512 void zero(V& v) { v = _mm512_setzero_si512(); }
    MQ_LANES_AVX512 void bytes(V& v, std::uint8_t b) { v = _mm512_set1_epi8(static_cast<char>(b)); }
    MQ_LANES_AVX512 void words(V& v, std::uint16_t w) { v = _mm512_set1_epi16(static_cast<short>(w)); }
    MQ_LANES_AVX512 void both(V& r, const V& a, const V& b) { r = _mm512_and_si512(a, b); }
    MQ_LANES_AVX512 void addDistance(V& acc, const V& a, const V& b) {
        acc = _mm512_add_epi64(acc, _mm512_sad_epu8(a, b));
    }
    MQ_LANES_AVX512 void mix(V& out, const V& d, const Halves& weight, const Halves& colourWeight,
                             const V& colour) {
        const V z = _mm512_setzero_si512();
        const V low = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(d, z), weight.low),
                                                         _mm512_mullo_epi16(colour, colourWeight.low)), 8);
        const V high = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(d, z), weight.high),
                                                          _mm512_mullo_epi16(colour, colourWeight.high)), 8);
        out = _mm512_packus_epi16(low, high);
    }
    MQ_LANES_AVX512 std::uint64_t total(const V& v) {
        // Through memory: this compiler's lane extractions leave lanes undefined on the way.
        alignas(64) std::uint64_t words[8];
        _mm512_store_si512(words, v);
        std::uint64_t sum = 0;
        for (const std::uint64_t w : words) sum += w;
        return sum;
    }
    MQ_LANES_AVX512 std::uint64_t apartBits(const V& a, const V& b, const V& t) {
        const V apart = _mm512_or_si512(_mm512_subs_epu8(a, b), _mm512_subs_epu8(b, a));
        return _mm512_cmpge_epu8_mask(apart, t);
    }
};

#undef MQ_LANES_AVX512

}  // namespace mq::stroke_lanes
