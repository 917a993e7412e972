/*
 * Turns 8-, 24- and 32-bit uncompressed BMP files into 24-bit pictures, and writes pictures back
 * as 24-bit bottom-up BMP files. DecodeBmp has ReadHeader check the header and pick out the
 * layout, checks the size against the limits, and confirms that the pixel rows and the palette lie
 * inside the buffer. Only then does it allocate the picture and let DecodeRow convert each row.
 * Every rejection goes through ThrowPictureError with the file's name.
 */
#include "imaging/codecs/bmp_codec.h"

#include <array>
#include <cstring>

#include "imaging/codecs/picture_file.h"

namespace mq {

namespace {

// The 14-byte file header comes first, then the 40-byte info header; compression code 0 is plain
// RGB and 3 is bit fields.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPlainRgb = 0;
constexpr std::uint32_t kBitFields = 3;

std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
// The fields are little-endian. The top byte is widened to 32 bits before its shift of 24, so a
// byte of 0x80 or more cannot overflow an int.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::int32_t S32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

struct BmpHeader {
    long long width = 0;
    long long rows = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    std::size_t pixelOffset = 0;
    std::size_t paletteOffset = 0;
    std::size_t paletteEntries = 0;
};

// 32-bit pixels whose bit fields are anything but the plain blue-green-red
// layout would need shifting per channel; no common writer makes them.
bool HasPlainBitFields(std::span<const std::uint8_t> b) {
    // The three masks sit right after the info header (14 + 40 = 54). These values give the same B
    // G R X byte order as plain 32-bit pixels.
    return b.size() >= 66 && U32(b, 54) == 0x00FF0000 && U32(b, 58) == 0x0000FF00 &&
           U32(b, 62) == 0x000000FF;
}

BmpHeader ReadHeader(std::span<const std::uint8_t> b, const std::string& name) {
    if (b.size() < 2 || b[0] != 'B' || b[1] != 'M') ThrowPictureError(name, "not a BMP file");
    if (b.size() < kFileHeaderSize + 4) ThrowPictureError(name, "truncated BMP header");
    const std::uint32_t infoSize = U32(b, kFileHeaderSize);
    if (infoSize < kInfoHeaderSize)
        ThrowPictureError(name, "unsupported BMP header of " + std::to_string(infoSize) + " bytes");
    if (b.size() < kFileHeaderSize + kInfoHeaderSize) ThrowPictureError(name, "truncated BMP header");

    BmpHeader h;
    h.width = S32(b, 18);
    const long long height = S32(b, 22);
    // A negative height marks rows stored top-down. height is a long long, so negating the
    // smallest 32-bit value still fits.
    h.topDown = height < 0;
    h.rows = height < 0 ? -height : height;
    h.bitsPerPixel = static_cast<int>(U16(b, 28));
    const std::uint32_t compression = U32(b, 30);
    if (h.bitsPerPixel != 8 && h.bitsPerPixel != 24 && h.bitsPerPixel != 32)
        ThrowPictureError(name, "unsupported BMP with " + std::to_string(h.bitsPerPixel) +
                                    " bits per pixel");
    const bool plain = compression == kPlainRgb ||
                       (compression == kBitFields && h.bitsPerPixel == 32 && HasPlainBitFields(b));
    if (!plain)
        ThrowPictureError(name, "unsupported BMP compression " + std::to_string(compression));
    h.pixelOffset = U32(b, 10);
    if (h.bitsPerPixel == 8) {
        const std::uint32_t used = U32(b, 46);
        // A used count of 0 or over 256 means a full 256-entry palette.
        h.paletteEntries = used == 0 || used > 256 ? 256 : used;
        // The palette follows the info header of whatever size it declares. Each entry is 4 bytes,
        // and only its first 3 (B G R) are copied.
        h.paletteOffset = kFileHeaderSize + infoSize;
    }
    return h;
}

std::size_t RowBytes(long long width, int bitsPerPixel) {
    // Rows are padded to a multiple of 4 bytes. A width of 5 at 24 bits gives (120 + 31) / 32 * 4
    // = 16 bytes, 15 of them used; at 8 bits it gives 8 bytes.
    return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

void DecodeRow(const std::uint8_t* in, std::uint8_t* out, int width, int bitsPerPixel,
               const std::array<std::array<std::uint8_t, 3>, 256>& palette) {
    switch (bitsPerPixel) {
    case 24:
        std::memcpy(out, in, static_cast<std::size_t>(width) * 3);
        break;
    case 32:
        // The fourth byte of each pixel is dropped.
        for (int x = 0; x < width; ++x, in += 4, out += 3) std::memcpy(out, in, 3);
        break;
    default:
        // Each byte is an index into the palette.
        for (int x = 0; x < width; ++x, out += 3) std::memcpy(out, palette[in[x]].data(), 3);
    }
}

}  // namespace

Bitmap DecodeBmp(std::span<const std::uint8_t> b, const std::string& name,
                 const PictureLimits& limits) {
    const BmpHeader h = ReadHeader(b, name);
    CheckDeclaredSize(h.width, h.rows, name, limits);
    const std::size_t rowBytes = RowBytes(h.width, h.bitsPerPixel);
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(h.rows);
    // pixelOffset is tested first, so the subtraction that follows cannot wrap.
    if (h.pixelOffset > b.size() || b.size() - h.pixelOffset < pixelBytes)
        ThrowPictureError(name, "truncated BMP: the pixels need " + std::to_string(pixelBytes) +
                                    " bytes from offset " + std::to_string(h.pixelOffset) +
                                    ", the file has " + std::to_string(b.size()) + " bytes");
    // Files of 24 and 32 bits leave the offset and entry count at zero, so this passes.
    if (h.paletteOffset + h.paletteEntries * 4 > b.size())
        ThrowPictureError(name, "truncated BMP palette");

    // Indices beyond the palette the file gives show black.
    std::array<std::array<std::uint8_t, 3>, 256> palette{};
    for (std::size_t i = 0; i < h.paletteEntries; ++i)
        std::memcpy(palette[i].data(), b.data() + h.paletteOffset + i * 4, 3);

    const int width = static_cast<int>(h.width);
    const int rows = static_cast<int>(h.rows);
    Bitmap bmp(width, rows);
    for (int y = 0; y < rows; ++y) {
        // A bottom-up file stores the picture's last row first.
        const int fileRow = h.topDown ? y : rows - 1 - y;
        DecodeRow(b.data() + h.pixelOffset + static_cast<std::size_t>(fileRow) * rowBytes,
                  bmp.row(y), width, h.bitsPerPixel, palette);
    }
    return bmp;
}

std::vector<std::uint8_t> EncodeBmp(const Bitmap& bmp) {
    const std::size_t rowBytes = RowBytes(bmp.width(), 24);
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(bmp.height());
    const std::size_t headers = kFileHeaderSize + kInfoHeaderSize;
    // The file-size field holds only 32 bits.
    if (headers + pixelBytes > 0xFFFFFFFFu)
        throw PictureError("picture too large for a BMP file");
    // The zero fill leaves the row padding, the compression (plain RGB) and the unused header
    // fields at zero.
    std::vector<std::uint8_t> out(headers + pixelBytes, 0);
    std::uint8_t* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, static_cast<std::uint32_t>(out.size()));
    Put32(p + 10, static_cast<std::uint32_t>(headers));
    Put32(p + 14, static_cast<std::uint32_t>(kInfoHeaderSize));
    Put32(p + 18, static_cast<std::uint32_t>(bmp.width()));
    // A positive height declares bottom-up rows, which the loop below writes.
    Put32(p + 22, static_cast<std::uint32_t>(bmp.height()));
    Put16(p + 26, 1);   // planes
    Put16(p + 28, 24);  // bits per pixel
    Put32(p + 34, static_cast<std::uint32_t>(pixelBytes));
    const std::size_t used = static_cast<std::size_t>(bmp.width()) * 3;
    for (int y = 0; y < bmp.height(); ++y) {
        // Picture row y goes to file row height - 1 - y, so the top row lands last.
        std::uint8_t* dst = p + headers + static_cast<std::size_t>(bmp.height() - 1 - y) * rowBytes;
        std::memcpy(dst, bmp.row(y), used);
    }
    return out;
}

}  // namespace mq
