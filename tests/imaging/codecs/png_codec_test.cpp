#include "imaging/codecs/png_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <zlib.h>

#include "support/case_name.h"
#include "support/refusal_checks.h"
#include "support/codec_fixtures.h"
#include "support/costly_pictures.h"
#include "support/peak_memory.h"

namespace mq {
namespace {

using test::Cut;
using test::RefusalCase;
using test::ExpectRefusal;
using test::MakePng;
using test::PatternPicture;
using test::PngPicture;

// A sample that varies over the picture and the channels, over the whole
// range of the bit depth.
std::uint16_t SampleAt(int x, int y, int channel, int depth) {
    const std::uint32_t h = static_cast<std::uint32_t>(x * 7919 + y * 104729 + channel * 1299709 + 17);
    return static_cast<std::uint16_t>((h * 2654435761u >> 7) % (1u << depth));
}

// The 8-bit value a sample of `depth` bits stands for; 16-bit samples round
// to the nearest.
int To8(int v, int depth) {
    if (depth == 16) return (v * 255 + 32767) / 65535;
    return v * 255 / ((1 << depth) - 1);
}

struct ColourCase {
    const char* name;
    int colorType;
    int depth;
    bool interlaced = false;
    bool transparency = false;  // a palette alpha table or a transparent colour
};

std::ostream& operator<<(std::ostream& out, const ColourCase& c) { return out << c.name; }

// The file of a case, and the picture it must read as.
std::pair<PngPicture, Bitmap> Build(const ColourCase& c) {
    const int w = 9, h = 7;  // every pass of an interlaced file has pixels
    PngPicture png(w, h, c.colorType, c.depth, c.interlaced);
    const int channels = test::PngChannels(c.colorType);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < channels; ++ch) png.samples.push_back(SampleAt(x, y, ch, c.depth));
    std::vector<int> paletteAlpha;
    if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < (1 << c.depth); ++i) {
            const Rgb p = test::PatternAt(i, i / 16);
            png.palette.push_back({p.r, p.g, p.b});
            if (c.transparency && i < 5) png.paletteAlpha.push_back(static_cast<png_byte>(i * 60));
        }
    } else if (c.transparency) {
        png_color_16 key{};
        key.gray = key.red = SampleAt(1, 0, 0, c.depth);
        key.green = SampleAt(1, 0, 1, c.depth);
        key.blue = SampleAt(1, 0, 2, c.depth);
        png.transparent = key;
    }

    Bitmap expected(w, h);
    const std::uint16_t* s = png.samples.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, s += channels) {
            int r, g, b, a = 255;
            if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
                const png_color p = png.palette[s[0]];
                r = p.red, g = p.green, b = p.blue;
                if (s[0] < png.paletteAlpha.size()) a = png.paletteAlpha[s[0]];
            } else if (c.colorType & PNG_COLOR_MASK_COLOR) {
                r = To8(s[0], c.depth), g = To8(s[1], c.depth), b = To8(s[2], c.depth);
                if (png.transparent && s[0] == png.transparent->red &&
                    s[1] == png.transparent->green && s[2] == png.transparent->blue)
                    a = 0;
            } else {
                r = g = b = To8(s[0], c.depth);
                if (png.transparent && s[0] == png.transparent->gray) a = 0;
            }
            if (c.colorType & PNG_COLOR_MASK_ALPHA) a = To8(s[channels - 1], c.depth);
            SetRgb(expected, x, y, {OntoWhite(r, a), OntoWhite(g, a), OntoWhite(b, a)});
        }
    return {png, expected};
}

class PngColourTypes : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PngColourTypes, ReadAsColourFlattenedOntoWhite) {
    const auto [png, expected] = Build(GetParam());
    EXPECT_EQ(DecodePng(MakePng(png), "t.png"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PngColourTypes,
    ::testing::Values(ColourCase{"Grey1", PNG_COLOR_TYPE_GRAY, 1},
                      ColourCase{"Grey2", PNG_COLOR_TYPE_GRAY, 2},
                      ColourCase{"Grey4", PNG_COLOR_TYPE_GRAY, 4},
                      ColourCase{"Grey8", PNG_COLOR_TYPE_GRAY, 8},
                      ColourCase{"Grey16", PNG_COLOR_TYPE_GRAY, 16},
                      ColourCase{"Grey8TransparentValue", PNG_COLOR_TYPE_GRAY, 8, false, true},
                      ColourCase{"GreyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
                      ColourCase{"GreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
                      ColourCase{"Rgb8", PNG_COLOR_TYPE_RGB, 8},
                      ColourCase{"Rgb16", PNG_COLOR_TYPE_RGB, 16},
                      ColourCase{"Rgb8TransparentColour", PNG_COLOR_TYPE_RGB, 8, false, true},
                      ColourCase{"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
                      ColourCase{"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
                      ColourCase{"Palette1", PNG_COLOR_TYPE_PALETTE, 1},
                      ColourCase{"Palette2", PNG_COLOR_TYPE_PALETTE, 2},
                      ColourCase{"Palette4", PNG_COLOR_TYPE_PALETTE, 4},
                      ColourCase{"Palette8", PNG_COLOR_TYPE_PALETTE, 8},
                      ColourCase{"Palette8WithAlpha", PNG_COLOR_TYPE_PALETTE, 8, false, true},
                      ColourCase{"Rgb8Interlaced", PNG_COLOR_TYPE_RGB, 8, true},
                      ColourCase{"Rgba8Interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
                      ColourCase{"Grey16Interlaced", PNG_COLOR_TYPE_GRAY, 16, true},
                      ColourCase{"Palette4WithAlphaInterlaced", PNG_COLOR_TYPE_PALETTE, 4, true, true}),
    test::CaseName());

// 16-bit samples become the nearest 8-bit value, not just their high byte.
TEST(DecodePng, SixteenBitSamplesRound) {
    PngPicture png(4, 1, PNG_COLOR_TYPE_GRAY, 16);
    png.samples = {0x12FF, 0x1234, 0x8080, 0xFFFF};
    const Bitmap read = DecodePng(MakePng(png), "t.png");
    EXPECT_EQ(GetRgb(read, 0, 0).r, 0x13);  // 4863 / 257 = 18.9
    EXPECT_EQ(GetRgb(read, 1, 0).r, 0x12);  // 4660 / 257 = 18.1
    EXPECT_EQ(GetRgb(read, 2, 0).r, 0x80);
    EXPECT_EQ(GetRgb(read, 3, 0).r, 0xFF);
}

struct AlphaCase {
    int colour, alpha, expected;
};

class AlphaRounding : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(AlphaRounding, RoundsToTheNearestOnWhite) {
    const AlphaCase c = GetParam();
    PngPicture png(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8);
    png.samples = {static_cast<std::uint16_t>(c.colour), 0, 255, static_cast<std::uint16_t>(c.alpha)};
    const Rgb read = GetRgb(DecodePng(MakePng(png), "t.png"), 0, 0);
    EXPECT_EQ(read.r, c.expected);
    EXPECT_EQ(read.g, (255 * (255 - c.alpha) + 127) / 255);
    EXPECT_EQ(read.b, 255);
}

// (c x a + 255 x (255 - a) + 127) div 255; the rows at alpha 1 and 2 are where
// rounding and truncation part.
INSTANTIATE_TEST_SUITE_P(Values, AlphaRounding,
                         ::testing::Values(AlphaCase{0, 0, 255}, AlphaCase{200, 0, 255},
                                           AlphaCase{0, 255, 0}, AlphaCase{200, 255, 200},
                                           AlphaCase{128, 1, 255}, AlphaCase{127, 1, 254},
                                           AlphaCase{64, 2, 254}, AlphaCase{0, 128, 127},
                                           AlphaCase{100, 100, 194}, AlphaCase{10, 3, 252}));

// The chunks of a PNG file: type and data.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Chunks(const std::vector<std::uint8_t>& f) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> chunks;
    for (std::size_t at = 8; at + 12 <= f.size();) {
        const std::size_t length = (f[at] << 24) | (f[at + 1] << 16) | (f[at + 2] << 8) | f[at + 3];
        chunks.emplace_back(std::string(f.begin() + at + 4, f.begin() + at + 8),
                            std::vector<std::uint8_t>(f.begin() + at + 8, f.begin() + at + 8 + length));
        at += 12 + length;
    }
    return chunks;
}

TEST(EncodePng, WritesEightBitColourWithOpaqueAlphaAtLevelThree) {
    const Bitmap picture = PatternPicture(5, 3);
    const std::vector<std::uint8_t> file = EncodePng(picture);
    const auto chunks = Chunks(file);
    ASSERT_GE(chunks.size(), 3u);
    ASSERT_EQ(chunks[0].first, "IHDR");
    EXPECT_EQ(chunks[0].second[8], 8);  // bit depth
    EXPECT_EQ(chunks[0].second[9], PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(chunks[0].second[12], PNG_INTERLACE_NONE);
    EXPECT_EQ(chunks.back().first, "IEND");
    for (const auto& [type, data] : chunks) {
        if (type != "IDAT") continue;
        // zlib's header records the level class: 1 for levels 2 to 5 (6, the default, is 2).
        EXPECT_EQ(data[1] >> 6, 1);
        break;
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint8_t* p = &rgba[(y * 5 + x) * 4];
            EXPECT_EQ((Rgb{p[0], p[1], p[2]}), test::PatternAt(x, y));
            EXPECT_EQ(p[3], 255);
        }
}

// A valid file of `width` x `height` with its IHDR size changed and the CRC
// made right again, so only the size is wrong.
std::vector<std::uint8_t> WithDeclaredSize(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> file = EncodePng(PatternPicture(2, 2));
    test::PutBe(file, 16, width, 4);
    test::PutBe(file, 20, height, 4);
    test::PutBe(file, 29, static_cast<std::uint32_t>(crc32(0, file.data() + 12, 17)), 4);
    return file;
}

// The same with a private chunk of `padding` bytes after the header, which
// makes the file large without holding any pixels.
std::vector<std::uint8_t> PaddedWithPrivateChunk(std::vector<std::uint8_t> file, std::uint32_t padding) {
    return test::WithPngChunksAfterHeader(std::move(file), test::PngChunk("prIv", std::vector<std::uint8_t>(padding, 0)));
}

std::vector<std::uint8_t> WithFlippedByte(std::vector<std::uint8_t> file, std::size_t at) {
    file[at] ^= 0x55;
    return file;
}

class PngRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Refused before the picture takes memory.
TEST_P(PngRefusals, RaiseAPictureErrorNamingTheFileAndReason) {
    const test::PeakGrowth peak;
    test::ExpectRefused([](auto file, auto name) { DecodePng(file, name); }, GetParam(), "photo.png");
    EXPECT_LT(peak.megabytes(), 64);
}

std::vector<std::uint8_t> Big(int w, int h) {
    PngPicture png(w, h, PNG_COLOR_TYPE_GRAY, 1);
    png.samples.assign(static_cast<std::size_t>(w) * h, 0);
    return MakePng(png);
}

const std::vector<std::uint8_t> kGood = EncodePng(PatternPicture(40, 30));

// A grey `width` x `height` file whose image data end after its first `rows`
// rows: ten of noise, which does not pack, then black.
std::vector<std::uint8_t> PngOfFirstRows(std::uint32_t width, std::uint32_t height, std::size_t rows) {
    std::vector<std::uint8_t> header(13, 0);
    test::PutBe(header, 0, width, 4);
    test::PutBe(header, 4, height, 4);
    header[8] = 8;  // bit depth; colour type 0, grey
    std::vector<std::uint8_t> raw((width + 1) * rows, 0);  // each row: filter 0, then its grey
    std::uint32_t noise = 1;
    for (std::size_t row = 0; row < 10; ++row)
        for (std::size_t x = 1; x <= width; ++x) raw[row * (width + 1) + x] = (noise = noise * 1664525 + 1013904223) >> 24;
    std::vector<std::uint8_t> stream(compressBound(raw.size()));
    uLongf length = stream.size();
    EXPECT_EQ(compress(stream.data(), &length, raw.data(), raw.size()), Z_OK);
    stream.resize(length);
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const auto& chunk : {test::PngChunk("IHDR", header), test::PngChunk("IDAT", stream), test::PngChunk("IEND", {})})
        file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PngRefusals,
    ::testing::Values(
        RefusalCase{"Empty", {}, {"broken PNG", "truncated"}},
        RefusalCase{"SignatureOnly", Cut(kGood, 8), {"broken PNG", "truncated"}},
        RefusalCase{"CutInHeader", Cut(kGood, 20), {"broken PNG", "truncated"}},
        RefusalCase{"CutInPixels", Cut(kGood, kGood.size() - 40), {"broken PNG"}},
        RefusalCase{"NotAPng", {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8}, {"broken PNG"}},
        RefusalCase{"DamagedPixels", WithFlippedByte(kGood, kGood.size() - 30), {"broken PNG"}},
        RefusalCase{"TooWide", Big(40000, 10), {"picture too large: 40000 x 10, at most 32768 x 15001"}},
        RefusalCase{"TooTall", Big(10, 15002), {"picture too large: 10 x 15002, at most 32768 x 15001"}},
        RefusalCase{"DeclaresHugeSize", WithDeclaredSize(100000, 100000), {"picture too large: 100000 x 100000"}},
        RefusalCase{"DeclaresMorePixelsThanTheFileCanHold", WithDeclaredSize(20000, 10000), {"broken PNG: truncated file (", "bytes of image data cannot hold the declared pixels)"}},
        // Refused before the 800 MB picture is made, not by the decoder after it.
        RefusalCase{"PadsItsSizeWithAPrivateChunk", PaddedWithPrivateChunk(WithDeclaredSize(20000, 10000), 1 << 20),
                    {"broken PNG: truncated file (", "bytes of image data cannot hold the declared pixels)"}},
        // 40000 empty deflate blocks pass the data floor of the declared
        // 20000 x 10000 pixels without holding one.
        RefusalCase{"PadsItsDataWithEmptyDeflateBlocks", test::PngOfEmptyDeflateBlocks(20000, 10000, 40000),
                    {"broken PNG: Not enough image data"}},
        // Data for more than its first eighth of rows, then no more: it takes
        // memory only for the rows they hold.
        RefusalCase{"EndsAfterItsFirstRows", PngOfFirstRows(8000, 8000, 1100), {"broken PNG: Not enough image data"}},
        RefusalCase{"DamagedBeforeItsFirstRows", WithFlippedByte(Big(4000, 4000), 45), {"broken PNG: IDAT: "}},
        RefusalCase{"DeclaresZeroWidth", WithDeclaredSize(0, 2), {"broken PNG"}}),
    test::CaseName());

// A file whose data stops after its first rows, and one that holds no row
// at all, are refused in the memory of the rows they hold, not that of the
// 192 MB and 600 MB pictures they declare.
TEST(DecodePng, RefusesFilesShortOfDataInTheMemoryOfTheRowsTheyHold) {
    const std::vector<std::vector<std::uint8_t>> files{PngOfFirstRows(8000, 8000, 1100),
                                                       test::PngOfEmptyDeflateBlocks(20000, 10000, 40000)};
    for (const std::vector<std::uint8_t>& file : files) {
        const test::PeakGrowth peak;
        EXPECT_THROW(DecodePng(file, "t.png"), std::exception);
        EXPECT_LT(peak.megabytes(), 48);
    }
}

// 200 compressed text chunks of 7 MB each (libpng keeps up to 8 MB) in 2 MB
// of file: the picture reads in the memory it needs, the text unread.
TEST(DecodePng, ReadsAPictureAmongManyLargeTextChunksWithoutInflatingThem) {
    const Bitmap picture = PatternPicture(64, 48);
    const std::vector<std::uint8_t> file =
        test::WithPngChunksAfterHeader(EncodePng(picture), test::CompressedTextChunks(200, 7 << 20));
    ASSERT_LT(file.size(), 3u << 20);
    const test::PeakGrowth peak;
    EXPECT_EQ(DecodePng(file, "t.png"), picture);
    EXPECT_LT(peak.megabytes(), 16);
}

// The bytes past a row's pixels are white, as a new picture's are, in
// plain and interlaced files with and without alpha.
TEST(DecodePng, RowPaddingIsWhite) {
    for (const auto& [colorType, channels] : {std::pair{PNG_COLOR_TYPE_RGB, 3}, std::pair{PNG_COLOR_TYPE_RGB_ALPHA, 4}})
        for (const bool interlaced : {false, true}) {
            PngPicture png(9, 7, colorType, 8, interlaced);  // rows of 27 bytes, padded to 28
            png.samples.assign(9 * 7 * channels, 0);
            const Bitmap picture = DecodePng(MakePng(png), "t.png");
            ASSERT_EQ(picture.stride(), 28u);
            for (int y = 0; y < picture.height(); ++y)
                EXPECT_EQ(picture.row(y)[27], 255) << channels << " channels, interlaced " << interlaced << ", row " << y;
        }
}

TEST(DecodePng, ReadsAtTheLimits) {
    EXPECT_EQ(DecodePng(Big(32768, 1), "t.png").width(), 32768);
    EXPECT_EQ(DecodePng(Big(1, 15001), "t.png").height(), 15001);
}

// The picture is complete before the end chunk, so a file cut just before
// it still reads.
TEST(DecodePng, AFileMissingOnlyItsEndChunkReads) {
    const std::vector<std::uint8_t> file = EncodePng(PatternPicture(6, 4));
    EXPECT_EQ(DecodePng(Cut(file, file.size() - 12), "t.png"), PatternPicture(6, 4));
}

}  // namespace
}  // namespace mq
