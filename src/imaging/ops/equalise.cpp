#include "imaging/ops/equalise.h"

#include <emmintrin.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "imaging/ops/channel_math.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"

namespace mq {
namespace {

// count^exponent rounded once to single precision; no count weighs nothing.
float Weight(std::int32_t count, float exponent) {
    if (count == 0) return 0.0f;
    return static_cast<float>(std::pow(static_cast<double>(count), static_cast<double>(exponent)));
}

// x div d, truncated toward zero, for |x| <= 255 * 255, by a multiply with
// the reciprocal instead of a division per channel and pixel. With
// m = 2^32 div |d| + 1 the product overshoots |x| / |d| by less than 2^-16,
// too little to reach the next whole number while |d| < 2^16; larger
// divisors divide plainly.
class TruncatingDivider {
public:
    explicit TruncatingDivider(int d)
        : d_(d),
          negative_(d < 0),
          magnitude_(static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(d)))),
          reciprocal_(magnitude_ < 65536 ? (std::uint64_t{1} << 32) / magnitude_ + 1 : 0) {}

    int operator()(int x) const {
        if (reciprocal_ == 0) return x / d_;
        const std::uint64_t q = (static_cast<std::uint64_t>(std::abs(x)) * reciprocal_) >> 32;
        const int quotient = static_cast<int>(q);
        return (x < 0) != negative_ ? -quotient : quotient;
    }

private:
    int d_;
    bool negative_;
    std::uint64_t magnitude_;
    std::uint64_t reciprocal_;
};

ByteTable EqualizingTable(const Histogram& histogram, float exponent) {
    std::array<float, 256> weights;
    for (int v = 0; v < 256; ++v) weights[v] = Weight(histogram[v], exponent);
    const std::array<float, 256> cumulated = CumulateHistogram(weights);
    // The sum accumulates in single precision from value 0 up, exactly as
    // the last running sum does.
    const double factor = 255.0 / static_cast<double>(cumulated[255]);
    ByteTable table;
    for (int v = 0; v < 256; ++v) {
        const double mapped = std::trunc(static_cast<double>(cumulated[v]) * factor);
        // Only a degenerate exponent (weights overflowing) leaves 0 .. 255.
        table[v] = static_cast<std::uint8_t>(mapped >= 0 && mapped <= 255 ? mapped
                                             : mapped > 255               ? 255
                                                                          : 0);
    }
    return table;
}

__m128i Load16(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
__m128i Load8(const std::uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}
__m128i LoadInts(const int* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void StoreInts(int* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Adds eight 16-bit lanes, sign extended, to the ints at p.
void AddWidened(int* p, __m128i lanes) {
    const __m128i sign = _mm_srai_epi16(lanes, 15);
    StoreInts(p, _mm_add_epi32(LoadInts(p), _mm_unpacklo_epi16(lanes, sign)));
    StoreInts(p + 4, _mm_add_epi32(LoadInts(p + 4), _mm_unpackhi_epi16(lanes, sign)));
}

// sums[i] += add[i] - take[i] for the bytes of a row.
void AddRow(int* sums, const std::uint8_t* add, const std::uint8_t* take, std::size_t bytes) {
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i a = Load16(add + i), b = Load16(take + i);
        AddWidened(sums + i, _mm_sub_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)));
        AddWidened(sums + i + 8, _mm_sub_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
    }
    for (; i < bytes; ++i) sums[i] += add[i] - take[i];
}

// The sharpening's window sums of a row, for bytes 6 .. bytes - 7: the
// column sums two and one pixels either side, less the rows' diagonal.
void WindowSums(const int* columns, const std::uint8_t* up2, const std::uint8_t* up1, const std::uint8_t* down1,
                const std::uint8_t* down2, std::size_t bytes, int* windows) {
    std::size_t j = 6;
    for (; j + 8 + 6 <= bytes; j += 8) {
        // At most 1020, the diagonal fits 16 bits.
        const __m128i diagonal = _mm_add_epi16(_mm_add_epi16(Load8(up2 + j - 6), Load8(up1 + j - 3)),
                                               _mm_add_epi16(Load8(down1 + j + 3), Load8(down2 + j + 6)));
        const __m128i zero = _mm_setzero_si128();
        for (int half = 0; half < 2; ++half) {
            const std::size_t k = j + 4 * half;
            const __m128i sum = _mm_add_epi32(_mm_add_epi32(LoadInts(columns + k - 6), LoadInts(columns + k - 3)),
                                              _mm_add_epi32(LoadInts(columns + k + 3), LoadInts(columns + k + 6)));
            const __m128i d = half == 0 ? _mm_unpacklo_epi16(diagonal, zero) : _mm_unpackhi_epi16(diagonal, zero);
            StoreInts(windows + k, _mm_sub_epi32(sum, d));
        }
    }
    for (; j + 6 < bytes; ++j)
        windows[j] = columns[j - 6] + columns[j - 3] + columns[j + 3] + columns[j + 6] - up2[j - 6] - up1[j - 3] -
                     down1[j + 3] - down2[j + 6];
}

}  // namespace

void GetHistograms(const Bitmap& bmp, Histogram& red, Histogram& green, Histogram& blue) {
    CheckColumns(bmp);
    red.fill(0);
    green.fill(0);
    blue.fill(0);
    for (int y = 0; y < bmp.height(); ++y) {
        const std::uint8_t* p = bmp.row(y);
        for (int x = 0; x < bmp.width(); ++x, p += 3) {
            ++blue[p[0]];
            ++green[p[1]];
            ++red[p[2]];
        }
    }
}

std::array<float, 256> CumulateHistogram(const std::array<float, 256>& weights) {
    std::array<float, 256> cumulated;
    cumulated[0] = weights[0];
    for (int i = 1; i < 256; ++i) cumulated[i] = cumulated[i - 1] + weights[i];
    return cumulated;
}

void EqualizeHistogram(Bitmap& bmp, float exponent) {
    Histogram red, green, blue;
    GetHistograms(bmp, red, green, blue);
    if (bmp.empty()) return;
    const ByteTable tables[3] = {EqualizingTable(blue, exponent), EqualizingTable(green, exponent),
                                 EqualizingTable(red, exponent)};
    for (int y = 0; y < bmp.height(); ++y) {
        std::uint8_t* p = bmp.row(y);
        for (int x = 0; x < bmp.width(); ++x, p += 3)
            for (int c = 0; c < 3; ++c) p[c] = tables[c][p[c]];
    }
}

void SharpenImage(const Bitmap& src, Bitmap& dst, int amount, RenderHost* host) {
    CheckPictureLimits(src.width(), src.height());
    if (dst.width() < src.width() || dst.height() < src.height())
        throw std::invalid_argument("SharpenImage: the destination is smaller than the source");
    if (amount == 256)
        throw std::invalid_argument("SharpenImage: an amount of 256 divides by zero");
    const int w = src.width(), h = src.height();
    if (w < 5 || h < 5) return;
    const TruncatingDivider divide(256 - amount);
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(w);
    // Sums of the five rows y - 2 .. y + 2 for every byte, as the picture is
    // now: rows above y already sharpened when Src is Dst. The window sum is
    // four column sums less the diagonal; taken for the whole row before
    // it is sharpened, it then only lacks what the two pixels to the left
    // changed in their columns, which the row's walk carries along.
    std::vector<int> columns(rowBytes, 0), windows(rowBytes, 0);
    for (int r = 0; r < 5; ++r)
        for (std::size_t i = 0; i < rowBytes; ++i) columns[i] += src.row(r)[i];
    LoopEvents events(host, 16);
    for (int y = 2; y < h - 2; ++y) {
        if (!events.at(y)) return;
        if (y > 2) AddRow(columns.data(), src.row(y + 2), src.row(y - 3), rowBytes);
        WindowSums(columns.data(), src.row(y - 2), src.row(y - 1), src.row(y + 1), src.row(y + 2), rowBytes,
                   windows.data());
        const std::uint8_t* at = src.row(y);
        std::uint8_t* out = dst.row(y);
        // In place a pixel's change is part of the windows to its right.
        const bool inPlace = at == out;
        int left2[3] = {0, 0, 0}, left1[3] = {0, 0, 0};  // the changes of the two pixels to the left
        for (std::size_t i = 6; i + 6 < rowBytes; i += 3) {
            int m[3], was[3];
            int difference = 0;
            for (int c = 0; c < 3; ++c) {
                m[c] = (windows[i + c] + left2[c] + left1[c]) / 24;
                was[c] = at[i + c];
                difference += was[c] - m[c];
            }
            const int t = std::abs(difference) / 3;
            for (int c = 0; c < 3; ++c) {
                const std::uint8_t sharpened = Clamp255(was[c] + divide((was[c] - m[c]) * t));
                out[i + c] = sharpened;
                const int change = inPlace ? sharpened - was[c] : 0;
                columns[i + c] += change;
                left2[c] = left1[c];
                left1[c] = change;
            }
        }
    }
}

}  // namespace mq
