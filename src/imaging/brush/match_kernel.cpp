#include "imaging/brush/match_kernel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>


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
    // The offset from the picture's first pixel, before it where the tip
    // hangs over the top or the left (the planes' slack is there).
    std::ptrdiff_t at(int bx, int by) const {
        return static_cast<std::ptrdiff_t>(top + by) * src.width + static_cast<std::ptrdiff_t>(left + bx);
    }
};

#if !defined(__SSE2__)
// Without vectors: the sums pixel by pixel over the windows inside the
// picture.
ChannelSums InkedSums(const PlaneWindow& p, const OrientedTips& tips, int k, const TipWindow& w, int& count) {
    ChannelSums sums;
    count = 0;
    for (int by = w.by0; by < w.by1; ++by) {
        const std::uint8_t* inked = tips.inked[k].data() + by * tips.stride;
        for (int bx = w.bx0; bx < w.bx1; ++bx) {
            if (!inked[bx]) continue;
            const std::ptrdiff_t i = p.at(bx, by);
            sums.red += p.src.red()[i];
            sums.green += p.src.green()[i];
            sums.blue += p.src.blue()[i];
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
            const std::ptrdiff_t i = p.at(bx, by);
            const int d = std::abs(p.src.red()[i] - mean[0]) + std::abs(p.src.green()[i] - mean[1]) +
                          std::abs(p.src.blue()[i] - mean[2]);
            error += (d * weight[bx]) >> 5;
        }
    }
    return error;
}
#endif

#if defined(__SSE2__)
using InkedBytes = OrientedTips::Bytes;

// The source under the tip square, copied once for the ten orientations into
// three planes laid out as the tip is (its rows of `stride` bytes, zero from
// the last row to the padding): the sums then read it V bytes at a time as
// they read the tip, two or four rows at once where they are narrower. Rows
// outside first .. end - 1 are zero.
class TipPatch {
public:
    TipPatch(const PlaneWindow& p, const OrientedTips& tips, int first, int end) : plane_(tips.inked[0].size()) {
        std::uint8_t* bytes = local_;
        if (3 * plane_ > sizeof local_) {
            large_.resize(3 * plane_ + 64);
            bytes = large_.data() + (64 - reinterpret_cast<std::uintptr_t>(large_.data()) % 64) % 64;
        }
        const std::uint8_t* from[3] = {p.src.red(), p.src.green(), p.src.blue()};
        const int stride = tips.stride;
        for (int c = 0; c < 3; ++c) {
            planes_[c] = bytes + c * plane_;
            std::uint8_t* to = planes_[c];
            for (int by = 0; by < tips.size; ++by, to += stride) {
                if (by < first || by >= end) {
                    std::memset(to, 0, static_cast<std::size_t>(stride));
                    continue;
                }
                const std::uint8_t* row = from[c] + p.at(0, by);
                for (int bx = 0; bx < stride; bx += 16)
                    _mm_store_si128(reinterpret_cast<__m128i*>(to + bx),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + bx)));
            }
            std::memset(to, 0, plane_ - static_cast<std::size_t>(tips.size) * stride);
        }
    }
    TipPatch(const TipPatch&) = delete;
    TipPatch& operator=(const TipPatch&) = delete;

    const std::uint8_t* red() const { return planes_[0]; }
    const std::uint8_t* green() const { return planes_[1]; }
    const std::uint8_t* blue() const { return planes_[2]; }
    std::size_t bytes() const { return plane_; }

private:
    std::size_t plane_;  // a plane's padded bytes, as the tip's
    std::uint8_t* planes_[3];
    alignas(64) std::uint8_t local_[3 * 64 * 64];  // tips of 64 x 64 pixels and less
    std::vector<std::uint8_t> large_;
};

// A window that leaves the picture, as the sums read it: the rows by0 ..
// by1 - 1 of the mean, by0 .. ey1 - 1 of the error, and per tip column a
// mask of 0xFF (0xFFFF) inside the mean's (the error's) columns, 0 outside.
struct ClippedWindow {
    int by0, by1, ey1;
    alignas(64) std::uint8_t meanColumns[256];
    alignas(64) std::uint16_t errorColumns[256];
    ClippedWindow(const OrientedTips& tips, const TipWindow& mean, const TipWindow& error)
        : by0(mean.by0), by1(mean.by1), ey1(error.by1) {
        for (int bx = 0; bx < tips.stride; ++bx) {
            meanColumns[bx] = bx >= mean.bx0 && bx < mean.bx1 ? 0xFF : 0;
            errorColumns[bx] = bx >= error.bx0 && bx < error.bx1 ? 0xFFFF : 0;
        }
    }
};

// The sums sixteen pixels at a time: the masked bytes summed by SAD, and
// each term (d x w) shr 5 taken exactly as the high half of (d shl 6) x (w
// shl 5).
std::uint64_t Total16(__m128i v) {
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(v)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
}

__m128i Load16(const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); }

ChannelSums WholeInkedSums(const TipPatch& patch, const OrientedTips& tips, int k, const InkedBytes& bytes) {
    const __m128i zero = _mm_setzero_si128();
    __m128i r = zero, g = zero, b = zero;
    const std::uint8_t* inked = tips.inked[k].data();
    for (std::size_t i = bytes.from; i < bytes.to; i += 16) {
        const __m128i m = Load16(inked + i);
        r = _mm_add_epi64(r, _mm_sad_epu8(_mm_and_si128(Load16(patch.red() + i), m), zero));
        g = _mm_add_epi64(g, _mm_sad_epu8(_mm_and_si128(Load16(patch.green() + i), m), zero));
        b = _mm_add_epi64(b, _mm_sad_epu8(_mm_and_si128(Load16(patch.blue() + i), m), zero));
    }
    return {Total16(r), Total16(g), Total16(b)};
}

// The weighted distances of the sixteen bytes at i, in four 32-bit sums;
// `columns` (their sixteen column masks) masks the weights of a clipped
// window.
__m128i WeightedSixteen(const TipPatch& patch, std::size_t i, const std::uint16_t* weight, const __m128i mean[3],
                        const std::uint16_t* columns) {
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(1);
    auto distance = [&](const std::uint8_t* plane, __m128i m) {
        const __m128i v = Load16(plane + i);
        return _mm_or_si128(_mm_subs_epu8(v, m), _mm_subs_epu8(m, v));
    };
    const __m128i dr = distance(patch.red(), mean[0]), dg = distance(patch.green(), mean[1]),
                  db = distance(patch.blue(), mean[2]);
    auto half = [&](__m128i (*unpack)(__m128i, __m128i), std::size_t at) {
        const __m128i d = _mm_add_epi16(_mm_add_epi16(unpack(dr, zero), unpack(dg, zero)), unpack(db, zero));
        __m128i w = Load16(weight + i + at);
        if (columns) w = _mm_and_si128(w, Load16(columns + at));
        return _mm_madd_epi16(_mm_mulhi_epu16(_mm_slli_epi16(d, 6), w), ones);
    };
    return _mm_add_epi32(half(_mm_unpacklo_epi8, 0), half(_mm_unpackhi_epi8, 8));
}

std::int32_t Sum32(__m128i acc) {
    acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, 0x4E));
    acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, 0xB1));
    return _mm_cvtsi128_si32(acc);
}

struct MeanBytes {
    __m128i channel[3];
    explicit MeanBytes(const int mean[3])
        : channel{_mm_set1_epi8(static_cast<char>(mean[0])), _mm_set1_epi8(static_cast<char>(mean[1])),
                  _mm_set1_epi8(static_cast<char>(mean[2]))} {}
};

std::int32_t WholeError(const TipPatch& patch, const OrientedTips& tips, int k, const InkedBytes& bytes,
                        const int mean[3], std::int32_t bound) {
    const MeanBytes m(mean);
    const std::uint16_t* weight = tips.weightShifted[k].data();
    const std::size_t row = static_cast<std::size_t>(tips.stride);
    std::int32_t error = 0;
    for (std::size_t at = bytes.from; at < bytes.to && error < bound; at += row) {
        __m128i acc = _mm_setzero_si128();
        for (std::size_t i = at; i < at + row; i += 16)
            acc = _mm_add_epi32(acc, WeightedSixteen(patch, i, weight, m.channel, nullptr));
        error += Sum32(acc);
    }
    return error;
}

// A window that leaves the picture, row by row within it, sixteen pixels at a
// time, with its columns' masks; the mean's also counts its pixels.
ChannelSums ClippedInkedSums(const TipPatch& patch, const OrientedTips& tips, int k, const ClippedWindow& w,
                             int& count) {
    const __m128i zero = _mm_setzero_si128();
    __m128i r = zero, g = zero, b = zero, n = zero;
    for (int by = std::max(w.by0, tips.inkedRows[k].first); by < std::min(w.by1, tips.inkedRows[k].end); ++by)
        for (int bx = 0; bx < tips.stride; bx += 16) {
            const std::size_t i = static_cast<std::size_t>(by) * tips.stride + bx;
            const __m128i m = _mm_and_si128(Load16(tips.inked[k].data() + i), Load16(w.meanColumns + bx));
            r = _mm_add_epi64(r, _mm_sad_epu8(_mm_and_si128(Load16(patch.red() + i), m), zero));
            g = _mm_add_epi64(g, _mm_sad_epu8(_mm_and_si128(Load16(patch.green() + i), m), zero));
            b = _mm_add_epi64(b, _mm_sad_epu8(_mm_and_si128(Load16(patch.blue() + i), m), zero));
            n = _mm_add_epi64(n, _mm_sad_epu8(m, zero));
        }
    count = static_cast<int>(Total16(n) / 255);
    return {Total16(r), Total16(g), Total16(b)};
}

std::int32_t ClippedError(const TipPatch& patch, const OrientedTips& tips, int k, const ClippedWindow& w,
                          const int mean[3], std::int32_t bound) {
    const MeanBytes m(mean);
    const std::uint16_t* weight = tips.weightShifted[k].data();
    std::int32_t error = 0;
    const int end = std::min(w.ey1, tips.inkedRows[k].end);
    for (int by = std::max(w.by0, tips.inkedRows[k].first); by < end && error < bound; ++by) {
        __m128i acc = _mm_setzero_si128();
        const std::size_t at = static_cast<std::size_t>(by) * tips.stride;
        for (int bx = 0; bx < tips.stride; bx += 16)
            acc = _mm_add_epi32(acc, WeightedSixteen(patch, at + bx, weight, m.channel, w.errorColumns + bx));
        error += Sum32(acc);
    }
    return error;
}

// The same, thirty-two bytes at a time where the processor has AVX2.
#define MQ_AVX2 [[gnu::target("avx2")]] inline

MQ_AVX2 __m256i Load32(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }

MQ_AVX2 std::uint64_t Total32(__m256i v) {
    return Total16(_mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
}

MQ_AVX2 __m256i Distance32(__m256i v, __m256i m) {
    return _mm256_or_si256(_mm256_subs_epu8(v, m), _mm256_subs_epu8(m, v));
}

// The three distances of sixteen pixels (the lower or upper half) summed
// and weighted: ((d shl 6) x (w shl 5)) shr 16, summed in pairs.
MQ_AVX2 __m256i WeightedHalf(__m128i dr, __m128i dg, __m128i db, __m256i w) {
    const __m256i d = _mm256_add_epi16(_mm256_add_epi16(_mm256_cvtepu8_epi16(dr), _mm256_cvtepu8_epi16(dg)),
                                       _mm256_cvtepu8_epi16(db));
    return _mm256_madd_epi16(_mm256_mulhi_epu16(_mm256_slli_epi16(d, 6), w), _mm256_set1_epi16(1));
}

// The weighted distances of the thirty-two bytes at i, in eight 32-bit sums;
// `columns` (their column masks) masks the weights of a clipped window.
MQ_AVX2 __m256i WeightedThirtyTwo(const TipPatch& patch, std::size_t i, const std::uint16_t* weight,
                                  const __m256i mean[3], const std::uint16_t* columns) {
    const __m256i dr = Distance32(Load32(patch.red() + i), mean[0]);
    const __m256i dg = Distance32(Load32(patch.green() + i), mean[1]);
    const __m256i db = Distance32(Load32(patch.blue() + i), mean[2]);
    __m256i w0 = Load32(weight + i), w1 = Load32(weight + i + 16);
    if (columns) {
        w0 = _mm256_and_si256(w0, Load32(columns));
        w1 = _mm256_and_si256(w1, Load32(columns + 16));
    }
    return _mm256_add_epi32(
        WeightedHalf(_mm256_castsi256_si128(dr), _mm256_castsi256_si128(dg), _mm256_castsi256_si128(db), w0),
        WeightedHalf(_mm256_extracti128_si256(dr, 1), _mm256_extracti128_si256(dg, 1), _mm256_extracti128_si256(db, 1),
                     w1));
}

MQ_AVX2 std::int32_t Sum32(__m256i acc) {
    return Sum32(_mm_add_epi32(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1)));
}

MQ_AVX2 ChannelSums WideInkedSums(const TipPatch& patch, const OrientedTips& tips, int k, const InkedBytes& bytes) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i r = zero, g = zero, b = zero;
    const std::uint8_t* inked = tips.inked[k].data();
    for (std::size_t i = bytes.from; i < bytes.to; i += 32) {
        const __m256i m = Load32(inked + i);
        r = _mm256_add_epi64(r, _mm256_sad_epu8(_mm256_and_si256(Load32(patch.red() + i), m), zero));
        g = _mm256_add_epi64(g, _mm256_sad_epu8(_mm256_and_si256(Load32(patch.green() + i), m), zero));
        b = _mm256_add_epi64(b, _mm256_sad_epu8(_mm256_and_si256(Load32(patch.blue() + i), m), zero));
    }
    return {Total32(r), Total32(g), Total32(b)};
}

// A beaten orientation may stop after each row, or each two rows of 16.
MQ_AVX2 std::int32_t WideError(const TipPatch& patch, const OrientedTips& tips, int k, const InkedBytes& bytes,
                               const int mean[3], std::int32_t bound) {
    const __m256i m[3] = {_mm256_set1_epi8(static_cast<char>(mean[0])), _mm256_set1_epi8(static_cast<char>(mean[1])),
                          _mm256_set1_epi8(static_cast<char>(mean[2]))};
    const std::uint16_t* weight = tips.weightShifted[k].data();
    const std::size_t group = std::max<std::size_t>(32, static_cast<std::size_t>(tips.stride));
    std::int32_t error = 0;
    for (std::size_t at = bytes.from; at < bytes.to && error < bound; at += group) {
        __m256i acc = _mm256_setzero_si256();
        for (std::size_t i = at; i < at + group; i += 32)
            acc = _mm256_add_epi32(acc, WeightedThirtyTwo(patch, i, weight, m, nullptr));
        error += Sum32(acc);
    }
    return error;
}

// A window that leaves the picture, for rows of 32 pixels or more.
MQ_AVX2 ChannelSums WideClippedInkedSums(const TipPatch& patch, const OrientedTips& tips, int k,
                                         const ClippedWindow& w, int& count) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i r = zero, g = zero, b = zero, n = zero;
    for (int by = std::max(w.by0, tips.inkedRows[k].first); by < std::min(w.by1, tips.inkedRows[k].end); ++by)
        for (int bx = 0; bx < tips.stride; bx += 32) {
            const std::size_t i = static_cast<std::size_t>(by) * tips.stride + bx;
            const __m256i m = _mm256_and_si256(Load32(tips.inked[k].data() + i), Load32(w.meanColumns + bx));
            r = _mm256_add_epi64(r, _mm256_sad_epu8(_mm256_and_si256(Load32(patch.red() + i), m), zero));
            g = _mm256_add_epi64(g, _mm256_sad_epu8(_mm256_and_si256(Load32(patch.green() + i), m), zero));
            b = _mm256_add_epi64(b, _mm256_sad_epu8(_mm256_and_si256(Load32(patch.blue() + i), m), zero));
            n = _mm256_add_epi64(n, _mm256_sad_epu8(m, zero));
        }
    count = static_cast<int>(Total32(n) / 255);
    return {Total32(r), Total32(g), Total32(b)};
}

MQ_AVX2 std::int32_t WideClippedError(const TipPatch& patch, const OrientedTips& tips, int k, const ClippedWindow& w,
                                      const int mean[3], std::int32_t bound) {
    const __m256i m[3] = {_mm256_set1_epi8(static_cast<char>(mean[0])), _mm256_set1_epi8(static_cast<char>(mean[1])),
                          _mm256_set1_epi8(static_cast<char>(mean[2]))};
    const std::uint16_t* weight = tips.weightShifted[k].data();
    std::int32_t error = 0;
    const int end = std::min(w.ey1, tips.inkedRows[k].end);
    for (int by = std::max(w.by0, tips.inkedRows[k].first); by < end && error < bound; ++by) {
        __m256i acc = _mm256_setzero_si256();
        const std::size_t at = static_cast<std::size_t>(by) * tips.stride;
        for (int bx = 0; bx < tips.stride; bx += 32)
            acc = _mm256_add_epi32(acc, WeightedThirtyTwo(patch, at + bx, weight, m, w.errorColumns + bx));
        error += Sum32(acc);
    }
    return error;
}

// The same, sixty-four bytes at a time where the processor has AVX-512; the
// error widens each half of thirty-two bytes as it loads it.
#define MQ_AVX512 [[gnu::target("avx512f,avx512bw,avx512vl")]] inline

MQ_AVX512 std::uint64_t Total64(__m512i v) {
    alignas(64) std::uint64_t lanes[8];
    _mm512_store_si512(lanes, v);
    std::uint64_t total = 0;
    for (const std::uint64_t lane : lanes) total += lane;
    return total;
}

MQ_AVX512 ChannelSums WidestInkedSums(const TipPatch& patch, const OrientedTips& tips, int k,
                                      const InkedBytes& bytes) {
    const __m512i zero = _mm512_setzero_si512();
    __m512i r = zero, g = zero, b = zero;
    const std::uint8_t* inked = tips.inked[k].data();
    for (std::size_t i = bytes.from; i < bytes.to; i += 64) {
        const __m512i m = _mm512_loadu_si512(inked + i);
        r = _mm512_add_epi64(r, _mm512_sad_epu8(_mm512_and_si512(_mm512_load_si512(patch.red() + i), m), zero));
        g = _mm512_add_epi64(g, _mm512_sad_epu8(_mm512_and_si512(_mm512_load_si512(patch.green() + i), m), zero));
        b = _mm512_add_epi64(b, _mm512_sad_epu8(_mm512_and_si512(_mm512_load_si512(patch.blue() + i), m), zero));
    }
    return {Total64(r), Total64(g), Total64(b)};
}

MQ_AVX512 __m512i Words(const std::uint8_t* p) {
    return _mm512_cvtepu8_epi16(_mm256_load_si256(reinterpret_cast<const __m256i*>(p)));
}

// A beaten orientation may stop after each row, or each two rows of 32 or
// four of 16.
MQ_AVX512 std::int32_t WidestError(const TipPatch& patch, const OrientedTips& tips, int k, const InkedBytes& bytes,
                                   const int mean[3], std::int32_t bound) {
    const __m512i mr = _mm512_set1_epi16(static_cast<short>(mean[0])),
                  mg = _mm512_set1_epi16(static_cast<short>(mean[1])),
                  mb = _mm512_set1_epi16(static_cast<short>(mean[2])), ones = _mm512_set1_epi16(1);
    const std::uint16_t* weight = tips.weightShifted[k].data();
    const std::size_t group = std::max<std::size_t>(64, static_cast<std::size_t>(tips.stride));
    std::int32_t error = 0;
    for (std::size_t at = bytes.from; at < bytes.to && error < bound; at += group) {
        __m512i acc = _mm512_setzero_si512();
        for (std::size_t i = at; i < at + group; i += 32) {
            const __m512i d = _mm512_add_epi16(
                _mm512_add_epi16(_mm512_abs_epi16(_mm512_sub_epi16(Words(patch.red() + i), mr)),
                                 _mm512_abs_epi16(_mm512_sub_epi16(Words(patch.green() + i), mg))),
                _mm512_abs_epi16(_mm512_sub_epi16(Words(patch.blue() + i), mb)));
            const __m512i term = _mm512_mulhi_epu16(_mm512_slli_epi16(d, 6), _mm512_loadu_si512(weight + i));
            acc = _mm512_add_epi32(acc, _mm512_madd_epi16(term, ones));
        }
        // Lane 0 gathers the sixteen sums (the masked forms take no undefined lanes).
        __m512i sum = _mm512_add_epi32(acc, _mm512_maskz_shuffle_i64x2(0xFF, acc, acc, 0x4E));
        sum = _mm512_add_epi32(sum, _mm512_maskz_shuffle_i64x2(0xFF, sum, sum, 0xB1));
        sum = _mm512_add_epi32(sum, _mm512_maskz_shuffle_epi32(0xFFFF, sum, _MM_PERM_BADC));
        sum = _mm512_add_epi32(sum, _mm512_maskz_shuffle_epi32(0xFFFF, sum, _MM_PERM_CDAB));
        error += _mm512_cvtsi512_si32(sum);
    }
    return error;
}
#endif

// The whole-window sums and error at one vector width, and those of windows
// that leave the picture.
struct WholeKernels {
    ChannelSums (*sums)(const TipPatch&, const OrientedTips&, int, const InkedBytes&);
    std::int32_t (*error)(const TipPatch&, const OrientedTips&, int, const InkedBytes&, const int[3], std::int32_t);
    ChannelSums (*clippedSums)(const TipPatch&, const OrientedTips&, int, const ClippedWindow&, int&);
    std::int32_t (*clippedError)(const TipPatch&, const OrientedTips&, int, const ClippedWindow&, const int[3],
                                 std::int32_t);
};

#if defined(__SSE2__)
// The kernels of the processor's widest vectors up to `width`.
WholeKernels KernelsFor(VectorWidth width, int stride) {
    // The clipped windows are read row by row, thirty-two pixels at a time
    // where the rows are that wide and the processor has AVX2.
    const VectorWidth widest = std::min(width, WidestVectors());
    const bool wideClips = stride >= 32 && widest >= VectorWidth::Bytes32;
    const auto clippedSums = wideClips ? WideClippedInkedSums : ClippedInkedSums;
    const auto clippedError = wideClips ? WideClippedError : ClippedError;
    switch (widest) {
        case VectorWidth::Bytes64: return {WidestInkedSums, WidestError, clippedSums, clippedError};
        case VectorWidth::Bytes32: return {WideInkedSums, WideError, clippedSums, clippedError};
        case VectorWidth::Bytes16: break;
    }
    return {WholeInkedSums, WholeError, clippedSums, clippedError};
}
#endif

OrientedTips::Bytes InkedBytesOf(OrientedTips::Rows rows, int stride, std::size_t planeBytes) {
    if (rows.first >= rows.end) return {0, 0};
    const std::size_t rowBytes = static_cast<std::size_t>(stride), unit = std::max<std::size_t>(64, rowBytes);
    const std::size_t from = static_cast<std::size_t>(rows.first) * rowBytes / unit * unit;
    const std::size_t to = (static_cast<std::size_t>(rows.end) * rowBytes + unit - 1) / unit * unit;
    return {from, std::min(to, planeBytes)};
}

}  // namespace

void OrientedTips::build(const std::array<Bitmap, kCount>& tips) {
    size = tips[0].width();
    half = size / 2;
    // Rows of 16 or 32 pixels for the small tips, which the wider vectors
    // read two or four at a time, else whole rows of 64; the vectors read
    // up to 64 bytes past the last row.
    stride = size <= 16 ? 16 : size <= 32 ? 32 : (size + 63) / 64 * 64;
    const std::size_t n = (static_cast<std::size_t>(stride) * size + 63) / 64 * 64;
    for (int k = 0; k < kCount; ++k) {
        value[k].assign(n, 255);
        valueBytes[k].assign(3 * n, 255);
        inked[k].assign(n, 0);
        weight[k].assign(n, 0);
        weightShifted[k].assign(n, 0);
        inkedCount[k] = 0;
        inkedColumns[k].assign(static_cast<std::size_t>(size), Columns{});
        inkedRows[k] = Rows{size, 0};
        for (int by = 0; by < size; ++by)
            for (int bx = 0; bx < size; ++bx) {
                const std::uint8_t v = tips[k].pixel(bx, by)[2];
                const std::size_t i = static_cast<std::size_t>(by) * stride + bx;
                value[k][i] = v;
                std::fill_n(valueBytes[k].begin() + static_cast<std::ptrdiff_t>(3 * i), 3, v);
                if (v < 245) {
                    inked[k][i] = 0xFF;
                    ++inkedCount[k];
                    Columns& columns = inkedColumns[k][static_cast<std::size_t>(by)];
                    if (columns.first == columns.last) columns.first = bx;
                    columns.last = bx + 1;
                    inkedRows[k] = {std::min(inkedRows[k].first, by), by + 1};
                }
                if (255 - v > 10) {
                    weight[k][i] = static_cast<std::uint16_t>(255 - v);
                    weightShifted[k][i] = static_cast<std::uint16_t>((255 - v) << 5);
                }
            }
        inkedBytes[k] = InkedBytesOf(inkedRows[k], stride, n);
    }
}

void MatchOrientations(const SourcePlanes& src, const OrientedTips& tips, int x, int y, MatchEntry& entry,
                       VectorWidth width) {
    const int s = tips.size, h = tips.half;
    const int bx0 = std::max(0, h - x), by0 = std::max(0, h - y);
    // The error reads the window inside the picture, the mean leaves out the
    // picture's last column and row.
    const TipWindow errorWindow{bx0, std::min(s, src.width - x + h), by0, std::min(s, src.height - y + h)};
    const TipWindow meanWindow{bx0, std::min(s, src.width - 1 - x + h), by0, std::min(s, src.height - 1 - y + h)};
    const PlaneWindow planes{src, x - h, y - h};
#if defined(__SSE2__)
    const bool whole = bx0 == 0 && by0 == 0 && meanWindow.bx1 == s && meanWindow.by1 == s;
    const WholeKernels kernels = KernelsFor(width, tips.stride);
    std::optional<ClippedWindow> clipped;
    if (!whole) clipped.emplace(tips, meanWindow, errorWindow);
    const TipPatch patch(planes, tips, by0, errorWindow.by1);
#else
    (void)width;
#endif
    for (int k = 0; k < OrientedTips::kCount; ++k) {
        int count = 0;
#if defined(__SSE2__)
        const InkedBytes& bytes = tips.inkedBytes[k];
        const ChannelSums sums =
            whole ? kernels.sums(patch, tips, k, bytes) : kernels.clippedSums(patch, tips, k, *clipped, count);
        if (whole) count = tips.inkedCount[k];
#else
        const ChannelSums sums = InkedSums(planes, tips, k, meanWindow, count);
#endif
        int mean[3] = {0, 0, 0};
        if (count > 0) {
            mean[0] = static_cast<int>(sums.red / count);
            mean[1] = static_cast<int>(sums.green / count);
            mean[2] = static_cast<int>(sums.blue / count);
        }
        // The terms are never negative: once the sum reaches the entry's
        // error this orientation cannot replace it.
#if defined(__SSE2__)
        const std::int32_t error = whole ? kernels.error(patch, tips, k, bytes, mean, entry.error)
                                         : kernels.clippedError(patch, tips, k, *clipped, mean, entry.error);
#else
        const std::int32_t error = Error(planes, tips, k, errorWindow, mean, entry.error);
#endif
        if (error < entry.error)
            entry = {error, static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(mean[0]),
                     static_cast<std::uint8_t>(mean[1]), static_cast<std::uint8_t>(mean[2])};
    }
}

}  // namespace mq
