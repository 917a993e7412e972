// Our own BMP codec. Reads the common uncompressed forms: 24-bit and 32-bit
// (plain, or with the standard blue-green-red bit fields; the fourth byte is
// ignored) and 8-bit with a palette, stored bottom-up or top-down. Writes a
// 24-bit bottom-up file, rows padded to four bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "imaging/codecs/decode_checks.h"

namespace mq {

Bitmap DecodeBmp(std::span<const std::uint8_t> bytes, const std::string& name,
                 const PictureLimits& limits = {});
std::vector<std::uint8_t> EncodeBmp(const Bitmap& bmp);

}  // namespace mq
