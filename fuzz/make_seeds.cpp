// make-seeds FOLDER: writes small valid files of every form the readers take
// into FOLDER/jpeg, FOLDER/png and FOLDER/bmp, the fuzzers' starting corpus.
#include <filesystem>
#include <iostream>
#include <string>

#include "imaging/codecs/bmp_codec.h"
#include "imaging/codecs/jpeg_codec.h"
#include "imaging/codecs/png_codec.h"
#include "support/codec_fixtures.h"
#include "support/costly_pictures.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace mq;
using namespace mq::test;

// Creates the folder and any missing parents before each write, so the first seed of a kind makes
// its subfolder; later calls find it already there and go on to write.
void Save(const fs::path& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(folder);
    WriteBytes((folder / name).string(), bytes);
}

// Gives count times channels bytes, byte i being i * seed + seed cut to 8 bits. For example, seed
// 7 gives 7, 14, 21 and so on, wrapping past 255, so Samples(72, 1, 7) fills a 9x8 grey picture
// with one byte per pixel.
std::vector<std::uint8_t> Samples(int count, int channels, int seed) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < count * channels; ++i) out.push_back(static_cast<std::uint8_t>(i * seed + seed));
    return out;
}

// Each Samples count is the picture's width times height: 9x8 gives 72, 8x8 gives 64 and 8x16
// gives 128. The channel count is 1 for grey and 4 for CMYK and YCCK.
void JpegSeeds(const fs::path& f) {
    Save(f, "colour-1x1.jpg", EncodeJpeg(PatternPicture(1, 1), 95, 300));
    Save(f, "colour-17x9.jpg", EncodeJpeg(PatternPicture(17, 9), 95, std::nullopt));
    Save(f, "colour-40x24-q50.jpg", EncodeJpeg(PatternPicture(40, 24), 50, 96));
    Save(f, "grey-9x8.jpg", MakeJpeg(9, 8, JpegInk::Grey, Samples(72, 1, 7), false));
    // The Adobe-named CMYK seed passes true where the plain one passes false. The seeds also
    // differ in their sample pattern.
    Save(f, "cmyk-adobe-8x8.jpg", MakeJpeg(8, 8, JpegInk::Cmyk, Samples(64, 4, 11), true));
    Save(f, "cmyk-plain-8x8.jpg", MakeJpeg(8, 8, JpegInk::Cmyk, Samples(64, 4, 13), false));
    Save(f, "ycck-8x16.jpg", MakeJpeg(8, 16, JpegInk::Ycck, Samples(128, 4, 5), true));
    Save(f, "arithmetic-16x8.jpg", MakeJpeg(16, 8, JpegInk::Grey, Samples(128, 1, 3), false, nullptr, true));
    Save(f, "progressive-127-scans-16x16.jpg", JpegOfManyScans(16, 16, 2));
    // Shapes that cost more than their bytes: a large size over comments,
    // over a few bytes of arithmetic-coded data, and under many scans.
    Save(f, "comments-declaring-2000x1000.jpg", WithJpegComments(JpegDeclaring(EncodeJpeg(PatternPicture(8, 8), 95, 300), 2000, 1000), 3000));
    // The declared size in each name is what the builder is given, so the reader meets a large
    // declared picture with few bytes behind it.
    Save(f, "arithmetic-declaring-32768x15001.jpg", ArithmeticJpegDeclaring(32768, 15001));
    Save(f, "scans-beyond-their-data-1024x1024.jpg", JpegOfScansBeyondItsData(1024, 1024, 2100));
}

// Builds raw PNG samples for any colour type and bit depth. Each sample is i * 2654435761u,
// wrapping in 32-bit unsigned arithmetic, shifted right by 9 and masked to the depth's largest
// value.
PngPicture Filled(int w, int h, int type, int depth, bool interlaced) {
    PngPicture p(w, h, type, depth, interlaced);
    // Depth 4 gives 15 and depth 16 gives 65535, which still fits the uint16_t samples.
    const int max = (1 << depth) - 1;
    for (int i = 0; i < w * h * PngChannels(type); ++i)
        p.samples.push_back(static_cast<std::uint16_t>((i * 2654435761u >> 9) & max));
    // A palette gets one entry per index the depth can address: 16 at depth 4 and 2 at depth 1.
    // Only its first entries, at most three, get alpha values 0, 100 and 200. At depth 1 only two
    // do.
    if (type == PNG_COLOR_TYPE_PALETTE)
        for (int i = 0; i <= max; ++i) {
            const Rgb c = PatternAt(i, 1);
            p.palette.push_back({c.r, c.g, c.b});
            if (i < 3) p.paletteAlpha.push_back(static_cast<png_byte>(i * 100));
        }
    return p;
}

// Covers every PNG colour type, bit depths 1 to 16 and interlaced and plain layouts.
void PngSeeds(const fs::path& f) {
    Save(f, "rgba-opaque-5x3.png", EncodePng(PatternPicture(5, 3)));
    Save(f, "palette4-trns-9x7.png", MakePng(Filled(9, 7, PNG_COLOR_TYPE_PALETTE, 4, false)));
    Save(f, "palette1-interlaced-9x7.png", MakePng(Filled(9, 7, PNG_COLOR_TYPE_PALETTE, 1, true)));
    Save(f, "grey2-5x5.png", MakePng(Filled(5, 5, PNG_COLOR_TYPE_GRAY, 2, false)));
    Save(f, "grey16-interlaced-9x7.png", MakePng(Filled(9, 7, PNG_COLOR_TYPE_GRAY, 16, true)));
    Save(f, "greyalpha8-4x4.png", MakePng(Filled(4, 4, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false)));
    Save(f, "rgb16-3x3.png", MakePng(Filled(3, 3, PNG_COLOR_TYPE_RGB, 16, false)));
    Save(f, "rgba8-interlaced-9x7.png", MakePng(Filled(9, 7, PNG_COLOR_TYPE_RGB_ALPHA, 8, true)));
    // Shapes that cost more than their bytes: compressed text chunks, and a
    // large size over empty deflate blocks.
    Save(f, "text-chunks-5x3.png", WithPngChunksAfterHeader(EncodePng(PatternPicture(5, 3)), CompressedTextChunks(4, 1 << 16)));
    Save(f, "empty-deflate-blocks-2000x1000.png", PngOfEmptyDeflateBlocks(2000, 1000, 400));
}

// All BMP seeds share one 5x3 pattern, so they differ only in how MakeBmp lays the same pixels
// out.
void BmpSeeds(const fs::path& f) {
    const Bitmap small = PatternPicture(5, 3);
    Save(f, "rgb24-5x3.bmp", EncodeBmp(small));
    Save(f, "rgb24-topdown-5x3.bmp", MakeBmp(small, {24, true}));
    Save(f, "rgb32-5x3.bmp", MakeBmp(small, {32, false}));
    Save(f, "rgb32-bitfields-v5-5x3.bmp", MakeBmp(small, {32, true, true, 124}));
    Save(f, "palette8-short-5x3.bmp", MakeBmp(small, {8, false, false, 40, 15}));
    Save(f, "palette8-topdown-5x3.bmp", MakeBmp(small, {8, true}));
}

}  // namespace

// Exits with 2 unless exactly one folder is given. The three seed sets go to fixed subfolders,
// which are made on their first write.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-seeds FOLDER\n";
        return 2;
    }
    const fs::path root = argv[1];
    JpegSeeds(root / "jpeg");
    PngSeeds(root / "png");
    BmpSeeds(root / "bmp");
    return 0;
}
