#include "imaging/brush/match_kernel.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "imaging/ops/row_bands.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace mq {

namespace {

// Bytes before the first and past the last pixel of a plane, so that a
// padded tip row read at any window that touches the picture stays inside
// the plane: tips are at most 256 pixels, their rows at most 256 wide.
constexpr int kPlaneSlack = 512;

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
        return kPlaneSlack + static_cast<std::size_t>(
                                 static_cast<std::ptrdiff_t>(top + by) * src.width + static_cast<std::ptrdiff_t>(left + bx));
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
#endif

#if defined(__SSE2__)
// The tip's padded rows are read V bytes at a time: a row in pieces of V
// where the stride is V or more, else Rows = V / stride rows at once, the
// rows past the tip read from its last row (their weights and inked bytes
// are zero). A beaten orientation may stop after each group of rows.
template <int Rows>
struct RowGroup {
    const std::uint8_t* red[Rows];
    const std::uint8_t* green[Rows];
    const std::uint8_t* blue[Rows];
    // The rows from tip row r on.
    RowGroup(const PlaneWindow& p, const OrientedTips& tips, int r) {
        for (int j = 0; j < Rows; ++j) {
            const std::size_t at = p.at(0, Rows == 1 ? r : std::min(r + j, tips.size - 1));
            red[j] = p.src.red.data() + at;
            green[j] = p.src.green.data() + at;
            blue[j] = p.src.blue.data() + at;
        }
    }
};

// The two sums over whole padded rows, sixteen pixels at a time: the masked
// bytes summed by SAD, and each term (d x w) shr 5 taken exactly as the high
// half of (d shl 6) x (w shl 5).
ChannelSums WholeInkedSums(const PlaneWindow& p, const OrientedTips& tips, int k) {
    const __m128i zero = _mm_setzero_si128();
    __m128i r = zero, g = zero, b = zero;
    const std::uint8_t* inked = tips.inked[k].data();
    for (int by = 0; by < tips.size; ++by) {
        const RowGroup<1> row(p, tips, by);
        for (int bx = 0; bx < tips.stride; bx += 16, inked += 16) {
            const __m128i m = _mm_load_si128(reinterpret_cast<const __m128i*>(inked));
            auto sum = [&](const std::uint8_t* plane) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane + bx));
                return _mm_sad_epu8(_mm_and_si128(v, m), zero);
            };
            r = _mm_add_epi64(r, sum(row.red[0]));
            g = _mm_add_epi64(g, sum(row.green[0]));
            b = _mm_add_epi64(b, sum(row.blue[0]));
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
    const std::uint16_t* weight = tips.weightShifted[k].data();
    for (int by = 0; by < tips.size && error < bound; ++by) {
        const RowGroup<1> row(p, tips, by);
        __m128i acc = zero;
        for (int bx = 0; bx < tips.stride; bx += 16, weight += 16) {
            auto distance = [&](const std::uint8_t* plane, __m128i m) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane + bx));
                return _mm_or_si128(_mm_subs_epu8(v, m), _mm_subs_epu8(m, v));
            };
            const __m128i dr = distance(row.red[0], mr), dg = distance(row.green[0], mg),
                          db = distance(row.blue[0], mb);
            auto half = [&](__m128i (*unpack)(__m128i, __m128i), const std::uint16_t* w) {
                const __m128i d = _mm_add_epi16(_mm_add_epi16(unpack(dr, zero), unpack(dg, zero)), unpack(db, zero));
                const __m128i term =
                    _mm_mulhi_epu16(_mm_slli_epi16(d, 6), _mm_load_si128(reinterpret_cast<const __m128i*>(w)));
                return _mm_madd_epi16(term, ones);
            };
            acc = _mm_add_epi32(acc, half(_mm_unpacklo_epi8, weight));
            acc = _mm_add_epi32(acc, half(_mm_unpackhi_epi8, weight + 8));
        }
        acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, 0x4E));
        acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, 0xB1));
        error += _mm_cvtsi128_si32(acc);
    }
    return error;
}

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

// The mean's sums and the count of its pixels over such a window, sixteen
// pixels at a time.
ChannelSums ClippedInkedSums(const PlaneWindow& p, const OrientedTips& tips, int k, const ClippedWindow& w,
                             int& count) {
    const __m128i zero = _mm_setzero_si128();
    __m128i r = zero, g = zero, b = zero, n = zero;
    for (int by = w.by0; by < w.by1; ++by) {
        const RowGroup<1> row(p, tips, by);
        const std::uint8_t* inked = tips.inked[k].data() + by * tips.stride;
        for (int bx = 0; bx < tips.stride; bx += 16) {
            const __m128i m = _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(inked + bx)),
                                            _mm_load_si128(reinterpret_cast<const __m128i*>(w.meanColumns + bx)));
            auto sum = [&](const std::uint8_t* plane) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane + bx));
                return _mm_sad_epu8(_mm_and_si128(v, m), zero);
            };
            r = _mm_add_epi64(r, sum(row.red[0]));
            g = _mm_add_epi64(g, sum(row.green[0]));
            b = _mm_add_epi64(b, sum(row.blue[0]));
            n = _mm_add_epi64(n, _mm_sad_epu8(m, zero));
        }
    }
    auto total = [](__m128i v) {
        return static_cast<std::uint64_t>(_mm_cvtsi128_si64(v)) +
               static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
    };
    count = static_cast<int>(total(n) / 255);
    return {total(r), total(g), total(b)};
}

// The error over such a window, or `bound` or more once it reaches that.
std::int32_t ClippedError(const PlaneWindow& p, const OrientedTips& tips, int k, const ClippedWindow& w,
                          const int mean[3], std::int32_t bound) {
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(1);
    const __m128i mr = _mm_set1_epi8(static_cast<char>(mean[0])), mg = _mm_set1_epi8(static_cast<char>(mean[1])),
                  mb = _mm_set1_epi8(static_cast<char>(mean[2]));
    std::int32_t error = 0;
    for (int by = w.by0; by < w.ey1 && error < bound; ++by) {
        const RowGroup<1> row(p, tips, by);
        const std::uint16_t* weight = tips.weightShifted[k].data() + by * tips.stride;
        __m128i acc = zero;
        for (int bx = 0; bx < tips.stride; bx += 16) {
            auto distance = [&](const std::uint8_t* plane, __m128i m) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane + bx));
                return _mm_or_si128(_mm_subs_epu8(v, m), _mm_subs_epu8(m, v));
            };
            const __m128i dr = distance(row.red[0], mr), dg = distance(row.green[0], mg),
                          db = distance(row.blue[0], mb);
            auto half = [&](__m128i (*unpack)(__m128i, __m128i), int at) {
                const __m128i d = _mm_add_epi16(_mm_add_epi16(unpack(dr, zero), unpack(dg, zero)), unpack(db, zero));
                const __m128i wgt =
                    _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(weight + at)),
                                  _mm_load_si128(reinterpret_cast<const __m128i*>(w.errorColumns + at)));
                return _mm_madd_epi16(_mm_mulhi_epu16(_mm_slli_epi16(d, 6), wgt), ones);
            };
            acc = _mm_add_epi32(acc, half(_mm_unpacklo_epi8, bx));
            acc = _mm_add_epi32(acc, half(_mm_unpackhi_epi8, bx + 8));
        }
        acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, 0x4E));
        acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, 0xB1));
        error += _mm_cvtsi128_si32(acc);
    }
    return error;
}

// The same, thirty-two bytes at a time where the processor has AVX2.
#define MQ_AVX2 [[gnu::target("avx2")]] inline

MQ_AVX2 __m256i Load32(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// Thirty-two bytes of a plane's rows at bx: one row, or two of sixteen.
template <int Rows>
MQ_AVX2 __m256i Group32(const std::uint8_t* const* rows, int bx) {
    if constexpr (Rows == 1) return Load32(rows[0] + bx);
    else
        return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(rows[1]),
                                   reinterpret_cast<const __m128i*>(rows[0]));
}

MQ_AVX2 std::uint64_t Total32(__m256i v) {
    const __m128i s = _mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(s)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(s, s)));
}

MQ_AVX2 __m256i Distance32(__m256i v, __m256i m) {
    return _mm256_or_si256(_mm256_subs_epu8(v, m), _mm256_subs_epu8(m, v));
}

// The three distances of sixteen pixels (the lower or upper half) summed
// and weighted: ((d shl 6) x (w shl 5)) shr 16, summed in pairs.
MQ_AVX2 __m256i WeightedHalf(__m128i dr, __m128i dg, __m128i db, const std::uint16_t* w) {
    const __m256i d = _mm256_add_epi16(_mm256_add_epi16(_mm256_cvtepu8_epi16(dr), _mm256_cvtepu8_epi16(dg)),
                                       _mm256_cvtepu8_epi16(db));
    const __m256i term =
        _mm256_mulhi_epu16(_mm256_slli_epi16(d, 6), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w)));
    return _mm256_madd_epi16(term, _mm256_set1_epi16(1));
}

template <int Rows>
MQ_AVX2 ChannelSums WideInkedSums(const PlaneWindow& p, const OrientedTips& tips, int k) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i r = zero, g = zero, b = zero;
    const std::uint8_t* inked = tips.inked[k].data();
    const int step = Rows == 1 ? 32 : tips.stride;  // the row's bytes each vector moves on
    for (int by = 0; by < tips.size; by += Rows) {
        const RowGroup<Rows> rows(p, tips, by);
        for (int bx = 0; bx < tips.stride; bx += step, inked += 32) {
            const __m256i m = Load32(inked);
            r = _mm256_add_epi64(r, _mm256_sad_epu8(_mm256_and_si256(Group32<Rows>(rows.red, bx), m), zero));
            g = _mm256_add_epi64(g, _mm256_sad_epu8(_mm256_and_si256(Group32<Rows>(rows.green, bx), m), zero));
            b = _mm256_add_epi64(b, _mm256_sad_epu8(_mm256_and_si256(Group32<Rows>(rows.blue, bx), m), zero));
        }
    }
    return {Total32(r), Total32(g), Total32(b)};
}

template <int Rows>
MQ_AVX2 std::int32_t WideError(const PlaneWindow& p, const OrientedTips& tips, int k, const int mean[3],
                               std::int32_t bound) {
    const __m256i mr = _mm256_set1_epi8(static_cast<char>(mean[0])), mg = _mm256_set1_epi8(static_cast<char>(mean[1])),
                  mb = _mm256_set1_epi8(static_cast<char>(mean[2]));
    std::int32_t error = 0;
    const std::uint16_t* weight = tips.weightShifted[k].data();
    const int step = Rows == 1 ? 32 : tips.stride;
    for (int by = 0; by < tips.size && error < bound; by += Rows) {
        const RowGroup<Rows> rows(p, tips, by);
        __m256i acc = _mm256_setzero_si256();
        for (int bx = 0; bx < tips.stride; bx += step, weight += 32) {
            const __m256i dr = Distance32(Group32<Rows>(rows.red, bx), mr);
            const __m256i dg = Distance32(Group32<Rows>(rows.green, bx), mg);
            const __m256i db = Distance32(Group32<Rows>(rows.blue, bx), mb);
            acc = _mm256_add_epi32(acc, WeightedHalf(_mm256_castsi256_si128(dr), _mm256_castsi256_si128(dg),
                                                     _mm256_castsi256_si128(db), weight));
            acc = _mm256_add_epi32(acc, WeightedHalf(_mm256_extracti128_si256(dr, 1), _mm256_extracti128_si256(dg, 1),
                                                     _mm256_extracti128_si256(db, 1), weight + 16));
        }
        __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
        error += _mm_cvtsi128_si32(sum);
    }
    return error;
}

// The window that leaves the picture, thirty-two pixels at a time, for
// rows of 32 pixels or more.
MQ_AVX2 ChannelSums WideClippedInkedSums(const PlaneWindow& p, const OrientedTips& tips, int k,
                                         const ClippedWindow& w, int& count) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i r = zero, g = zero, b = zero, n = zero;
    for (int by = w.by0; by < w.by1; ++by) {
        const RowGroup<1> row(p, tips, by);
        const std::uint8_t* inked = tips.inked[k].data() + by * tips.stride;
        for (int bx = 0; bx < tips.stride; bx += 32) {
            const __m256i m = _mm256_and_si256(Load32(inked + bx), Load32(w.meanColumns + bx));
            r = _mm256_add_epi64(r, _mm256_sad_epu8(_mm256_and_si256(Load32(row.red[0] + bx), m), zero));
            g = _mm256_add_epi64(g, _mm256_sad_epu8(_mm256_and_si256(Load32(row.green[0] + bx), m), zero));
            b = _mm256_add_epi64(b, _mm256_sad_epu8(_mm256_and_si256(Load32(row.blue[0] + bx), m), zero));
            n = _mm256_add_epi64(n, _mm256_sad_epu8(m, zero));
        }
    }
    count = static_cast<int>(Total32(n) / 255);
    return {Total32(r), Total32(g), Total32(b)};
}

MQ_AVX2 std::int32_t WideClippedError(const PlaneWindow& p, const OrientedTips& tips, int k, const ClippedWindow& w,
                                      const int mean[3], std::int32_t bound) {
    const __m256i mr = _mm256_set1_epi8(static_cast<char>(mean[0])), mg = _mm256_set1_epi8(static_cast<char>(mean[1])),
                  mb = _mm256_set1_epi8(static_cast<char>(mean[2]));
    std::int32_t error = 0;
    for (int by = w.by0; by < w.ey1 && error < bound; ++by) {
        const RowGroup<1> row(p, tips, by);
        const std::uint16_t* weight = tips.weightShifted[k].data() + by * tips.stride;
        __m256i acc = _mm256_setzero_si256();
        for (int bx = 0; bx < tips.stride; bx += 32) {
            const __m256i dr = Distance32(Load32(row.red[0] + bx), mr);
            const __m256i dg = Distance32(Load32(row.green[0] + bx), mg);
            const __m256i db = Distance32(Load32(row.blue[0] + bx), mb);
            alignas(32) std::uint16_t masked[32];
            for (int half = 0; half < 32; half += 16)
                _mm256_store_si256(reinterpret_cast<__m256i*>(masked + half),
                                   _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + bx + half)),
                                                    _mm256_load_si256(reinterpret_cast<const __m256i*>(
                                                        w.errorColumns + bx + half))));
            acc = _mm256_add_epi32(acc, WeightedHalf(_mm256_castsi256_si128(dr), _mm256_castsi256_si128(dg),
                                                     _mm256_castsi256_si128(db), masked));
            acc = _mm256_add_epi32(acc, WeightedHalf(_mm256_extracti128_si256(dr, 1), _mm256_extracti128_si256(dg, 1),
                                                     _mm256_extracti128_si256(db, 1), masked + 16));
        }
        __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
        error += _mm_cvtsi128_si32(sum);
    }
    return error;
}

// The same, sixty-four bytes at a time where the processor has AVX-512:
// the rows of a group are joined by masked loads, and the error widens each
// half of thirty-two bytes as it loads it.
#define MQ_AVX512 [[gnu::target("avx512f,avx512bw,avx512vl")]] inline

// Sixty-four bytes of a plane's rows at bx: one row, or two of thirty-two,
// or four of sixteen.
template <int Rows>
MQ_AVX512 __m512i Group64(const std::uint8_t* const* rows, int bx) {
    if constexpr (Rows == 1) {
        return _mm512_loadu_si512(rows[0] + bx);
    } else {
        constexpr int piece = 64 / Rows, qwords = piece / 8;
        constexpr unsigned first = (1u << qwords) - 1;
        __m512i v = _mm512_maskz_loadu_epi64(static_cast<__mmask8>(first), rows[0]);
        for (int j = 1; j < Rows; ++j)
            v = _mm512_mask_loadu_epi64(v, static_cast<__mmask8>(first << (j * qwords)), rows[j] - j * piece);
        return v;
    }
}

// Half h (of thirty-two bytes) of the same, widened to words.
template <int Rows>
MQ_AVX512 __m512i HalfWords(const std::uint8_t* const* rows, int bx, int h) {
    if constexpr (Rows == 4)
        return _mm512_cvtepu8_epi16(_mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(rows[2 * h + 1]),
                                                        reinterpret_cast<const __m128i*>(rows[2 * h])));
    const std::uint8_t* from = Rows == 1 ? rows[0] + bx + 32 * h : rows[h];
    return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)));
}

MQ_AVX512 std::uint64_t Total64(__m512i v) {
    alignas(64) std::uint64_t lanes[8];
    _mm512_store_si512(lanes, v);
    std::uint64_t total = 0;
    for (const std::uint64_t lane : lanes) total += lane;
    return total;
}

template <int Rows>
MQ_AVX512 ChannelSums WidestInkedSums(const PlaneWindow& p, const OrientedTips& tips, int k) {
    const __m512i zero = _mm512_setzero_si512();
    __m512i r = zero, g = zero, b = zero;
    const std::uint8_t* inked = tips.inked[k].data();
    const int step = Rows == 1 ? 64 : tips.stride;
    for (int by = 0; by < tips.size; by += Rows) {
        const RowGroup<Rows> rows(p, tips, by);
        for (int bx = 0; bx < tips.stride; bx += step, inked += 64) {
            const __m512i m = _mm512_loadu_si512(inked);
            r = _mm512_add_epi64(r, _mm512_sad_epu8(_mm512_and_si512(Group64<Rows>(rows.red, bx), m), zero));
            g = _mm512_add_epi64(g, _mm512_sad_epu8(_mm512_and_si512(Group64<Rows>(rows.green, bx), m), zero));
            b = _mm512_add_epi64(b, _mm512_sad_epu8(_mm512_and_si512(Group64<Rows>(rows.blue, bx), m), zero));
        }
    }
    return {Total64(r), Total64(g), Total64(b)};
}

template <int Rows>
MQ_AVX512 std::int32_t WidestError(const PlaneWindow& p, const OrientedTips& tips, int k, const int mean[3],
                                   std::int32_t bound) {
    const __m512i mr = _mm512_set1_epi16(static_cast<short>(mean[0])),
                  mg = _mm512_set1_epi16(static_cast<short>(mean[1])),
                  mb = _mm512_set1_epi16(static_cast<short>(mean[2])), ones = _mm512_set1_epi16(1);
    std::int32_t error = 0;
    const std::uint16_t* weight = tips.weightShifted[k].data();
    const int step = Rows == 1 ? 64 : tips.stride;
    for (int by = 0; by < tips.size && error < bound; by += Rows) {
        const RowGroup<Rows> rows(p, tips, by);
        __m512i acc = _mm512_setzero_si512();
        for (int bx = 0; bx < tips.stride; bx += step)
            for (int h = 0; h < 2; ++h, weight += 32) {
                const __m512i d = _mm512_add_epi16(
                    _mm512_add_epi16(_mm512_abs_epi16(_mm512_sub_epi16(HalfWords<Rows>(rows.red, bx, h), mr)),
                                     _mm512_abs_epi16(_mm512_sub_epi16(HalfWords<Rows>(rows.green, bx, h), mg))),
                    _mm512_abs_epi16(_mm512_sub_epi16(HalfWords<Rows>(rows.blue, bx, h), mb)));
                const __m512i term = _mm512_mulhi_epu16(_mm512_slli_epi16(d, 6), _mm512_loadu_si512(weight));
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
    ChannelSums (*sums)(const PlaneWindow&, const OrientedTips&, int);
    std::int32_t (*error)(const PlaneWindow&, const OrientedTips&, int, const int[3], std::int32_t);
    ChannelSums (*clippedSums)(const PlaneWindow&, const OrientedTips&, int, const ClippedWindow&, int&);
    std::int32_t (*clippedError)(const PlaneWindow&, const OrientedTips&, int, const ClippedWindow&, const int[3],
                                 std::int32_t);
};

#if defined(__SSE2__)
// The kernels of the processor's widest vectors up to `width`, reading as
// many rows at once as fill them.
WholeKernels KernelsFor(VectorWidth width, int stride) {
    // The clipped windows read one row at a time, thirty-two pixels where
    // the rows are that wide and the processor has AVX2.
    const bool wideClips = stride >= 32 && width >= VectorWidth::Bytes32 && WidestVectors() >= VectorWidth::Bytes32;
    const auto clippedSums = wideClips ? WideClippedInkedSums : ClippedInkedSums;
    const auto clippedError = wideClips ? WideClippedError : ClippedError;
    switch (std::min(width, WidestVectors())) {
        case VectorWidth::Bytes64:
            if (stride == 16) return {WidestInkedSums<4>, WidestError<4>, clippedSums, clippedError};
            if (stride == 32) return {WidestInkedSums<2>, WidestError<2>, clippedSums, clippedError};
            return {WidestInkedSums<1>, WidestError<1>, clippedSums, clippedError};
        case VectorWidth::Bytes32:
            if (stride == 16) return {WideInkedSums<2>, WideError<2>, clippedSums, clippedError};
            return {WideInkedSums<1>, WideError<1>, clippedSums, clippedError};
        case VectorWidth::Bytes16: break;
    }
    return {WholeInkedSums, WholeError, clippedSums, clippedError};
}
#endif

}  // namespace

SourcePlanes::SourcePlanes(const Bitmap& src, TileTeam& team) : width(src.width()), height(src.height()) {
    const std::size_t n = static_cast<std::size_t>(width) * height + 2 * kPlaneSlack;
    red.assign(n, 0);
    green.assign(n, 0);
    blue.assign(n, 0);
    RunRowBands(team, 0, height, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* p = src.row(y);
            const std::size_t o = kPlaneSlack + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x, p += 3) {
                blue[o + x] = p[0];
                green[o + x] = p[1];
                red[o + x] = p[2];
            }
        }
    });
}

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
        for (int by = 0; by < size; ++by)
            for (int bx = 0; bx < size; ++bx) {
                const std::uint8_t v = tips[k].pixel(bx, by)[2];
                const std::size_t i = static_cast<std::size_t>(by) * stride + bx;
                value[k][i] = v;
                std::fill_n(valueBytes[k].begin() + static_cast<std::ptrdiff_t>(3 * i), 3, v);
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
#else
    (void)width;
#endif
    for (int k = 0; k < OrientedTips::kCount; ++k) {
        int count = 0;
#if defined(__SSE2__)
        const ChannelSums sums =
            whole ? kernels.sums(planes, tips, k) : kernels.clippedSums(planes, tips, k, *clipped, count);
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
        const std::int32_t error = whole ? kernels.error(planes, tips, k, mean, entry.error)
                                         : kernels.clippedError(planes, tips, k, *clipped, mean, entry.error);
#else
        const std::int32_t error = Error(planes, tips, k, errorWindow, mean, entry.error);
#endif
        if (error < entry.error)
            entry = {error, static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(mean[0]),
                     static_cast<std::uint8_t>(mean[1]), static_cast<std::uint8_t>(mean[2])};
    }
}

}  // namespace mq
