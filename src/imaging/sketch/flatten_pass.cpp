#include "imaging/sketch/flatten_pass.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <immintrin.h>

#include "imaging/ops/banded_filter.h"
#include "imaging/ops/row_bands.h"

namespace mq {
namespace {

// The pixels' first bytes of a row: first <= i < last.
constexpr int kFirst = 6;

// The bytes of one row of a flattening pass, indexed like the row's bytes:
// each byte summed over three rows, the window's mean and its distance to
// the pixel's own byte. The distances run on, as zeros, sixteen words
// beyond either end for the vectors that read around a pixel.
struct FlattenRow {
    explicit FlattenRow(int bytes)
        : columns(static_cast<std::size_t>(bytes)), mean(columns.size()), apartWords(columns.size() + 32) {}
    std::uint16_t* apart() { return apartWords.data() + 16; }
    std::vector<std::uint16_t> columns, mean, apartWords;
};

// The sums of three rows from byte i on, one byte at a time.
void SumsFrom(FlattenRow& row, const std::uint8_t* up, const std::uint8_t* mid, const std::uint8_t* down, int i,
              int bytes) {
    for (; i < bytes; ++i) row.columns[i] = static_cast<std::uint16_t>(up[i] + mid[i] + down[i]);
}

// The means (window - centre) div 14 and their distances from byte k on.
void MeansFrom(FlattenRow& row, const std::uint8_t* mid, int k, int last) {
    std::uint16_t* apart = row.apart();
    for (; k < last; ++k) {
        const int window =
            row.columns[k - 6] + row.columns[k - 3] + row.columns[k] + row.columns[k + 3] + row.columns[k + 6];
        const int mean = (window - mid[k]) / 14;
        row.mean[k] = static_cast<std::uint16_t>(mean);
        apart[k] = static_cast<std::uint16_t>(std::abs(mean - mid[k]));
    }
}

// A pixel is flat when none of its three distances exceeds the tolerance;
// a flat pixel takes the means, any other the reference.
void DecidePixels(FlattenRow& row, const std::uint8_t* ref, std::uint8_t* out, int last, int tolerance) {
    const std::uint16_t* apart = row.apart();
    for (int i = kFirst; i < last; i += 3) {
        const bool flat = std::max({apart[i], apart[i + 1], apart[i + 2]}) <= tolerance;
        for (int c = i; c < i + 3; ++c) out[c] = flat ? static_cast<std::uint8_t>(row.mean[c]) : ref[c];
    }
}

// The same from byte i on, which need not start a pixel.
void DecideBytesFrom(FlattenRow& row, const std::uint8_t* ref, std::uint8_t* out, int i, int last, int tolerance) {
    const std::uint16_t* apart = row.apart();
    for (; i < last; ++i) {
        const int start = i - (i - kFirst) % 3;
        const bool flat = std::max({apart[start], apart[start + 1], apart[start + 2]}) <= tolerance;
        out[i] = flat ? static_cast<std::uint8_t>(row.mean[i]) : ref[i];
    }
}

// Each byte of the row summed with the bytes above and below it, sixteen
// at a time; returns where the bytes left to the caller start.
int SumThreeRows(FlattenRow& row, const std::uint8_t* up, const std::uint8_t* mid, const std::uint8_t* down,
                 int bytes) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (; i + 16 <= bytes; i += 16) {
        const __m128i u = load(up + i), m = load(mid + i), d = load(down + i);
        const __m128i low = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(m, zero)),
                                          _mm_unpacklo_epi8(d, zero));
        const __m128i high = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(m, zero)),
                                           _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.columns.data() + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.columns.data() + i + 8), high);
    }
#endif
    return i;
}

// The mean (window - centre) div 14 and its distance to the centre for the
// bytes from `from` up to `to` (excluded), eight at a time; returns where
// the bytes left to the caller start. The window is at most 15 x 255, where
// (v x 18725) shr 18 is v div 14.
int MeansAndDistances(FlattenRow& row, const std::uint8_t* mid, int from, int to) {
    int k = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), fourteenth = _mm_set1_epi16(18725);
    const std::uint16_t* col = row.columns.data();
    auto at = [&](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + i)); };
    for (; k + 8 <= to; k += 8) {
        const __m128i centre = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mid + k)), zero);
        const __m128i window = _mm_add_epi16(_mm_add_epi16(_mm_add_epi16(at(k - 6), at(k - 3)), _mm_add_epi16(at(k), at(k + 3))),
                                             at(k + 6));
        const __m128i mean = _mm_srli_epi16(_mm_mulhi_epu16(_mm_sub_epi16(window, centre), fourteenth), 2);
        const __m128i apart = _mm_or_si128(_mm_subs_epu16(mean, centre), _mm_subs_epu16(centre, mean));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.mean.data() + k), mean);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.apart() + k), apart);
    }
#endif
    return k;
}

void PlainRow(FlattenRow& row, const std::uint8_t* up, const std::uint8_t* mid, const std::uint8_t* down,
              const std::uint8_t* ref, std::uint8_t* out, int bytes, int tolerance) {
    const int last = bytes - 6;
    SumsFrom(row, up, mid, down, SumThreeRows(row, up, mid, down, bytes), bytes);
    MeansFrom(row, mid, MeansAndDistances(row, mid, kFirst, last), last);
    DecidePixels(row, ref, out, last, tolerance);
}

// The AVX2 form: sixteen words at a time through the whole row, the flat
// test included. A byte's pixel starts 0, 1 or 2 bytes before it, so the
// largest distance of its pixel is the largest of the distances from two
// bytes before to two bytes after it, those of other pixels masked out:
// the masks follow the bytes' places in their pixels, which repeat every
// three vectors.
struct PixelMasks {
    __m256i after1, after2, before1, before2;
};

[[gnu::target("avx2")]] inline __m256i Load16(const std::uint16_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
[[gnu::target("avx2")]] inline __m256i Widen16(const std::uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// The masks of a vector whose first byte is `place` bytes into its pixel.
[[gnu::target("avx2")]] PixelMasks MasksAt(int place) {
    alignas(32) std::int16_t masks[4][16];
    for (int j = 0; j < 16; ++j) {
        const int p = (place + j) % 3;
        masks[0][j] = p <= 1 ? -1 : 0;  // the byte after belongs to the pixel
        masks[1][j] = p == 0 ? -1 : 0;
        masks[2][j] = p >= 1 ? -1 : 0;  // the byte before does
        masks[3][j] = p == 2 ? -1 : 0;
    }
    return {Load16(reinterpret_cast<const std::uint16_t*>(masks[0])), Load16(reinterpret_cast<const std::uint16_t*>(masks[1])),
            Load16(reinterpret_cast<const std::uint16_t*>(masks[2])), Load16(reinterpret_cast<const std::uint16_t*>(masks[3]))};
}

[[gnu::target("avx2")]] void WideRow(FlattenRow& row, const std::uint8_t* up, const std::uint8_t* mid,
                                     const std::uint8_t* down, const std::uint8_t* ref, std::uint8_t* out,
                                     int bytes, int tolerance) {
    const int last = bytes - 6;
    std::uint16_t* const col = row.columns.data();
    std::uint16_t* const mean = row.mean.data();
    std::uint16_t* const apart = row.apart();
    int i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(Widen16(up + i), Widen16(mid + i)), Widen16(down + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(col + i), sum);
    }
    SumsFrom(row, up, mid, down, i, bytes);

    const __m256i fourteenth = _mm256_set1_epi16(18725);
    int k = kFirst;
    for (; k + 16 <= last; k += 16) {
        const __m256i centre = Widen16(mid + k);
        const __m256i window = _mm256_add_epi16(
            _mm256_add_epi16(_mm256_add_epi16(Load16(col + k - 6), Load16(col + k - 3)),
                             _mm256_add_epi16(Load16(col + k), Load16(col + k + 3))),
            Load16(col + k + 6));
        const __m256i m = _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_sub_epi16(window, centre), fourteenth), 2);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(mean + k), m);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(apart + k),
                            _mm256_sub_epi16(_mm256_max_epu16(m, centre), _mm256_min_epu16(m, centre)));
    }
    MeansFrom(row, mid, k, last);

    const PixelMasks masks[3] = {MasksAt(0), MasksAt(1), MasksAt(2)};
    const __m256i limit = _mm256_set1_epi16(static_cast<short>(std::clamp(tolerance, -1, 32767)));
    int d = kFirst;
    for (int place = 0; d + 16 <= last; d += 16, place = (place + 1) % 3) {
        const PixelMasks& mk = masks[place];
        __m256i most = Load16(apart + d);
        most = _mm256_max_epu16(most, _mm256_and_si256(Load16(apart + d + 1), mk.after1));
        most = _mm256_max_epu16(most, _mm256_and_si256(Load16(apart + d + 2), mk.after2));
        most = _mm256_max_epu16(most, _mm256_and_si256(Load16(apart + d - 1), mk.before1));
        most = _mm256_max_epu16(most, _mm256_and_si256(Load16(apart + d - 2), mk.before2));
        const __m256i uneven = _mm256_cmpgt_epi16(most, limit);
        const __m256i v = _mm256_blendv_epi8(Load16(mean + d), Widen16(ref + d), uneven);
        const __m128i bytes16 = _mm_packus_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + d), bytes16);
    }
    DecideBytesFrom(row, ref, out, d, last, tolerance);
}

using RowPass = void (*)(FlattenRow&, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                         const std::uint8_t*, std::uint8_t*, int, int);

RowPass RowPassFor(VectorWidth width) {
    return std::min(width, WidestVectors()) == VectorWidth::Bytes16 ? PlainRow : WideRow;
}

}  // namespace

void FlattenPass(const Bitmap& from, Bitmap& to, const Bitmap& reference, int tolerance, VectorWidth width,
                 TileTeam& team) {
    const int w = from.width(), h = from.height();
    if (w < 5 || h < 4) return;
    const RowPass row = RowPassFor(width);
    RunRowBands(team, 2, h - 1, [&](int y0, int y1) {
        FlattenRow buffers(3 * w);
        for (int y = y0; y < y1; ++y)
            row(buffers, from.row(y - 1), from.row(y), from.row(y + 1), reference.row(y), to.row(y), 3 * w, tolerance);
    });
}

// Each band keeps the row above and its current row as they were; the row
// below is not written yet, or is kept by the band below until every band
// is done.
void FlattenPassInPlace(Bitmap& picture, const Bitmap& reference, int tolerance, VectorWidth width,
                        TileTeam& team) {
    const int w = picture.width(), h = picture.height();
    if (w < 5 || h < 4) return;
    const RowPass row = RowPassFor(width);
    const std::size_t bytes = 3 * static_cast<std::size_t>(w);
    FilterInBands(team, picture, 1, 8, [&](int y0, int y1, BandRows& band) {
        FlattenRow buffers(3 * w);
        std::vector<std::uint8_t> above(bytes), here(bytes);
        if (y0 > 0) std::memcpy(above.data(), picture.row(y0 - 1), bytes);
        for (int y = y0; y < y1; ++y) {
            std::memcpy(here.data(), picture.row(y), bytes);
            std::uint8_t* out = band.out(y);
            if (y >= 2 && y < h - 1)
                row(buffers, above.data(), here.data(), picture.row(y + 1), reference.row(y), out, 3 * w, tolerance);
            above.swap(here);
        }
    });
}

}  // namespace mq
