// JPEG through libjpeg. Grey, colour and CMYK (also Adobe's inverted CMYK)
// files read as colour pictures; pictures are written as colour JPEGs with a
// JFIF header, at the given quality and, when one is given, the density in
// dots per inch.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "imaging/codecs/decode_checks.h"

namespace mq {

Bitmap DecodeJpeg(std::span<const std::uint8_t> bytes, const std::string& name,
                  const PictureLimits& limits = {});
// Throws PictureError for a picture wider or taller than a JPEG can be, the
// one picture EncodeJpeg refuses whatever the memory.
void CheckJpegEncodable(const Bitmap& bmp);
std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bmp, int quality, std::optional<int> dpi);

}  // namespace mq
