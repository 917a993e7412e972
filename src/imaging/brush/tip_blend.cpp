#include "imaging/brush/tip_blend.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace mq {

namespace {

// The bytes from `from` on, one at a time, channel by channel.
void PlainBytes(std::uint8_t* pixels, const std::uint8_t* values, int from, int bytes, const TipStamp& stamp) {
    for (int i = from, c = from % 3; i < bytes; ++i, c = c == 2 ? 0 : c + 1) {
        const int v = values[i];
        if (v >= stamp.below) continue;
        const int p = pixels[i];
        const int stamped = (p * v + stamp.colour[c] * (255 - v)) >> 8;
        pixels[i] = static_cast<std::uint8_t>(stamp.blended ? ((p + stamp.raised[c]) / 2 + stamped) >> 1 : stamped);
    }
}

#if defined(__x86_64__)
#define MQ_AVX2 [[gnu::target("avx2")]] inline

// The stamped words of the lower or upper half of a chunk (bytes widened in
// each 128-bit lane): every product and sum stays within 255 x 255.
template <bool Upper>
MQ_AVX2 __m256i StampedWords(__m256i p, __m256i v, __m256i c, __m256i r, bool blended) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i pw = Upper ? _mm256_unpackhi_epi8(p, zero) : _mm256_unpacklo_epi8(p, zero);
    const __m256i vw = Upper ? _mm256_unpackhi_epi8(v, zero) : _mm256_unpacklo_epi8(v, zero);
    const __m256i cw = Upper ? _mm256_unpackhi_epi8(c, zero) : _mm256_unpacklo_epi8(c, zero);
    __m256i s = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(pw, vw), _mm256_mullo_epi16(cw, _mm256_sub_epi16(full, vw))), 8);
    if (blended) {
        const __m256i rw = Upper ? _mm256_unpackhi_epi8(r, zero) : _mm256_unpacklo_epi8(r, zero);
        s = _mm256_srli_epi16(_mm256_add_epi16(_mm256_srli_epi16(_mm256_add_epi16(pw, rw), 1), s), 1);
    }
    return s;
}

// The bytes of thirty-two from `pixels` that the stamp paints, from their
// values and colours, with the others as they are.
MQ_AVX2 __m256i WideChunk(__m256i p, __m256i v, const std::uint8_t* colour, const std::uint8_t* raised,
                          const TipStamp& stamp) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colour));
    const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(raised));
    const __m256i stamped = _mm256_packus_epi16(StampedWords<false>(p, v, c, r, stamp.blended),
                                                StampedWords<true>(p, v, c, r, stamp.blended));
    // Paints where v <= below - 1, that is where the smaller of the two is v.
    const __m256i lastPainting = _mm256_set1_epi8(static_cast<char>(std::clamp(stamp.below - 1, 0, 255)));
    const __m256i paints = _mm256_cmpeq_epi8(_mm256_min_epu8(v, lastPainting), v);
    return stamp.below > 0 ? _mm256_blendv_epi8(p, stamped, paints) : p;
}

MQ_AVX2 __m256i Load32(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// The row thirty-two bytes at a time. A row of a chunk or more ends with the
// chunk that ends it, blended from its bytes as they were and kept as the
// chunks before wrote them where it overlaps them; a shorter one goes
// through copies padded with values that do not paint.
MQ_AVX2 void WideBytes(std::uint8_t* pixels, const std::uint8_t* values, int bytes, const std::uint8_t* colour,
                       const std::uint8_t* raised, const TipStamp& stamp) {
    if (bytes < 32) {
        alignas(32) std::uint8_t shortPixels[32] = {}, shortValues[32];
        std::memset(shortValues, 255, sizeof shortValues);
        std::memcpy(shortPixels, pixels, static_cast<std::size_t>(bytes));
        std::memcpy(shortValues, values, static_cast<std::size_t>(bytes));
        const __m256i out = WideChunk(Load32(shortPixels), Load32(shortValues), colour, raised, stamp);
        _mm256_store_si256(reinterpret_cast<__m256i*>(shortPixels), out);
        std::memcpy(pixels, shortPixels, static_cast<std::size_t>(bytes));
        return;
    }
    const int last = bytes - 32;
    const __m256i lastAsItWas = Load32(pixels + last);
    int i = 0;
    for (; i + 32 <= bytes; i += 32)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i),
                            WideChunk(Load32(pixels + i), Load32(values + i), colour + i % 3, raised + i % 3, stamp));
    if (i == bytes) return;
    // The bytes of the last chunk from i on are new; those before, written.
    alignas(32) static constexpr std::uint8_t kIndex[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                             11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                                             22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    const __m256i fresh = _mm256_cmpgt_epi8(Load32(kIndex), _mm256_set1_epi8(static_cast<char>(i - last - 1)));
    const __m256i blended = WideChunk(lastAsItWas, Load32(values + last), colour + last % 3, raised + last % 3, stamp);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + last),
                        _mm256_blendv_epi8(Load32(pixels + last), blended, fresh));
}

// The same where the processor has AVX-512's byte masks: the row's last
// bytes are read and written through a mask.
#define MQ_AVX512 [[gnu::target("avx2,avx512f,avx512bw,avx512vl")]] inline

MQ_AVX512 void MaskedBytes(std::uint8_t* pixels, const std::uint8_t* values, int bytes, const std::uint8_t* colour,
                           const std::uint8_t* raised, const TipStamp& stamp) {
    int i = 0;
    for (; i + 32 <= bytes; i += 32)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i),
                            WideChunk(Load32(pixels + i), Load32(values + i), colour + i % 3, raised + i % 3, stamp));
    if (i == bytes) return;
    const __mmask32 tail = (1u << (bytes - i)) - 1;
    // The bytes past the row read as values that do not paint.
    const __m256i v = _mm256_mask_loadu_epi8(_mm256_set1_epi8(-1), tail, values + i);
    const __m256i p = _mm256_maskz_loadu_epi8(tail, pixels + i);
    _mm256_mask_storeu_epi8(pixels + i, tail, WideChunk(p, v, colour + i % 3, raised + i % 3, stamp));
}
#endif

}  // namespace

namespace {

// Three bytes over and over, 48 of them, as two runs of 24 (three words).
// A word of eight of them starting at channel k is the three from k, as 24
// bits, times 1 + 2^24 + 2^48 (the copies do not overlap); words 0, 1 and 2
// start at channels 0, 2 and 1.
void RepeatThree(const int c[3], std::uint8_t* out) {
    const auto three = [&](int k) {
        return static_cast<std::uint64_t>(static_cast<std::uint8_t>(c[k])) |
               static_cast<std::uint64_t>(static_cast<std::uint8_t>(c[(k + 1) % 3])) << 8 |
               static_cast<std::uint64_t>(static_cast<std::uint8_t>(c[(k + 2) % 3])) << 16;
    };
    constexpr std::uint64_t kCopies = 1 + (std::uint64_t{1} << 24) + (std::uint64_t{1} << 48);
    const std::uint64_t words[3] = {three(0) * kCopies, three(2) * kCopies, three(1) * kCopies};
    std::memcpy(out, words, sizeof words);
    std::memcpy(out + sizeof words, words, sizeof words);
}

}  // namespace

TipBlender::TipBlender(const TipStamp& stamp, VectorWidth width)
    : stamp_(stamp), wide_(std::min(width, WidestVectors()) >= VectorWidth::Bytes32),
      masked_(std::min(width, WidestVectors()) >= VectorWidth::Bytes64) {
    RepeatThree(stamp.colour, colour_);
    RepeatThree(stamp.raised, raised_);
}

void TipBlender::row(std::uint8_t* pixels, const std::uint8_t* values, int bytes) const {
    if (bytes <= 0) return;  // a stamp jittered off the picture
#if defined(__x86_64__)
    if (masked_) return MaskedBytes(pixels, values, bytes, colour_, raised_, stamp_);
    if (wide_) return WideBytes(pixels, values, bytes, colour_, raised_, stamp_);
#endif
    PlainBytes(pixels, values, 0, bytes, stamp_);
}

}  // namespace mq
