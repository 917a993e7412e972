// The resolution a JPEG file carries in its JFIF header.
//
// Opening a JPEG takes the program's resolution from the X density of the
// JFIF header; saving from the save commands writes it back into the saved
// file, patching five bytes in place instead of encoding again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace mq {

inline constexpr int kDefaultDpi = 300;
inline constexpr int kMinDpi = 72;
inline constexpr int kMaxDpi = 2400;
// Only this many bytes at the start of a file are looked at.
inline constexpr std::size_t kJfifHeadBytes = 50;

// The resolution announced by a file's first bytes: the first "JFIF", 0
// within the first 50 bytes is the identifier J; the units byte at J + 7 and
// the X density at J + 8 (big-endian) must lie within those bytes too, or the
// file counts as having no density. A density in dots per centimetre is
// turned into dots per inch; any other unit is taken as dots per inch. No
// density, or one below 72, gives 300; one above 2400 gives 2400.
int DpiFromJpegHead(std::span<const std::uint8_t> head);

// Where the units byte of a JFIF header lies when the file starts with the
// start-of-image marker directly followed by a JFIF APP0 segment long
// enough to hold the densities (always offset 13); nothing otherwise.
std::optional<std::size_t> JfifUnitsOffset(std::span<const std::uint8_t> head);

// Sets imageDpi to 300, then to the resolution of the file's first bytes
// (DpiFromJpegHead). Opens the file for reading only. A file that cannot be
// opened or read throws PictureError, leaving imageDpi at 300.
void ReadJpegDensity(const std::string& fileName, int& imageDpi);

// Writes units 1 (dots per inch) and dpi as the X and Y density into the JFIF
// header that directly follows the start-of-image marker, changing nothing
// else; returns false and leaves the file untouched when there is no such
// header. The five bytes are patched in place, so the file keeps its length.
// Throws std::invalid_argument for a dpi outside 1..65535 (the field is 16
// bits) and PictureError when the file cannot be opened, read or written.
bool WriteJpegDensity(const std::string& fileName, int dpi);

}  // namespace mq
