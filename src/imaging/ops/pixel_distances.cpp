/*
 * Sums absolute byte differences over runs of 24-bit pixels with SSE2 SAD instructions, sixteen
 * bytes a step, adding the two 64-bit halves at the end. PixelDistances compares two runs.
 * ColourDistances compares a run with one fixed colour, laid out once as three 16-byte blocks.
 * Both handle a tail after the whole blocks by rereading the run's last sixteen bytes with the
 * already counted lanes masked to zero. They fall back to a byte loop only for runs shorter than
 * sixteen bytes.
 */
#include "imaging/ops/pixel_distances.h"

#include <cstdlib>

namespace mq {

namespace {

__m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

__m128i Sad(const std::uint8_t* a, __m128i b) { return _mm_sad_epu8(Load(a), b); }

// The last `rest` (1..15) of sixteen bytes: Load(kLastBytes + rest) has
// 0xFF in lanes 16 - rest .. 15.
alignas(16) constexpr std::uint8_t kLastBytes[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                     255, 255, 255, 255, 255, 255, 255, 255,
                                                     255, 255, 255, 255, 255, 255, 255, 255};

// The distance over the last `rest` bytes of a run of at least 16, read as
// the run's last sixteen bytes with the ones already counted masked off.
__m128i LastBytes(const std::uint8_t* a, __m128i b, int rest) {
    // Lane L of the mask is table byte rest + L, and that byte is 255 only from index 16 on. For
    // rest 5 this gives lanes 11..15.
    const __m128i keep = Load(kLastBytes + rest);
    return _mm_sad_epu8(_mm_and_si128(Load(a), keep), _mm_and_si128(b, keep));
}

long long Total(__m128i sums) {
    return _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
}

}  // namespace

long long PixelDistances(const std::uint8_t* a, const std::uint8_t* b, int pixels) {
    const int bytes = 3 * pixels;
    __m128i sums = _mm_setzero_si128();
    int i = 0;
    // Example: 7 pixels are 21 bytes. This loop counts bytes 0..15. The tail then rereads bytes
    // 5..20 and keeps only 16..20.
    for (; i + 16 <= bytes; i += 16) sums = _mm_add_epi64(sums, Sad(a + i, Load(b + i)));
    if (i < bytes && bytes >= 16) {
        sums = _mm_add_epi64(sums, LastBytes(a + bytes - 16, Load(b + bytes - 16), bytes - i));
        i = bytes;
    }
    long long total = Total(sums);
    // Reached with bytes left only when the whole run is under sixteen bytes.
    for (; i < bytes; ++i) total += std::abs(a[i] - b[i]);
    return total;
}

ColourDistances::ColourDistances(const std::uint8_t* bgr) : bgr_{bgr[0], bgr[1], bgr[2]} {
    for (int k = 0; k < 64; ++k) cycleBytes_[k] = bgr[k % 3];
    for (int block = 0; block < 3; ++block) cycle_[block] = Load(cycleBytes_ + 16 * block);
}

long long ColourDistances::of(const std::uint8_t* a, int pixels) const {
    const int bytes = 3 * pixels;
    __m128i sums = _mm_setzero_si128();
    int i = 0;
    // Forty-eight bytes are sixteen pixels, so each step starts on a pixel whose first byte is the
    // colour's first byte, and the blocks line up with cycle_[0..2].
    for (; i + 48 <= bytes; i += 48)
        sums = _mm_add_epi64(sums, _mm_add_epi64(Sad(a + i, cycle_[0]),
                                                 _mm_add_epi64(Sad(a + i + 16, cycle_[1]), Sad(a + i + 32, cycle_[2]))));
    // After the 48-byte loop i is a multiple of 48, so block 0, 1, 2 are again the right patterns.
    for (int block = 0; i + 16 <= bytes; i += 16, ++block) sums = _mm_add_epi64(sums, Sad(a + i, cycle_[block]));
    if (i < bytes && bytes >= 16) {
        const int from = bytes - 16;
        // Byte `from` of the run pairs with colour byte from % 3, which is where cycleBytes_ +
        // from % 3 starts.
        sums = _mm_add_epi64(sums, LastBytes(a + from, Load(cycleBytes_ + from % 3), bytes - i));
        i = bytes;
    }
    long long total = Total(sums);
    for (; i < bytes; ++i) total += std::abs(a[i] - bgr_[i % 3]);
    return total;
}

}  // namespace mq
