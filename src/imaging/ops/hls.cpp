/*
 * Converts packed colours to hue, luminance and saturation on the 0 .. 240 scale and back in
 * integer arithmetic, rounding each division by adding half the divisor first; the reverse way
 * builds a high and a low level from luminance and saturation and places each channel between them
 * by its hue.
 */
#include "imaging/ops/hls.h"

#include <algorithm>

namespace mq {
namespace {

constexpr int kRgbMax = 255;

// One channel of the chromatic case, on the HLS scale, from the hue sextant
// the channel falls in.
int HueToChannel(int low, int high, int hue) {
    if (hue < 0) hue += kHlsMax;
    if (hue > kHlsMax) hue -= kHlsMax;
    // Rises from low to high over the first sixth (0 .. 40), stays high up to 120, falls back to
    // low by 160 and stays low beyond.
    if (hue < kHlsMax / 6) return low + ((high - low) * hue + kHlsMax / 12) / (kHlsMax / 6);
    if (hue < kHlsMax / 2) return high;
    if (hue < kHlsMax * 2 / 3)
        return low + ((high - low) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
    return low;
}

int ToRgbScale(int v) { return (v * kRgbMax + kHlsMax / 2) / kHlsMax; }

}  // namespace

Hls ColorRGBToHLS(std::uint32_t colour) {
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    Hls out;
    // Red 255 with green and blue 0 gives (255 * 240 + 255) div 510 = 120 here, then saturation
    // 240 and hue 0.
    out.luminance = ((hi + lo) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    if (hi == lo) {
        out.hue = kHlsUndefinedHue;
        return out;
    }
    const int spread = hi - lo;
    if (out.luminance <= kHlsMax / 2)
        out.saturation = (spread * kHlsMax + (hi + lo) / 2) / (hi + lo);
    else
        out.saturation = (spread * kHlsMax + (2 * kRgbMax - hi - lo) / 2) / (2 * kRgbMax - hi - lo);
    // How far each channel lies below the largest, in sixths of the hue circle.
    auto delta = [&](int c) { return ((hi - c) * (kHlsMax / 6) + spread / 2) / spread; };
    if (r == hi)
        out.hue = delta(b) - delta(g);
    else if (g == hi)
        out.hue = kHlsMax / 3 + delta(r) - delta(b);
    else
        out.hue = kHlsMax * 2 / 3 + delta(g) - delta(r);
    if (out.hue < 0) out.hue += kHlsMax;
    if (out.hue > kHlsMax) out.hue -= kHlsMax;
    return out;
}

std::uint32_t ColorHLSToRGB(int hue, int luminance, int saturation) {
    if (saturation == 0) {
        const int grey = std::clamp(luminance * kRgbMax / kHlsMax, 0, kRgbMax);
        return PackColour(grey, grey, grey);
    }
    const int high =
        luminance <= kHlsMax / 2
            ? (luminance * (kHlsMax + saturation) + kHlsMax / 2) / kHlsMax
            : luminance + saturation - (luminance * saturation + kHlsMax / 2) / kHlsMax;
    const int low = 2 * luminance - high;
    auto channel = [&](int h) {
        return std::clamp(ToRgbScale(HueToChannel(low, high, h)), 0, kRgbMax);
    };
    // Red reads the hue 80 ahead and blue 80 behind, so hue 0 with luminance 120 and saturation
    // 240 gives high 240, low 0 and pure red.
    return PackColour(channel(hue + kHlsMax / 3), channel(hue), channel(hue - kHlsMax / 3));
}

}  // namespace mq
