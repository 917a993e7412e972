#include "imaging/ops/colour.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "imaging/ops/channel_math.h"
#include "imaging/ops/colour_cache.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/hls.h"

namespace mq {
namespace {

// Runs every byte of the picture through one table.
void MapBytes(Bitmap& bmp, const ByteTable& table) {
    const int rowBytes = 3 * bmp.width();
    for (int y = 0; y < bmp.height(); ++y) {
        std::uint8_t* p = bmp.row(y);
        for (int i = 0; i < rowBytes; ++i) p[i] = table[p[i]];
    }
}

// A curve raising saturation or luminance: values of 10 or less stay, the
// others grow by (255 - v) div Divisor percent, at most to 240.
int Raise(int v, int divisor) {
    if (v <= 10) return v;
    return std::min(v * ((255 - v) / divisor + 100) / 100, kHlsMax);
}

// The enhanced colour of `colour`.
std::uint32_t EnhancedColour(std::uint32_t colour) {
    const Hls hls = ColorRGBToHLS(colour);
    return ColorHLSToRGB(hls.hue, Raise(hls.luminance, 28), Raise(hls.saturation, 7));
}

}  // namespace

void InvertColours(Bitmap& bmp) {
    CheckPictureLimits(bmp.width(), bmp.height());
    ByteTable table;
    for (int v = 0; v < 256; ++v) table[v] = static_cast<std::uint8_t>(255 - v);
    MapBytes(bmp, table);
}

void ChangeSaturation(Bitmap& bmp, int percent, RenderHost& host) {
    CheckColumns(bmp);
    const auto shift = PercentOfDistance(percent);  // by distance from grey
    EngineProgress progress(host, 1, 1, bmp.height(), {Beat::Pump().outsidePreview(), Beat::Stop()});
    for (int y = 0; y < bmp.height(); ++y) {
        std::uint8_t* p = bmp.row(y);
        for (int x = 0; x < bmp.width(); ++x, p += 3) {
            const int grey = (p[0] + p[1] + p[2]) / 3;
            for (int c = 0; c < 3; ++c) p[c] = Clamp255(p[c] + shift[p[c] - grey + 255]);
        }
        if (!progress.step(y)) return;
    }
}

ByteTable ContrastTable(int pivot, int percent) {
    ByteTable table;
    for (int v = 0; v < 256; ++v)
        table[v] = Clamp255(v + (std::int64_t{v} - pivot) * percent / 100);
    return table;
}

void ChangeContrast(Bitmap& bmp, int pivot, int percent) {
    CheckColumns(bmp);
    MapBytes(bmp, ContrastTable(pivot, percent));
}

void ChangeBrightness(Bitmap& bmp, int percent) {
    CheckColumns(bmp);
    ByteTable table;
    for (int v = 0; v < 256; ++v) {
        const std::int64_t room = percent > 0 ? 255 - v : v;
        table[v] = Clamp255(v + std::int64_t{percent} * room / 100);
    }
    MapBytes(bmp, table);
}

void EnhanceColours(const Bitmap& src, Bitmap& dst) {
    CheckPictureLimits(src.width(), src.height());
    if (dst.width() < src.width() || dst.height() < src.height())
        throw std::invalid_argument("EnhanceColours: the destination is smaller than the source");
    ColourCache cache(EnhancedColour);
    for (int y = 0; y < src.height(); ++y) {
        const std::uint8_t* s = src.row(y);
        std::uint8_t* d = dst.row(y);
        for (int x = 0; x < src.width(); ++x, s += 3, d += 3) {
            const std::uint32_t rgb = cache(PackColour(s[2], s[1], s[0]));
            d[0] = static_cast<std::uint8_t>(rgb >> 16);
            d[1] = static_cast<std::uint8_t>(rgb >> 8);
            d[2] = static_cast<std::uint8_t>(rgb);
        }
    }
}

void ComputeMeanColour(const Bitmap& bmp, MeanColour& mean) {
    CheckColumns(bmp);
    if (bmp.empty()) return;
    std::int64_t blue = 0, green = 0, red = 0;
    for (int y = 0; y < bmp.height(); ++y) {
        const std::uint8_t* p = bmp.row(y);
        // A row of at most 32768 pixels sums within 32 bits; plain locals,
        // which no byte pointer can alias, stay in registers.
        std::uint32_t b = 0, g = 0, r = 0;
        for (int x = 0; x < bmp.width(); ++x, p += 3) {
            b += p[0];
            g += p[1];
            r += p[2];
        }
        blue += b;
        green += g;
        red += r;
    }
    const std::int64_t count = std::int64_t{bmp.width()} * bmp.height();
    mean.blue = blue / count;
    mean.green = green / count;
    mean.red = red / count;
}

}  // namespace mq
