// A 3-D brush stamp's row thirty-two pixels at a time, one 16-bit lane a
// pixel: every value the stamp meets fits in 16 bits (the paint's
// c x A + c2 x (256 - A), D x 10, e x shade, and the blend's sum, below
// 65536 wherever e >= 5), and a multiplication followed by shr 16 is the
// high half of the product. The result row's colours are spread into the
// three channels and gathered back by word permutations; the row's ends are
// masked, so nothing is read or written outside it.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "imaging/brush/brush3d_stamp_forms.h"

#if defined(__x86_64__)

#include <immintrin.h>

// Everything below, the walk through a stroke's rows included, is compiled
// for AVX-512, so that the row kernel is inlined into the walk. The headers
// above are read before, so none of their functions is.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vl"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl")
#endif
#include "imaging/brush/brush3d_stroke_walk.h"

namespace mq {

namespace {

using WordIndex = std::array<std::int16_t, 32>;

// Channel c of pixels 0..31 out of the 96 words of their colours: first
// from words 0..63 (lanes whose word lies there), then the rest from words
// 64..95 while the others keep what the first gave.
constexpr WordIndex SpreadFirst(int c) {
    WordIndex index{};
    for (int i = 0; i < 32; ++i) index[i] = static_cast<std::int16_t>(3 * i + c < 64 ? 3 * i + c : 0);
    return index;
}
constexpr WordIndex SpreadSecond(int c) {
    WordIndex index{};
    for (int i = 0; i < 32; ++i) index[i] = static_cast<std::int16_t>(3 * i + c < 64 ? i : 32 + 3 * i + c - 64);
    return index;
}
// Words 32r..32r + 31 of the colours out of the channels: blue and green
// first, then red into the lanes that hold a red.
constexpr WordIndex GatherBlueGreen(int r) {
    WordIndex index{};
    for (int j = 0; j < 32; ++j) {
        const int word = 32 * r + j, pixel = word / 3, c = word % 3;
        index[j] = static_cast<std::int16_t>(c == 0 ? pixel : c == 1 ? 32 + pixel : 0);
    }
    return index;
}
constexpr WordIndex GatherRed(int r) {
    WordIndex index{};
    for (int j = 0; j < 32; ++j) {
        const int word = 32 * r + j, pixel = word / 3, c = word % 3;
        index[j] = static_cast<std::int16_t>(c == 2 ? 32 + pixel : j);
    }
    return index;
}

struct WordIndices {
    WordIndex spreadFirst[3], spreadSecond[3], gatherBlueGreen[3], gatherRed[3];
};
constexpr WordIndices kIndices{{SpreadFirst(0), SpreadFirst(1), SpreadFirst(2)},
                               {SpreadSecond(0), SpreadSecond(1), SpreadSecond(2)},
                               {GatherBlueGreen(0), GatherBlueGreen(1), GatherBlueGreen(2)},
                               {GatherRed(0), GatherRed(1), GatherRed(2)}};

#define MQ_AVX512 [[gnu::target("avx512f,avx512bw,avx512vl")]] inline

MQ_AVX512 __m512i Index(const WordIndex& index) { return _mm512_loadu_si512(index.data()); }

// The first n lanes (none for n <= 0, all for n >= 32).
inline __mmask32 FirstLanes(int n) {
    return n >= 32 ? ~__mmask32{0} : static_cast<__mmask32>((1u << std::max(n, 0)) - 1);
}

// The bytes of the masked lanes as words, 0 elsewhere.
MQ_AVX512 __m512i Words(const std::uint8_t* p, __mmask32 lanes) {
    return _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(lanes, p));
}

MQ_AVX512 __m512i Word(int v) { return _mm512_set1_epi16(static_cast<short>(v)); }

// |source - paint|, the paint given times 256.
MQ_AVX512 __m512i Off(__m512i source, __m512i paint256) {
    return _mm512_abs_epi16(_mm512_sub_epi16(source, _mm512_srli_epi16(paint256, 8)));
}

// The lanes below the nth (1-based) lane set in `mask`.
inline __mmask32 LanesBefore(__mmask32 mask, int nth) {
    std::uint32_t m = mask;
    for (int i = 1; i < nth; ++i) m &= m - 1;
    return static_cast<__mmask32>((m & (0u - m)) - 1);
}

// What the blend lays on 32 pixels: each channel's paint times 256, the
// opacity e and the lanes it paints.
struct Paint32 {
    __m512i red, green, blue;
    __m512i opacity;
    __mmask32 painted;
};

// ((256 - e) x old + (e x s x p) shr 8) shr 8 in the painted lanes, the old
// channel elsewhere; (e s x p) shr 8 is the high half of e s x 256 p.
MQ_AVX512 __m512i Blend(__m512i old, __m512i keep, __m512i es, __m512i paint256, __mmask32 painted) {
    const __m512i mixed = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(keep, old), _mm512_mulhi_epu16(es, paint256)), 8);
    return _mm512_mask_mov_epi16(old, painted, mixed);
}

// The blend of the three channels in place.
[[gnu::always_inline]] MQ_AVX512 void BlendChannels(__m512i channel[3], const Paint32& p, __m512i shade) {
    const __m512i es = _mm512_mullo_epi16(p.opacity, shade), keep = _mm512_sub_epi16(Word(256), p.opacity);
    const __m512i paint[3] = {p.blue, p.green, p.red};
    #pragma GCC unroll 3
    for (int c = 0; c < 3; ++c) channel[c] = Blend(channel[c], keep, es, paint[c], p.painted);
}

[[gnu::always_inline]] MQ_AVX512 void BlendInto(std::uint8_t* d, int pixels, const Paint32& p, __m512i shade) {
    const __mmask32 bytes[3] = {FirstLanes(3 * pixels), FirstLanes(3 * pixels - 32), FirstLanes(3 * pixels - 64)};
    const __m512i w0 = Words(d, bytes[0]), w1 = Words(d + 32, bytes[1]), w2 = Words(d + 64, bytes[2]);
    __m512i channel[3];
    #pragma GCC unroll 3
    for (int c = 0; c < 3; ++c) {
        const __m512i first = _mm512_permutex2var_epi16(w0, Index(kIndices.spreadFirst[c]), w1);
        channel[c] = _mm512_permutex2var_epi16(first, Index(kIndices.spreadSecond[c]), w2);
    }
    BlendChannels(channel, p, shade);
    #pragma GCC unroll 3
    for (int r = 0; r < 3; ++r) {
        const __m512i blueGreen = _mm512_permutex2var_epi16(channel[0], Index(kIndices.gatherBlueGreen[r]), channel[1]);
        const __m512i words = _mm512_permutex2var_epi16(blueGreen, Index(kIndices.gatherRed[r]), channel[2]);
        _mm512_mask_cvtepi16_storeu_epi8(d + 32 * r, bytes[r], words);
    }
}

// Two short rows in one vector: lanes 0..15 from the first, 16..31 from the
// second, each row's bytes or its colours' words, and back.
struct TwoRows {
    std::uint8_t* first;
    int firstPixels;
    std::uint8_t* second;
    int secondPixels;
};

// The first n of 16 lanes (none for n <= 0, all for n >= 16).
inline __mmask16 First16(int n) { return n >= 16 ? __mmask16{0xffff} : static_cast<__mmask16>((1u << std::max(n, 0)) - 1); }

inline __mmask32 LanesOf(const TwoRows& rows) {
    return static_cast<__mmask32>(First16(rows.firstPixels) | static_cast<std::uint32_t>(First16(rows.secondPixels)) << 16);
}

// Bytes at the two rows' starts as words: lanes 0..15 and 16..31.
MQ_AVX512 __m512i PairWords(const std::uint8_t* first, const std::uint8_t* second, const TwoRows& rows) {
    const __m128i a = _mm_maskz_loadu_epi8(First16(rows.firstPixels), first);
    const __m128i b = _mm_maskz_loadu_epi8(First16(rows.secondPixels), second);
    return _mm512_cvtepu8_epi16(_mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1));
}

// The two rows' colours as channels: the first row's 48 bytes are bytes
// 0..47 of the 96 a vector's colours hold, the second's bytes 48..95.
[[gnu::always_inline]] MQ_AVX512 void SpreadTwo(const TwoRows& rows, __m512i channel[3]) {
    const int a = 3 * rows.firstPixels, b = 3 * rows.secondPixels;
    const __m256i low = _mm256_maskz_loadu_epi8(FirstLanes(a), rows.first);
    const __m128i middleA = _mm_maskz_loadu_epi8(First16(a - 32), rows.first + 32);
    const __m128i middleB = _mm_maskz_loadu_epi8(First16(b), rows.second);
    const __m256i high = _mm256_maskz_loadu_epi8(FirstLanes(b - 16), rows.second + 16);
    const __m512i w0 = _mm512_cvtepu8_epi16(low);
    const __m512i w1 = _mm512_cvtepu8_epi16(_mm256_inserti128_si256(_mm256_castsi128_si256(middleA), middleB, 1));
    const __m512i w2 = _mm512_cvtepu8_epi16(high);
    #pragma GCC unroll 3
    for (int c = 0; c < 3; ++c) {
        const __m512i first = _mm512_permutex2var_epi16(w0, Index(kIndices.spreadFirst[c]), w1);
        channel[c] = _mm512_permutex2var_epi16(first, Index(kIndices.spreadSecond[c]), w2);
    }
}

[[gnu::always_inline]] MQ_AVX512 void GatherTwo(const __m512i channel[3], const TwoRows& rows) {
    __m512i words[3];
    #pragma GCC unroll 3
    for (int r = 0; r < 3; ++r) {
        const __m512i blueGreen = _mm512_permutex2var_epi16(channel[0], Index(kIndices.gatherBlueGreen[r]), channel[1]);
        words[r] = _mm512_permutex2var_epi16(blueGreen, Index(kIndices.gatherRed[r]), channel[2]);
    }
    const int a = 3 * rows.firstPixels, b = 3 * rows.secondPixels;
    _mm512_mask_cvtepi16_storeu_epi8(rows.first, FirstLanes(a), words[0]);
    const __m256i middle = _mm512_maskz_cvtepi16_epi8(~__mmask32{0}, words[1]);
    _mm_mask_storeu_epi8(rows.first + 32, First16(a - 32), _mm256_castsi256_si128(middle));
    _mm_mask_storeu_epi8(rows.second, First16(b), _mm256_extracti128_si256(middle, 1));
    _mm512_mask_cvtepi16_storeu_epi8(rows.second + 16, FirstLanes(b - 16), words[2]);
}

// The row kernel with the stroke's paint in vectors.
class WidestRows {
public:
    MQ_AVX512 explicit WidestRows(const StampPaint& k)
        : red_{Word(256 * k.r2), Word(k.r2 - k.r)},
          green_{Word(256 * k.g2), Word(k.g2 - k.g)},
          blue_{Word(256 * k.b2), Word(k.b2 - k.b)},
          opacityTimes_(Word(k.opacityTimes)),
          closeBelow_(Word(k.closeBelow)),
          closeTimes_(Word(k.closeTimes)),
          penaltyTimes_(Word(k.penaltyTimes)),
          wholeAlpha_(k.opacityTimes >= 65536),
          below1700_(k.below1700),
          limit_(k.limit) {}

    [[gnu::always_inline]] MQ_AVX512 bool row(const StampRow& row, int from, int to, int, std::int64_t& mismatches) const {
        for (int xx = from; xx <= to; xx += 32) {
            const int pixels = std::min(32, to - xx + 1);
            Measured m;
            if (!measure(row, xx, FirstLanes(pixels), m)) continue;
            const bool stopped = stopAtLimit(m, std::popcount(static_cast<std::uint32_t>(m.mismatched)), mismatches);
            const Paint32 paint = laid(m);
            if (paint.painted != 0)
                BlendInto(row.dst + 3 * xx, pixels, paint, Words(row.shade + row.brushRow + xx, FirstLanes(pixels)));
            if (stopped) return false;
        }
        return true;
    }

    [[gnu::always_inline]] MQ_AVX512 int count(const StampRow& row, int from, int to) const {
        int mismatches = 0;
        for (int xx = from; xx <= to; xx += 32) {
            Measured m;
            if (measure(row, xx, FirstLanes(to - xx + 1), m))
                mismatches += std::popcount(static_cast<std::uint32_t>(m.mismatched));
        }
        return mismatches;
    }

    // Two rows of one stamp of at most 16 pixels each, a and then b, in one
    // vector: as row(a) and, unless the stroke ends there, row(b), each
    // followed by the test of the limit after a row. False when the stroke
    // ends in either.
    [[gnu::always_inline]] MQ_AVX512 bool pair(const StampRow& a, int fromA, int toA, const StampRow& b, int fromB,
                                               int toB, std::int64_t& mismatches) const {
        const TwoRows rows{a.dst + 3 * fromA, toA - fromA + 1, b.dst + 3 * fromB, toB - fromB + 1};
        Measured m;
        if (!measurePair(a, fromA, b, fromB, rows, m)) return true;
        const std::uint32_t mismatched = m.mismatched;
        const int inA = std::popcount(mismatched & 0xffffu), inB = std::popcount(mismatched >> 16);
        bool stopped;
        if (below1700_) {
            stopped = stopAtLimit(m, inA + inB, mismatches);  // at a pixel of a or of b
        } else if ((mismatches += inA) > limit_) {
            m.valid &= 0xffffu;  // the stroke ends after a
            stopped = true;
        } else {
            stopped = (mismatches += inB) > limit_;
        }
        const Paint32 paint = laid(m);
        if (paint.painted != 0) {
            __m512i channel[3];
            SpreadTwo(rows, channel);
            BlendChannels(channel, paint, PairWords(a.shade + a.brushRow + fromA, b.shade + b.brushRow + fromB, rows));
            GatherTwo(channel, rows);
        }
        return !stopped;
    }

    // The mismatches of two such rows, each.
    struct PairCount {
        int a, b;
    };
    [[gnu::always_inline]] MQ_AVX512 PairCount countPair(const StampRow& a, int fromA, int toA, const StampRow& b,
                                                         int fromB, int toB) const {
        const TwoRows rows{nullptr, toA - fromA + 1, nullptr, toB - fromB + 1};
        Measured m;
        if (!measurePair(a, fromA, b, fromB, rows, m)) return {0, 0};
        const std::uint32_t mismatched = m.mismatched;
        return {std::popcount(mismatched & 0xffffu), std::popcount(mismatched >> 16)};
    }

private:
    // One channel's paint: 256 c2 - (c2 - c) A, the paint times 256 plus
    // what the shr 8 drops.
    struct Channel {
        __m512i base, step;
        MQ_AVX512 __m512i times256(__m512i a) const { return _mm512_sub_epi16(base, _mm512_mullo_epi16(step, a)); }
    };
    // The 32 pixels from column xx: their alpha, the lanes of alpha 15 or
    // more, the paint of each channel (times 256), D and the mismatched lanes.
    struct Measured {
        __m512i a, red, green, blue, diff;
        __mmask32 valid, mismatched;
    };
    // False when no lane has alpha enough to paint.
    [[gnu::always_inline]] MQ_AVX512 bool measure(const StampRow& row, int xx, __mmask32 lanes, Measured& m) const {
        m.a = Words(row.alpha + row.brushRow + static_cast<std::size_t>(xx), lanes);
        m.valid = _mm512_mask_cmpgt_epu16_mask(lanes, m.a, Word(14));
        if (m.valid == 0) return false;
        painted(m, Words(row.red + xx, lanes), Words(row.green + xx, lanes), Words(row.blue + xx, lanes));
        return true;
    }
    // The same for two rows, a's pixels from fromA in lanes 0..15 and b's
    // from fromB in 16..31.
    [[gnu::always_inline]] MQ_AVX512 bool measurePair(const StampRow& a, int fromA, const StampRow& b, int fromB,
                                                      const TwoRows& rows, Measured& m) const {
        m.a = PairWords(a.alpha + a.brushRow + fromA, b.alpha + b.brushRow + fromB, rows);
        m.valid = _mm512_mask_cmpgt_epu16_mask(LanesOf(rows), m.a, Word(14));
        if (m.valid == 0) return false;
        painted(m, PairWords(a.red + fromA, b.red + fromB, rows), PairWords(a.green + fromA, b.green + fromB, rows),
                PairWords(a.blue + fromA, b.blue + fromB, rows));
        return true;
    }
    // The paint of the lanes under their alpha, D against the source's
    // channels and the mismatched lanes.
    [[gnu::always_inline]] MQ_AVX512 void painted(Measured& m, __m512i red, __m512i green, __m512i blue) const {
        m.red = red_.times256(m.a), m.green = green_.times256(m.a), m.blue = blue_.times256(m.a);
        m.diff = _mm512_add_epi16(_mm512_add_epi16(Off(red, m.red), Off(green, m.green)),
                                  _mm512_add_epi16(Off(blue, m.blue), Word(1)));
        m.mismatched = _mm512_mask_cmpgt_epu16_mask(m.valid, m.diff, Word(499));
    }
    // Counts the lanes' `count` mismatches; true when below level 1700 one
    // of them passes the limit, which ends the stroke there unpainted.
    [[gnu::always_inline]] MQ_AVX512 bool stopAtLimit(Measured& m, int count, std::int64_t& mismatches) const {
        if (!below1700_ || mismatches + count <= limit_) {
            mismatches += count;
            return false;
        }
        m.valid &= LanesBefore(m.mismatched, static_cast<int>(limit_ - mismatches + 1));
        mismatches = limit_ + 1;
        return true;
    }
    // What the lanes lay: the paint, and the opacity where it reaches 5.
    [[gnu::always_inline]] MQ_AVX512 Paint32 laid(const Measured& m) const {
        const __m512i e = opacity(m), high = Word(0xff00);
        return {_mm512_and_si512(m.red, high), _mm512_and_si512(m.green, high), _mm512_and_si512(m.blue, high), e,
                _mm512_mask_cmpgt_epu16_mask(m.valid, e, Word(4))};
    }
    // The opacity e of the lanes.
    [[gnu::always_inline]] MQ_AVX512 __m512i opacity(const Measured& m) const {
        const __m512i am = wholeAlpha_ ? m.a : _mm512_mulhi_epu16(m.a, opacityTimes_);
        const __m512i times =
            _mm512_mask_blend_epi16(_mm512_cmpge_epu16_mask(m.diff, closeBelow_), closeTimes_, penaltyTimes_);
        return _mm512_subs_epu16(am, _mm512_mulhi_epu16(_mm512_mullo_epi16(m.diff, Word(10)), times));
    }
    Channel red_, green_, blue_;
    __m512i opacityTimes_, closeBelow_, closeTimes_, penaltyTimes_;
    bool wholeAlpha_;  // A div 1
    bool below1700_;
    std::int64_t limit_;
};

}  // namespace

[[gnu::target("avx512f,avx512bw,avx512vl")]] bool StampPixelsWidest(const StampRow& row, const StampPaint& paint,
                                                                    int from, int to, std::int64_t& mismatches) {
    return WidestRows(paint).row(row, from, to, to, mismatches);
}

const StrokeKernels& WidestStrokeKernels() { return StrokeKernelsOf<WidestRows>::kKernels; }

}  // namespace mq

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
