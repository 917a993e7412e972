#include "imaging/codecs/jpeg_codec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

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

// Soft gradients, the kind of picture JPEG keeps well.
Bitmap Smooth(int w, int h) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetRgb(bmp, x, y,
                   {static_cast<std::uint8_t>(40 + x * 2), static_cast<std::uint8_t>(60 + y * 2),
                    static_cast<std::uint8_t>(180 - x - y)});
    return bmp;
}

int LargestDifference(const Bitmap& a, const Bitmap& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int i = 0; i < a.width() * 3; ++i)
            largest = std::max(largest, std::abs(a.row(y)[i] - b.row(y)[i]));
    return largest;
}

class JpegRoundTrip : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(JpegRoundTrip, StaysCloseToThePicture) {
    const auto [w, h] = GetParam();
    const Bitmap picture = Smooth(w, h);
    const Bitmap read = DecodeJpeg(EncodeJpeg(picture, 95, std::nullopt), "t.jpg");
    ASSERT_EQ(read.width(), w);
    ASSERT_EQ(read.height(), h);
    EXPECT_LE(LargestDifference(picture, read), 6);
}

// Odd sizes leave partial blocks at the right and bottom.
INSTANTIATE_TEST_SUITE_P(Sizes, JpegRoundTrip,
                         ::testing::Values(std::pair{1, 1}, std::pair{3, 2}, std::pair{17, 9},
                                           std::pair{64, 48}));

// A baseline file's segments: marker and data, up to the start of the scan.
std::vector<std::pair<int, std::vector<std::uint8_t>>> Segments(const std::vector<std::uint8_t>& f) {
    std::vector<std::pair<int, std::vector<std::uint8_t>>> segments;
    for (std::size_t at = 2; at + 4 <= f.size() && f[at] == 0xFF;) {
        const int marker = f[at + 1];
        const std::size_t length = (f[at + 2] << 8) | f[at + 3];
        segments.emplace_back(marker, std::vector<std::uint8_t>(f.begin() + at + 4, f.begin() + at + 2 + length));
        if (marker == 0xDA) break;
        at += 2 + length;
    }
    return segments;
}

// The file's quantisation table `id` in natural order.
std::vector<int> QuantTable(const std::vector<std::uint8_t>& file, int id) {
    static const int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    for (const auto& [marker, data] : Segments(file)) {
        if (marker != 0xDB) continue;
        for (std::size_t at = 0; at + 65 <= data.size(); at += 65) {
            if ((data[at] & 0x0F) != id) continue;
            std::vector<int> natural(64);
            for (int k = 0; k < 64; ++k) natural[kZigzag[k]] = data[at + 1 + k];
            return natural;
        }
    }
    return {};
}

// The standard tables scaled to quality 95: (q x 10 + 50) div 100.
TEST(EncodeJpeg, UsesTheQuantisationOfQuality95) {
    const std::vector<std::uint8_t> file =
        EncodePicture(Smooth(16, 16), PictureFormat::Jpeg, PictureWriteOptions{});
    const std::vector<int> luminance = {
        2, 1, 1, 2, 2,  4,  5,  6,  1, 1, 1, 2, 3, 6,  6,  6,  1, 1, 2, 2, 4,  6,
        7, 6, 1, 2, 2,  3,  5,  9,  8, 6, 2, 2, 4, 6,  7,  11, 10, 8, 2, 4, 6, 6,
        8, 10, 11, 9, 5, 6, 8, 9, 10, 12, 12, 10, 7, 9, 10, 10, 11, 10, 10, 10};
    EXPECT_EQ(QuantTable(file, 0), luminance);
    const std::vector<int> chroma = QuantTable(file, 1);
    ASSERT_EQ(chroma.size(), 64u);
    EXPECT_EQ(std::vector<int>(chroma.begin(), chroma.begin() + 8),
              (std::vector<int>{2, 2, 2, 5, 10, 10, 10, 10}));
}

struct DensityCase {
    std::optional<int> dpi;
    std::vector<std::uint8_t> bytes;  // units, X density, Y density
};

class JfifDensity : public ::testing::TestWithParam<DensityCase> {};

TEST_P(JfifDensity, IsWrittenInDotsPerInch) {
    const std::vector<std::uint8_t> file = EncodeJpeg(Smooth(8, 8), 95, GetParam().dpi);
    ASSERT_GE(file.size(), 18u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 2, file.begin() + 4),
              (std::vector<std::uint8_t>{0xFF, 0xE0}));
    EXPECT_EQ(std::string(file.begin() + 6, file.begin() + 11), std::string("JFIF\0", 5));
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 13, file.begin() + 18), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Dpi, JfifDensity,
    ::testing::Values(DensityCase{300, {0x01, 0x01, 0x2C, 0x01, 0x2C}},
                      DensityCase{96, {0x01, 0x00, 0x60, 0x00, 0x60}},
                      DensityCase{2400, {0x01, 0x09, 0x60, 0x09, 0x60}},
                      DensityCase{std::nullopt, {0x00, 0x00, 0x01, 0x00, 0x01}}));

TEST(EncodeJpeg, RefusesSettingsItCannotWrite) {
    ExpectRefusal([] { EncodeJpeg(Smooth(2, 2), 0, 300); }, {"quality"});
    ExpectRefusal([] { EncodeJpeg(Smooth(2, 2), 101, 300); }, {"quality"});
    ExpectRefusal([] { EncodeJpeg(Smooth(2, 2), 95, 0); }, {"density"});
    ExpectRefusal([] { EncodeJpeg(Smooth(2, 2), 95, 65536); }, {"density"});
}

TEST(DecodeJpeg, GreyFilesReadAsColour) {
    const int w = 16, h = 8;
    std::vector<std::uint8_t> grey;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) grey.push_back(static_cast<std::uint8_t>(30 + x * 8 + y));
    const Bitmap read = DecodeJpeg(test::MakeJpeg(w, h, test::JpegInk::Grey, grey, false), "t.jpg");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = GetRgb(read, x, y);
            EXPECT_EQ(c.r, c.g);
            EXPECT_EQ(c.g, c.b);
            EXPECT_NEAR(c.r, grey[y * w + x], 2);
        }
}

struct InkCase {
    const char* name;
    test::JpegInk ink;
    bool adobe;
    std::array<std::uint8_t, 4> stored;  // C, M, Y, K as the file stores them
    Rgb expected;
};

class CmykFiles : public ::testing::TestWithParam<InkCase> {};

TEST_P(CmykFiles, ReadAsColour) {
    const InkCase& c = GetParam();
    std::vector<std::uint8_t> samples;
    for (int i = 0; i < 16 * 16; ++i) samples.insert(samples.end(), c.stored.begin(), c.stored.end());
    const Bitmap read = DecodeJpeg(test::MakeJpeg(16, 16, c.ink, samples, c.adobe), "t.jpg");
    const Rgb got = GetRgb(read, 7, 9);
    EXPECT_NEAR(got.r, c.expected.r, 2);
    EXPECT_NEAR(got.g, c.expected.g, 2);
    EXPECT_NEAR(got.b, c.expected.b, 2);
}

// Adobe's files store the inks inverted (255 = no ink).
INSTANTIATE_TEST_SUITE_P(
    Inks, CmykFiles,
    ::testing::Values(InkCase{"AdobeRed", test::JpegInk::Cmyk, true, {255, 0, 0, 255}, {255, 0, 0}},
                      InkCase{"AdobeCyan", test::JpegInk::Cmyk, true, {0, 255, 255, 255}, {0, 255, 255}},
                      InkCase{"AdobeHalfBlack", test::JpegInk::Cmyk, true, {255, 255, 255, 127}, {127, 127, 127}},
                      InkCase{"AdobeYcckRed", test::JpegInk::Ycck, true, {255, 0, 0, 255}, {255, 0, 0}},
                      InkCase{"PlainRed", test::JpegInk::Cmyk, false, {0, 255, 255, 0}, {255, 0, 0}},
                      InkCase{"PlainBlueHalfBlack", test::JpegInk::Cmyk, false, {255, 255, 0, 128}, {0, 0, 127}}),
    test::CaseName());

// A valid file whose frame header declares another size.
std::vector<std::uint8_t> WithDeclaredSize(int width, int height) {
    return test::JpegDeclaring(EncodeJpeg(Smooth(8, 8), 95, 300), width, height);
}

// A good file with its scan data cut at `keep` bytes and closed with an end
// marker, as if the data had simply stopped.
std::vector<std::uint8_t> CutAndClosed(std::vector<std::uint8_t> file, std::size_t keep) {
    file.resize(keep);
    file.push_back(0xFF);
    file.push_back(0xD9);
    return file;
}

TEST(DecodeJpeg, ReadsAProgressiveFileWithManyValidScans) {
    const Bitmap read = DecodeJpeg(test::JpegOfManyScans(16, 16, 7), "t.jpg");  // 442 scans
    EXPECT_EQ(read.width(), 16);
}

// Comments take no room from the data however many there are.
TEST(DecodeJpeg, ReadsAFileOfManyComments) {
    const Bitmap picture = Smooth(64, 48);
    const Bitmap read = DecodeJpeg(test::WithJpegComments(EncodeJpeg(picture, 95, 300), 1 << 20), "t.jpg");
    EXPECT_LE(LargestDifference(picture, read), 6);
}

// Arithmetic coding spends a few bytes on a picture of one colour at any
// size: such a file of a million pixels still reads.
TEST(DecodeJpeg, ReadsAnArithmeticCodedPictureOfOneColour) {
    const int w = 1024, h = 1024;
    const std::vector<std::uint8_t> file =
        test::MakeJpeg(w, h, test::JpegInk::Grey, std::vector<std::uint8_t>(w * h, 90), false, nullptr, true);
    ASSERT_LT(file.size(), 1000u);
    const Bitmap read = DecodeJpeg(file, "t.jpg");
    ASSERT_EQ(read.width(), w);
    EXPECT_NEAR(GetRgb(read, w - 1, h - 1).g, 90, 1);
}

class JpegRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Refused before the picture, or the decoder's coefficients, take memory.
TEST_P(JpegRefusals, RaiseAPictureErrorNamingTheFileAndReason) {
    const test::PeakGrowth peak;
    test::ExpectRefused([](auto file, auto name) { DecodeJpeg(file, name); }, GetParam(), "photo.jpg");
    EXPECT_LT(peak.megabytes(), 64);
}

const std::vector<std::uint8_t> kGood = EncodeJpeg(test::PatternPicture(64, 64), 95, 300);

std::size_t ScanStart(const std::vector<std::uint8_t>& f) {
    for (std::size_t at = 2; at + 1 < f.size(); ++at)
        if (f[at] == 0xFF && f[at + 1] == 0xDA) return at;
    return 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JpegRefusals,
    ::testing::Values(
        RefusalCase{"Empty", {}, {"broken JPEG"}},
        RefusalCase{"StartMarkerOnly", {0xFF, 0xD8}, {"broken JPEG", "Premature end"}},
        RefusalCase{"NotAJpeg", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, {"broken JPEG", "Not a JPEG file"}},
        RefusalCase{"CutInHeaders", Cut(kGood, 100), {"broken JPEG", "Premature end"}},
        RefusalCase{"CutAtTheScan", Cut(kGood, ScanStart(kGood) + 4), {"broken JPEG", "Premature end"}},
        RefusalCase{"CutInPixels", Cut(kGood, kGood.size() / 2), {"broken JPEG", "Premature end"}},
        RefusalCase{"TooWide", WithDeclaredSize(40000, 8), {"picture too large: 40000 x 8, at most 32768 x 15001"}},
        RefusalCase{"TooTall", WithDeclaredSize(8, 16000), {"picture too large: 8 x 16000"}},
        RefusalCase{"NoRows", WithDeclaredSize(8, 0), {"broken JPEG"}},
        // A few hundred bytes declaring 200 million pixels: refused before
        // the picture is made, not decoded into made-up pixels.
        RefusalCase{"DeclaresMoreBlocksThanItsBitsCanHold", WithDeclaredSize(20000, 10000),
                    {"broken JPEG: ", "bytes cannot hold the declared", "blocks"}},
        // The floor counts the scans' data, not the 1 MB of comments.
        RefusalCase{"PadsItsDataWithComments", test::WithJpegComments(WithDeclaredSize(20000, 10000), 1 << 20),
                    {"broken JPEG: ", "bytes cannot hold the declared 4687500 blocks"}},
        // A few dozen bytes of arithmetic-coded data declaring the largest picture.
        RefusalCase{"ArithmeticDataFarTooShortForItsBlocks", test::ArithmeticJpegDeclaring(32768, 15001),
                    {"broken JPEG: ", "bytes cannot hold the declared 7684096 blocks"}},
        // Data for a bit per block, but 442 scans each passing over 262144 blocks.
        RefusalCase{"MoreScansThanItsDataCanHold", test::JpegOfScansBeyondItsData(4096, 4096, 33000),
                    {"broken JPEG: ", "bytes cannot hold 442 scans of the declared 262144 blocks"}},
        // Data for a bit per block that decodes a few dozen rows and ends.
        RefusalCase{"DataEndsInItsFirstRows", test::WithScanDataPadding(WithDeclaredSize(20000, 10000), 600000),
                    {"broken JPEG: Corrupt JPEG data"}},
        RefusalCase{"MoreThan500Scans", test::JpegOfManyScans(16, 16, 8), {"broken JPEG: more than 500 scans"}},
        RefusalCase{"ScanDataCutAndClosed", CutAndClosed(kGood, kGood.size() / 2), {"broken JPEG", "Corrupt JPEG data"}}),
    test::CaseName());

}  // namespace
}  // namespace mq
