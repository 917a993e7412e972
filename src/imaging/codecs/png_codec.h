// PNG through libpng. Every colour type and bit depth reads as a colour
// picture: palettes and grey expanded, 16-bit samples scaled to 8 bits with
// rounding, transparency flattened onto white. Pictures are written as 8-bit
// colour with an alpha channel that is opaque everywhere, at zlib level 3.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "imaging/codecs/decode_checks.h"

namespace mq {

Bitmap DecodePng(std::span<const std::uint8_t> bytes, const std::string& name,
                 const PictureLimits& limits = {});
std::vector<std::uint8_t> EncodePng(const Bitmap& bmp);

// A brush picture with alpha: colour not premultiplied, as the file holds
// it; files without transparency read as opaque everywhere.
BrushBitmap DecodePngBrush(std::span<const std::uint8_t> bytes, const std::string& name,
                           const PictureLimits& limits = {});

// One channel of colour c with opacity a laid onto white:
// (c x a + 255 x (255 - a) + 127) div 255, the nearest whole value.
inline std::uint8_t OntoWhite(int c, int a) {
    return static_cast<std::uint8_t>((c * a + 255 * (255 - a) + 127) / 255);
}

}  // namespace mq
