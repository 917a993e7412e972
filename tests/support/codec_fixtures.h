// Small picture files made in code, in forms our own encoders never write:
// PNG of every colour type and bit depth, grey and CMYK JPEG, and the BMP
// forms other programs write. Shared by the codec tests and the fuzz seeds.
#pragma once

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "imaging/picture.h"

namespace mq::test {

// A colour that differs from pixel to pixel and channel to channel.
inline Rgb PatternAt(int x, int y) {
    return {static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(x * 5 + y * 71),
            static_cast<std::uint8_t>(200 - x * 13 - y * 3)};
}

inline Bitmap PatternPicture(int width, int height) {
    Bitmap bmp(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetRgb(bmp, x, y, PatternAt(x, y));
    return bmp;
}

inline void PutBe(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * (bytes - 1 - i)));
}

// ---- PNG -----------------------------------------------------------------

struct PngPicture {
    PngPicture(int w, int h, int type, int depth, bool interlace = false)
        : width(w), height(h), colorType(type), bitDepth(depth), interlaced(interlace) {}
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    // Row by row, pixel by pixel, the samples of each channel the colour type has.
    std::vector<std::uint16_t> samples;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;       // tRNS of a palette picture
    std::optional<png_color_16> transparent;  // tRNS colour of a grey or colour picture
};

inline int PngChannels(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// Packs one row of samples the way a PNG stores them: most significant bits
// first below 8 bits, big-endian at 16 bits.
inline std::vector<png_byte> PackPngRow(const PngPicture& p, int y) {
    const int perRow = p.width * PngChannels(p.colorType);
    std::vector<png_byte> row((perRow * p.bitDepth + 7) / 8, 0);
    for (int i = 0; i < perRow; ++i) {
        const std::uint16_t v = p.samples[static_cast<std::size_t>(y) * perRow + i];
        if (p.bitDepth == 16) {
            row[2 * i] = static_cast<png_byte>(v >> 8);
            row[2 * i + 1] = static_cast<png_byte>(v & 0xFF);
        } else {
            const int bit = i * p.bitDepth;
            row[bit / 8] |= static_cast<png_byte>(v << (8 - p.bitDepth - bit % 8));
        }
    }
    return row;
}

inline void AppendPngBytes(png_structp png, png_bytep data, std::size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

inline std::vector<std::uint8_t> MakePng(const PngPicture& p) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<std::vector<png_byte>> rows;
    for (int y = 0; y < p.height; ++y) rows.push_back(PackPngRow(p, y));
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    if (setjmp(png_jmpbuf(png))) std::abort();  // a fault in the fixture itself
    png_set_write_fn(png, &out, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, p.width, p.height, p.bitDepth, p.colorType,
                 p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!p.palette.empty())
        png_set_PLTE(png, info, p.palette.data(), static_cast<int>(p.palette.size()));
    if (!p.paletteAlpha.empty())
        png_set_tRNS(png, info, p.paletteAlpha.data(), static_cast<int>(p.paletteAlpha.size()),
                     nullptr);
    if (p.transparent) {
        png_color_16 key = *p.transparent;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// ---- JPEG ----------------------------------------------------------------

enum class JpegInk { Grey, Cmyk, Ycck };

// A grey picture takes one sample a pixel, the others four (C, M, Y, K),
// stored as given: with `adobe` the samples are meant inverted, as Adobe's
// programs store them, and the file carries the Adobe marker. `scans`, when
// given, is the progressive file's scan script; `arithmetic` codes the data
// with arithmetic coding instead of Huffman codes.
inline std::vector<std::uint8_t> MakeJpeg(int width, int height, JpegInk ink,
                                          const std::vector<std::uint8_t>& samples, bool adobe,
                                          const std::vector<jpeg_scan_info>* scans = nullptr,
                                          bool arithmetic = false) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = ink == JpegInk::Grey ? 1 : 4;
    info.in_color_space = ink == JpegInk::Grey ? JCS_GRAYSCALE : JCS_CMYK;
    jpeg_set_defaults(&info);
    if (ink == JpegInk::Ycck) jpeg_set_colorspace(&info, JCS_YCCK);
    info.write_Adobe_marker = adobe;
    jpeg_set_quality(&info, 100, TRUE);
    info.arith_code = arithmetic;
    if (scans) {
        info.scan_info = scans->data();
        info.num_scans = static_cast<int>(scans->size());
    }
    jpeg_start_compress(&info, TRUE);
    const int stride = width * info.input_components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// ---- BMP -----------------------------------------------------------------

struct BmpForm {
    int bitsPerPixel = 24;  // 8, 24 or 32
    bool topDown = false;
    bool bitFields = false;  // 32-bit with the plain blue-green-red masks
    int infoSize = 40;       // 40, 108 or 124
    int paletteEntries = 0;  // 8-bit: the entries the file gives (0 = 256)
};

inline void PutLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP file of `bmp` in the given form. An 8-bit file takes its palette from
// the picture's colours in order of appearance (at most 256).
inline std::vector<std::uint8_t> MakeBmp(const Bitmap& bmp, const BmpForm& form) {
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indices;
    if (form.bitsPerPixel == 8) {
        for (int y = 0; y < bmp.height(); ++y)
            for (int x = 0; x < bmp.width(); ++x) {
                const Rgb c = GetRgb(bmp, x, y);
                std::size_t i = 0;
                while (i < palette.size() && !(palette[i] == c)) ++i;
                if (i == palette.size()) palette.push_back(c);
                indices.push_back(static_cast<std::uint8_t>(i));
            }
        if (palette.size() > 256) throw std::logic_error("too many colours for a palette");
    }
    const int entries =
        form.bitsPerPixel == 8 ? (form.paletteEntries ? form.paletteEntries : 256) : 0;
    const std::size_t masks = form.bitFields && form.infoSize == 40 ? 12 : 0;
    const std::size_t offset = 14 + form.infoSize + masks + entries * 4;
    const std::size_t rowBytes = (bmp.width() * form.bitsPerPixel + 31) / 32 * 4;
    std::vector<std::uint8_t> out(offset + rowBytes * bmp.height(), 0);
    out[0] = 'B';
    out[1] = 'M';
    PutLe(out, 2, static_cast<std::uint32_t>(out.size()), 4);
    PutLe(out, 10, static_cast<std::uint32_t>(offset), 4);
    PutLe(out, 14, form.infoSize, 4);
    PutLe(out, 18, bmp.width(), 4);
    PutLe(out, 22, static_cast<std::uint32_t>(form.topDown ? -bmp.height() : bmp.height()), 4);
    PutLe(out, 26, 1, 2);
    PutLe(out, 28, form.bitsPerPixel, 2);
    PutLe(out, 30, form.bitFields ? 3 : 0, 4);
    PutLe(out, 46, form.paletteEntries, 4);
    if (form.bitFields) {
        PutLe(out, 54, 0x00FF0000, 4);
        PutLe(out, 58, 0x0000FF00, 4);
        PutLe(out, 62, 0x000000FF, 4);
    }
    for (std::size_t i = 0; i < palette.size() && i < static_cast<std::size_t>(entries); ++i) {
        const std::size_t at = 14 + form.infoSize + i * 4;
        out[at] = palette[i].b;
        out[at + 1] = palette[i].g;
        out[at + 2] = palette[i].r;
    }
    for (int y = 0; y < bmp.height(); ++y) {
        const int fileRow = form.topDown ? y : bmp.height() - 1 - y;
        std::uint8_t* dst = out.data() + offset + fileRow * rowBytes;
        for (int x = 0; x < bmp.width(); ++x) {
            const std::uint8_t* src = bmp.pixel(x, y);
            if (form.bitsPerPixel == 8) {
                dst[x] = indices[static_cast<std::size_t>(y) * bmp.width() + x];
            } else {
                const int step = form.bitsPerPixel / 8;
                std::memcpy(dst + x * step, src, 3);
                if (step == 4) dst[x * 4 + 3] = 0x5A;  // the unused byte, not always zero
            }
        }
    }
    return out;
}

}  // namespace mq::test
