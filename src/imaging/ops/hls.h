// Hue, luminance and saturation on the colour-picker scale 0 .. 240.
//
// The classic integer conversion with HLSMAX 240 and RGBMAX 255: every
// division rounds by adding half the divisor first, greys have saturation 0
// and the "undefined" hue 160 (two thirds of HLSMAX). A colour is passed as
// red + green * 256 + blue * 65536, as the colour-picker functions take it.
#pragma once

#include <cstdint>

namespace mq {

inline constexpr int kHlsMax = 240;
inline constexpr int kHlsUndefinedHue = kHlsMax * 2 / 3;

struct Hls {
    int hue = 0, luminance = 0, saturation = 0;
    bool operator==(const Hls&) const = default;
};

constexpr std::uint32_t PackColour(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b) << 16;
}

Hls ColorRGBToHLS(std::uint32_t colour);

// Hue, luminance and saturation are taken as given (0 .. 240); the result
// channels always lie in 0 .. 255.
std::uint32_t ColorHLSToRGB(int hue, int luminance, int saturation);

}  // namespace mq
