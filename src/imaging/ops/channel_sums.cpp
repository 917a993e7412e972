#include "imaging/ops/channel_sums.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace mq {

namespace {

ChannelSums SumPlain(const std::uint8_t* p, int count) {
    // At most 32768 pixels a row sum within 32 bits; plain locals, which no
    // byte pointer can alias, stay in registers.
    ChannelSums sums;
    while (count > 0) {
        const int n = count < 32768 ? count : 32768;
        std::uint32_t b = 0, g = 0, r = 0;
        for (int x = 0; x < n; ++x, p += 3) {
            b += p[0];
            g += p[1];
            r += p[2];
        }
        sums.blue += b, sums.green += g, sums.red += r;
        count -= n;
    }
    return sums;
}

#if defined(__x86_64__)

// Byte j of the v-th vector of 32 in a block of 96 bytes (32 pixels)
// belongs to channel (32 v + j) mod 3: the masks that keep channel c.
constexpr std::array<std::array<std::array<std::uint8_t, 32>, 3>, 3> kChannelMasks = [] {
    std::array<std::array<std::array<std::uint8_t, 32>, 3>, 3> masks{};
    for (int v = 0; v < 3; ++v)
        for (int c = 0; c < 3; ++c)
            for (int j = 0; j < 32; ++j) masks[v][c][j] = (32 * v + j) % 3 == c ? 0xFF : 0;
    return masks;
}();

[[gnu::target("avx2")]] std::uint64_t LaneTotal(__m256i sums) {
    alignas(32) std::uint64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sums);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

// Thirty-two pixels at a time: each channel's bytes of the block kept by
// its mask and summed by the sums of absolute differences from zero.
[[gnu::target("avx2")]] ChannelSums SumWide(const std::uint8_t* p, int count) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i masks[3][3], totals[3] = {zero, zero, zero};
    for (int v = 0; v < 3; ++v)
        for (int c = 0; c < 3; ++c)
            masks[v][c] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kChannelMasks[v][c].data()));
    int x = 0;
    for (; x + 32 <= count; x += 32, p += 96)
        for (int v = 0; v < 3; ++v) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * v));
            for (int c = 0; c < 3; ++c)
                totals[c] = _mm256_add_epi64(totals[c], _mm256_sad_epu8(_mm256_and_si256(bytes, masks[v][c]), zero));
        }
    const ChannelSums rest = SumPlain(p, count - x);
    return {LaneTotal(totals[0]) + rest.blue, LaneTotal(totals[1]) + rest.green, LaneTotal(totals[2]) + rest.red};
}

#endif

}  // namespace

ChannelSums SumChannels(const std::uint8_t* pixels, int count, VectorWidth vectors) {
#if defined(__x86_64__)
    if (vectors != VectorWidth::Bytes16) return SumWide(pixels, count);
#else
    (void)vectors;
#endif
    return SumPlain(pixels, count);
}

}  // namespace mq
