#include "imaging/ops/bytes_at_most.h"

#include <bit>

#include <emmintrin.h>

namespace mq {

ColumnRange BytesAtMost(const std::uint8_t* p, int count, std::uint8_t bound) {
    const __m128i most = _mm_set1_epi8(static_cast<char>(bound));
    // A bit for each of the sixteen bytes from `at` that is at most the bound.
    const auto blockMask = [&](int at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, most), v)));
    };
    const int blocks = count / 16 * 16;  // the bytes in whole blocks; the rest one by one
    int first = -1, last = -1;
    for (int i = 0; i < blocks && first < 0; i += 16)
        if (const unsigned m = blockMask(i)) first = i + std::countr_zero(m);
    for (int i = blocks; i < count && first < 0; ++i)
        if (p[i] <= bound) first = i;
    if (first < 0) return {};
    for (int i = count - 1; i >= blocks && last < 0; --i)
        if (p[i] <= bound) last = i;
    for (int i = blocks - 16; i >= 0 && last < 0; i -= 16)
        if (const unsigned m = blockMask(i)) last = i + 31 - std::countl_zero(m);
    return {first, last};
}

ColumnRange PixelsWithAByteAtMost(const std::uint8_t* row, int pixels, std::uint8_t bound) {
    const ColumnRange bytes = BytesAtMost(row, 3 * pixels, bound);
    return bytes.empty() ? ColumnRange{} : ColumnRange{bytes.lo / 3, bytes.hi / 3};
}

}  // namespace mq
