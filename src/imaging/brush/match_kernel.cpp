#include "imaging/brush/match_kernel.h"

#include <algorithm>
#include <cstdlib>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace mq {

namespace {

struct ChannelSums {
    std::uint64_t red = 0, green = 0, blue = 0;
};

// The part of the tip square placed at (x, y) that a sum covers: columns
// bx0 .. bx1 - 1 and rows by0 .. by1 - 1 of the tip.
struct TipWindow {
    int bx0, bx1, by0, by1;
};

// Reads the three planes at the tip's rows and columns.
struct PlaneWindow {
    const SourcePlanes& src;
    int left, top;  // the picture position of the tip's (0, 0)
    std::size_t at(int bx, int by) const {
        return static_cast<std::size_t>(top + by) * src.width + static_cast<std::size_t>(left + bx);
    }
};

ChannelSums InkedSums(const PlaneWindow& p, const OrientedTips& tips, int k, const TipWindow& w, int& count) {
    ChannelSums sums;
    count = 0;
    for (int by = w.by0; by < w.by1; ++by) {
        const std::uint8_t* inked = tips.inked[k].data() + by * tips.stride;
        for (int bx = w.bx0; bx < w.bx1; ++bx) {
            if (!inked[bx]) continue;
            const std::size_t i = p.at(bx, by);
            sums.red += p.src.red[i];
            sums.green += p.src.green[i];
            sums.blue += p.src.blue[i];
            ++count;
        }
    }
    return sums;
}

// The error of orientation k, or `bound` or more once it reaches that.
std::int32_t Error(const PlaneWindow& p, const OrientedTips& tips, int k, const TipWindow& w, const int mean[3],
                   std::int32_t bound) {
    std::int32_t error = 0;
    for (int by = w.by0; by < w.by1 && error < bound; ++by) {
        const std::uint16_t* weight = tips.weight[k].data() + by * tips.stride;
        for (int bx = w.bx0; bx < w.bx1; ++bx) {
            const std::size_t i = p.at(bx, by);
            const int d = std::abs(p.src.red[i] - mean[0]) + std::abs(p.src.green[i] - mean[1]) +
                          std::abs(p.src.blue[i] - mean[2]);
            error += (d * weight[bx]) >> 5;
        }
    }
    return error;
}

#if defined(__SSE2__)
// The same two sums over whole padded rows, sixteen pixels at a time: the
// masked bytes summed by SAD, and each term (d x w) shr 5 taken exactly as
// the high half of (d shl 6) x (w shl 5).
ChannelSums WholeInkedSums(const PlaneWindow& p, const OrientedTips& tips, int k) {
    const __m128i zero = _mm_setzero_si128();
    __m128i r = zero, g = zero, b = zero;
    for (int by = 0; by < tips.size; ++by) {
        const std::uint8_t* inked = tips.inked[k].data() + by * tips.stride;
        const std::size_t row = p.at(0, by);
        for (int bx = 0; bx < tips.stride; bx += 16) {
            const __m128i m = _mm_load_si128(reinterpret_cast<const __m128i*>(inked + bx));
            auto sum = [&](const std::vector<std::uint8_t>& plane) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane.data() + row + bx));
                return _mm_sad_epu8(_mm_and_si128(v, m), zero);
            };
            r = _mm_add_epi64(r, sum(p.src.red));
            g = _mm_add_epi64(g, sum(p.src.green));
            b = _mm_add_epi64(b, sum(p.src.blue));
        }
    }
    auto total = [](__m128i v) {
        return static_cast<std::uint64_t>(_mm_cvtsi128_si64(v)) +
               static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
    };
    return {total(r), total(g), total(b)};
}

std::int32_t WholeError(const PlaneWindow& p, const OrientedTips& tips, int k, const int mean[3], std::int32_t bound) {
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(1);
    const __m128i mr = _mm_set1_epi8(static_cast<char>(mean[0])), mg = _mm_set1_epi8(static_cast<char>(mean[1])),
                  mb = _mm_set1_epi8(static_cast<char>(mean[2]));
    std::int32_t error = 0;
    for (int by = 0; by < tips.size && error < bound; ++by) {
        const std::uint16_t* weight = tips.weightShifted[k].data() + by * tips.stride;
        const std::size_t row = p.at(0, by);
        __m128i acc = zero;
        for (int bx = 0; bx < tips.stride; bx += 16) {
            auto distance = [&](const std::vector<std::uint8_t>& plane, __m128i m) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane.data() + row + bx));
                return _mm_or_si128(_mm_subs_epu8(v, m), _mm_subs_epu8(m, v));
            };
            const __m128i dr = distance(p.src.red, mr), dg = distance(p.src.green, mg), db = distance(p.src.blue, mb);
            auto half = [&](__m128i (*unpack)(__m128i, __m128i), const std::uint16_t* w) {
                const __m128i d = _mm_add_epi16(_mm_add_epi16(unpack(dr, zero), unpack(dg, zero)), unpack(db, zero));
                const __m128i term =
                    _mm_mulhi_epu16(_mm_slli_epi16(d, 6), _mm_load_si128(reinterpret_cast<const __m128i*>(w)));
                return _mm_madd_epi16(term, ones);
            };
            acc = _mm_add_epi32(acc, half(_mm_unpacklo_epi8, weight + bx));
            acc = _mm_add_epi32(acc, half(_mm_unpackhi_epi8, weight + bx + 8));
        }
        acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, 0x4E));
        acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, 0xB1));
        error += _mm_cvtsi128_si32(acc);
    }
    return error;
}

// The same, thirty-two pixels at a time where the processor has AVX2.
#define MQ_AVX2 [[gnu::target("avx2")]] inline

MQ_AVX2 __m256i Load32(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

MQ_AVX2 std::uint64_t Total32(__m256i v) {
    const __m128i s = _mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(s)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(s, s)));
}

MQ_AVX2 __m256i Distance32(__m256i v, __m256i m) { return _mm256_or_si256(_mm256_subs_epu8(v, m), _mm256_subs_epu8(m, v)); }

// The three distances of sixteen pixels (the lower or upper half) summed
// and weighted: ((d shl 6) x (w shl 5)) shr 16, summed in pairs.
MQ_AVX2 __m256i WeightedHalf(__m128i dr, __m128i dg, __m128i db, const std::uint16_t* w) {
    const __m256i d = _mm256_add_epi16(_mm256_add_epi16(_mm256_cvtepu8_epi16(dr), _mm256_cvtepu8_epi16(dg)),
                                       _mm256_cvtepu8_epi16(db));
    const __m256i term =
        _mm256_mulhi_epu16(_mm256_slli_epi16(d, 6), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w)));
    return _mm256_madd_epi16(term, _mm256_set1_epi16(1));
}

MQ_AVX2 ChannelSums WideInkedSums(const PlaneWindow& p, const OrientedTips& tips, int k) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i r = zero, g = zero, b = zero;
    for (int by = 0; by < tips.size; ++by) {
        const std::uint8_t* inked = tips.inked[k].data() + by * tips.stride;
        const std::size_t row = p.at(0, by);
        for (int bx = 0; bx < tips.stride; bx += 32) {
            const __m256i m = Load32(inked + bx);
            r = _mm256_add_epi64(r, _mm256_sad_epu8(_mm256_and_si256(Load32(p.src.red.data() + row + bx), m), zero));
            g = _mm256_add_epi64(g, _mm256_sad_epu8(_mm256_and_si256(Load32(p.src.green.data() + row + bx), m), zero));
            b = _mm256_add_epi64(b, _mm256_sad_epu8(_mm256_and_si256(Load32(p.src.blue.data() + row + bx), m), zero));
        }
    }
    return {Total32(r), Total32(g), Total32(b)};
}

MQ_AVX2 std::int32_t WideError(const PlaneWindow& p, const OrientedTips& tips, int k, const int mean[3],
                               std::int32_t bound) {
    const __m256i mr = _mm256_set1_epi8(static_cast<char>(mean[0])), mg = _mm256_set1_epi8(static_cast<char>(mean[1])),
                  mb = _mm256_set1_epi8(static_cast<char>(mean[2]));
    std::int32_t error = 0;
    for (int by = 0; by < tips.size && error < bound; ++by) {
        const std::uint16_t* weight = tips.weightShifted[k].data() + by * tips.stride;
        const std::size_t row = p.at(0, by);
        __m256i acc = _mm256_setzero_si256();
        for (int bx = 0; bx < tips.stride; bx += 32) {
            const __m256i dr = Distance32(Load32(p.src.red.data() + row + bx), mr);
            const __m256i dg = Distance32(Load32(p.src.green.data() + row + bx), mg);
            const __m256i db = Distance32(Load32(p.src.blue.data() + row + bx), mb);
            acc = _mm256_add_epi32(acc, WeightedHalf(_mm256_castsi256_si128(dr), _mm256_castsi256_si128(dg),
                                                     _mm256_castsi256_si128(db), weight + bx));
            acc = _mm256_add_epi32(acc, WeightedHalf(_mm256_extracti128_si256(dr, 1), _mm256_extracti128_si256(dg, 1),
                                                     _mm256_extracti128_si256(db, 1), weight + bx + 16));
        }
        __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
        error += _mm_cvtsi128_si32(sum);
    }
    return error;
}

const bool kWide = __builtin_cpu_supports("avx2");
#endif

}  // namespace

void OrientedTips::build(const std::array<Bitmap, kCount>& tips) {
    size = tips[0].width();
    half = size / 2;
    stride = (size + 31) / 32 * 32;  // whole rows of 32 (AVX2) or 16 (SSE2) pixels
    const std::size_t n = static_cast<std::size_t>(stride) * size;
    for (int k = 0; k < kCount; ++k) {
        value[k].assign(n, 255);
        inked[k].assign(n, 0);
        weight[k].assign(n, 0);
        weightShifted[k].assign(n, 0);
        inkedCount[k] = 0;
        for (int by = 0; by < size; ++by)
            for (int bx = 0; bx < size; ++bx) {
                const std::uint8_t v = tips[k].pixel(bx, by)[2];
                const std::size_t i = static_cast<std::size_t>(by) * stride + bx;
                value[k][i] = v;
                if (v < 245) {
                    inked[k][i] = 0xFF;
                    ++inkedCount[k];
                }
                if (255 - v > 10) {
                    weight[k][i] = static_cast<std::uint16_t>(255 - v);
                    weightShifted[k][i] = static_cast<std::uint16_t>((255 - v) << 5);
                }
            }
    }
}

void MatchOrientations(const SourcePlanes& src, const OrientedTips& tips, int x, int y, MatchEntry& entry) {
    const int s = tips.size, h = tips.half;
    const int bx0 = std::max(0, h - x), by0 = std::max(0, h - y);
    // The error reads the window inside the picture, the mean leaves out the
    // picture's last column and row.
    const TipWindow errorWindow{bx0, std::min(s, src.width - x + h), by0, std::min(s, src.height - y + h)};
    const TipWindow meanWindow{bx0, std::min(s, src.width - 1 - x + h), by0, std::min(s, src.height - 1 - y + h)};
    const PlaneWindow planes{src, x - h, y - h};
#if defined(__SSE2__)
    const bool whole = bx0 == 0 && by0 == 0 && meanWindow.bx1 == s && meanWindow.by1 == s;
#else
    const bool whole = false;
#endif
    for (int k = 0; k < OrientedTips::kCount; ++k) {
        int count = 0;
        ChannelSums sums;
#if defined(__SSE2__)
        if (whole) {
            sums = kWide ? WideInkedSums(planes, tips, k) : WholeInkedSums(planes, tips, k);
            count = tips.inkedCount[k];
        }
#endif
        if (!whole) sums = InkedSums(planes, tips, k, meanWindow, count);
        int mean[3] = {0, 0, 0};
        if (count > 0) {
            mean[0] = static_cast<int>(sums.red / count);
            mean[1] = static_cast<int>(sums.green / count);
            mean[2] = static_cast<int>(sums.blue / count);
        }
        // The terms are never negative: once the sum reaches the entry's
        // error this orientation cannot replace it.
        std::int32_t error = 0;
#if defined(__SSE2__)
        if (whole)
            error = kWide ? WideError(planes, tips, k, mean, entry.error) : WholeError(planes, tips, k, mean, entry.error);
#endif
        if (!whole) error = Error(planes, tips, k, errorWindow, mean, entry.error);
        if (error < entry.error)
            entry = {error, static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(mean[0]),
                     static_cast<std::uint8_t>(mean[1]), static_cast<std::uint8_t>(mean[2])};
    }
}

}  // namespace mq
