#include "imaging/ops/equalise.h"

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
    // now: rows above y and the pixels left of x already sharpened when Src
    // is Dst. The window sum is then four column sums less the diagonal.
    std::vector<int> columns(rowBytes, 0);
    for (int r = 0; r < 5; ++r)
        for (std::size_t i = 0; i < rowBytes; ++i) columns[i] += src.row(r)[i];
    LoopEvents events(host, 16);
    for (int y = 2; y < h - 2; ++y) {
        if (!events.at(y)) return;
        if (y > 2)
            for (std::size_t i = 0; i < rowBytes; ++i)
                columns[i] += src.row(y + 2)[i] - src.row(y - 3)[i];
        const std::uint8_t* up2 = src.row(y - 2);
        const std::uint8_t* up1 = src.row(y - 1);
        const std::uint8_t* at = src.row(y);
        const std::uint8_t* down1 = src.row(y + 1);
        const std::uint8_t* down2 = src.row(y + 2);
        std::uint8_t* out = dst.row(y);
        for (std::size_t i = 6; i + 6 < rowBytes; i += 3) {
            int m[3], was[3];
            int difference = 0;
            for (int c = 0; c < 3; ++c) {
                const std::size_t j = i + c;
                const int sum = columns[j - 6] + columns[j - 3] + columns[j + 3] + columns[j + 6] -
                                up2[j - 6] - up1[j - 3] - down1[j + 3] - down2[j + 6];
                m[c] = sum / 24;
                was[c] = at[j];
                difference += was[c] - m[c];
            }
            const int t = std::abs(difference) / 3;
            for (int c = 0; c < 3; ++c) {
                out[i + c] = Clamp255(was[c] + divide((was[c] - m[c]) * t));
                // In place the pixel just written is part of the next windows.
                columns[i + c] += at[i + c] - was[c];
            }
        }
    }
}

}  // namespace mq
