#include "imaging/brush/simulated_pixel_draws.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace mq {

namespace {

void DrawPixels(RandomGenerator& random, int n0, int from, int count, int base, int split, std::int8_t* offsets,
                std::uint8_t* nearCentre) {
    for (int j = from; j < count; ++j) {
        const int r = random.next(n0 + j);
        offsets[j] = static_cast<std::int8_t>(r % 3 == 0 ? -random.next(20) : 25);
        nearCentre[j] = random.next(150) + base < split;
    }
}

void PlainDraws(RandomGenerator& random, int n0, int count, int base, int split, std::int8_t* offsets,
                std::uint8_t* nearCentre) {
    DrawPixels(random, n0, 0, count, base, split, offsets, nearCentre);
}

#if defined(__x86_64__)

// The generator's state after k draws from state s: times[k] x s + plus[k]
// (mod 2^32).
constexpr int kMostDraws = 32;
struct Jumps {
    std::array<std::uint32_t, kMostDraws> times{}, plus{};
};
constexpr Jumps kJumps = [] {
    Jumps j;
    std::uint32_t times = 1, plus = 0;
    for (int k = 0; k < kMostDraws; ++k) {
        j.times[k] = times, j.plus[k] = plus;
        times *= 134775813u;
        plus = plus * 134775813u + 1u;
    }
    return j;
}();

// The first draws pixel j of eight may make: after 2j + e draws for the e
// of the pixels before it that drew an offset, 0 <= e <= j; 36 of them, at
// lane j (j + 1) / 2 + e, in five vectors of eight.
constexpr int kCandidates = 40;
struct Candidates {
    std::array<std::uint32_t, kCandidates> times{}, plus{}, pixel{};
};
constexpr Candidates kCandidatesOf8 = [] {
    Candidates c;
    int lane = 0;
    for (int j = 0; j < 8; ++j)
        for (int e = 0; e <= j; ++e, ++lane) {
            const int k = 2 * j + e + 1;  // the state the pixel's first draw reads
            c.times[lane] = kJumps.times[k], c.plus[lane] = kJumps.plus[k], c.pixel[lane] = static_cast<std::uint32_t>(j);
        }
    return c;
}();
constexpr int kFirstLane[8] = {0, 1, 3, 6, 10, 15, 21, 28};

// The high halves of the 32 x 32-bit products of the lanes: Random(n) at
// the state s of each lane.
[[gnu::target("avx2")]] inline __m256i HighHalves(__m256i n, __m256i s) {
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(n, s), 32);
    const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(n, 32), _mm256_srli_epi64(s, 32));
    return _mm256_blend_epi32(even, odd, 0xAA);
}

// The low bytes of the eight lanes, stored as eight bytes.
[[gnu::target("avx2")]] inline void StoreBytes(__m256i lanes, std::uint8_t* to) {
    const __m256i pick = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 4, 8, 12, -1, -1,
                                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i packed = _mm256_shuffle_epi8(lanes, pick);
    const std::uint32_t low = static_cast<std::uint32_t>(_mm256_extract_epi32(packed, 0));
    const std::uint32_t high = static_cast<std::uint32_t>(_mm256_extract_epi32(packed, 4));
    const std::uint64_t bytes = low | std::uint64_t{high} << 32;
    __builtin_memcpy(to, &bytes, 8);
}

template <std::size_t N>
[[gnu::target("avx2")]] inline __m256i Eight(const std::array<std::uint32_t, N>& a, int v) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a.data() + 8 * v));
}

[[gnu::target("avx2")]] void WideDraws(RandomGenerator& random, int n0, int count, int base, int split,
                                       std::int8_t* offsets, std::uint8_t* nearCentre) {
    int i = 0;
    alignas(32) std::uint32_t states[kMostDraws];
    // Above 511 the division by 3 below no longer holds.
    for (; i + 8 <= count && n0 + count <= 512; i += 8) {
        const std::uint32_t s = random.seed();
        const __m256i state = _mm256_set1_epi32(static_cast<int>(s));
        const __m256i n = _mm256_set1_epi32(n0 + i);
        // Which of the candidate first draws are multiples of 3 (r below 512: r div 3 = r x 171 shr 9).
        std::uint64_t multiples = 0;
        for (int v = 0; v < kCandidates / 8; ++v) {
            const __m256i drawn = _mm256_add_epi32(_mm256_mullo_epi32(Eight(kCandidatesOf8.times, v), state),
                                                   Eight(kCandidatesOf8.plus, v));
            const __m256i r = HighHalves(_mm256_add_epi32(n, Eight(kCandidatesOf8.pixel, v)), drawn);
            const __m256i third = _mm256_srli_epi32(_mm256_mullo_epi32(r, _mm256_set1_epi32(171)), 9);
            const __m256i exact = _mm256_cmpeq_epi32(r, _mm256_add_epi32(third, _mm256_slli_epi32(third, 1)));
            multiples |= static_cast<std::uint64_t>(_mm256_movemask_ps(_mm256_castsi256_ps(exact))) << (8 * v);
        }
        for (int v = 0; v < kMostDraws / 8; ++v)
            _mm256_store_si256(reinterpret_cast<__m256i*>(states + 8 * v),
                               _mm256_add_epi32(_mm256_mullo_epi32(Eight(kJumps.times, v), state), Eight(kJumps.plus, v)));
        // The path the draws take: pixel j starts after 2j + e draws, e the
        // offsets drawn before it; its offset and v follow from the states.
        alignas(32) std::int32_t before[8], drew[8];
        int e = 0;
        for (int j = 0; j < 8; ++j) {
            const int offset = static_cast<int>(multiples >> (kFirstLane[j] + e) & 1);
            before[j] = 2 * j + e, drew[j] = offset;
            e += offset;
        }
        const __m256i drawn = _mm256_load_si256(reinterpret_cast<const __m256i*>(before));
        const __m256i offset = _mm256_load_si256(reinterpret_cast<const __m256i*>(drew));
        const __m256i atOffset = _mm256_add_epi32(drawn, _mm256_set1_epi32(2));
        const __m256i twenty = HighHalves(_mm256_set1_epi32(20), _mm256_i32gather_epi32(reinterpret_cast<const int*>(states), atOffset, 4));
        const __m256i v = HighHalves(_mm256_set1_epi32(150),
                                     _mm256_i32gather_epi32(reinterpret_cast<const int*>(states), _mm256_add_epi32(atOffset, offset), 4));
        const __m256i drawnOffset = _mm256_cmpeq_epi32(offset, _mm256_set1_epi32(1));
        const __m256i offsets32 = _mm256_blendv_epi8(_mm256_set1_epi32(25), _mm256_sub_epi32(_mm256_setzero_si256(), twenty), drawnOffset);
        const __m256i near32 = _mm256_and_si256(_mm256_cmpgt_epi32(_mm256_set1_epi32(split - base), v), _mm256_set1_epi32(1));
        StoreBytes(offsets32, reinterpret_cast<std::uint8_t*>(offsets + i));
        StoreBytes(near32, nearCentre + i);
        random.setSeed(states[16 + e]);
    }
    DrawPixels(random, n0, i, count, base, split, offsets, nearCentre);
}

#endif

}  // namespace

PixelDraws PixelDrawsFor(VectorWidth vectors) {
#if defined(__x86_64__)
    if (vectors != VectorWidth::Bytes16) return WideDraws;
#else
    (void)vectors;
#endif
    return PlainDraws;
}

}  // namespace mq
