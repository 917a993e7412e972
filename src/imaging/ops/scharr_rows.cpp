#include "imaging/ops/scharr_rows.h"

#include <emmintrin.h>

namespace mq {

namespace {

// Eight bytes from p, widened to 16-bit lanes.
__m128i Widened(const std::uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

// 3 a + 10 b + 3 c, lane by lane.
__m128i Weighted(__m128i a, __m128i b, __m128i c) {
    const __m128i ac = _mm_add_epi16(a, c);
    return _mm_add_epi16(_mm_add_epi16(ac, _mm_add_epi16(ac, ac)), _mm_mullo_epi16(b, _mm_set1_epi16(10)));
}

int Weighted(int a, int b, int c) { return 3 * (a + c) + 10 * b; }

}  // namespace

ScharrRow::ScharrRow(int width)
    : width_(width), vx_(3 * static_cast<std::size_t>(width)), vy_(3 * static_cast<std::size_t>(width)) {}

void ScharrRow::compute(const std::uint8_t* above, const std::uint8_t* here, const std::uint8_t* below) {
    // The bytes of pixels 1 .. width - 2; byte j reads the bytes 3 either
    // side of it in the three rows. At most 4080 either way, they fit 16 bits.
    const int first = 3, end = 3 * (width_ - 1);
    int j = first;
    for (; j + 8 <= end; j += 8) {
        const __m128i ay = Weighted(Widened(above + j - 3), Widened(above + j), Widened(above + j + 3));
        const __m128i by = Weighted(Widened(below + j - 3), Widened(below + j), Widened(below + j + 3));
        const __m128i left = Weighted(Widened(above + j - 3), Widened(here + j - 3), Widened(below + j - 3));
        const __m128i right = Weighted(Widened(above + j + 3), Widened(here + j + 3), Widened(below + j + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(vy_.data() + j), _mm_sub_epi16(ay, by));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(vx_.data() + j), _mm_sub_epi16(left, right));
    }
    for (; j < end; ++j) {
        vy_[j] = static_cast<std::int16_t>(Weighted(above[j - 3], above[j], above[j + 3]) -
                                           Weighted(below[j - 3], below[j], below[j + 3]));
        vx_[j] = static_cast<std::int16_t>(Weighted(above[j - 3], here[j - 3], below[j - 3]) -
                                           Weighted(above[j + 3], here[j + 3], below[j + 3]));
    }
}

}  // namespace mq
