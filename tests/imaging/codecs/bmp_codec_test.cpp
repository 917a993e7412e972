/*
 * Checks that the BMP writer produces exactly these bytes, that every header form the fixtures
 * build reads back as its picture, and that broken or oversized files raise a PictureError with a
 * reason. MakeBmp builds each file from a BmpForm. Cut shortens a file, PutLe rewrites one
 * little-endian field and ReadLe reads a field back. Refusal cases go through test::ExpectRefused
 * under a PeakGrowth guard, so each one must fail before a large allocation.
 */
#include "imaging/codecs/bmp_codec.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/peak_memory.h"
#include "support/refusal_checks.h"
#include "support/codec_fixtures.h"

namespace mq {
namespace {

using test::BmpForm;
using test::Cut;
using test::RefusalCase;
using test::ExpectRefusal;
using test::MakeBmp;
using test::PatternPicture;
using test::ReadLe;

TEST(EncodeBmp, WritesA24BitBottomUpFileWithZeroPadding) {
    const Bitmap picture = PatternPicture(3, 2);  // 9 bytes a row, padded to 12
    const std::vector<std::uint8_t> file = EncodeBmp(picture);
    // The size is 54 header bytes (a 14-byte file header, then the 40-byte info header whose size
    // sits at offset 14) plus two rows of 12 bytes.
    ASSERT_EQ(file.size(), 54u + 2 * 12);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(ReadLe(file, 2, 4), file.size());
    EXPECT_EQ(ReadLe(file, 10, 4), 54u);  // pixels right after the headers
    EXPECT_EQ(ReadLe(file, 14, 4), 40u);
    EXPECT_EQ(ReadLe(file, 18, 4), 3u);
    EXPECT_EQ(ReadLe(file, 22, 4), 2u);  // positive: bottom-up
    // The image size at offset 34 is 24, the two padded rows together.
    EXPECT_EQ(ReadLe(file, 26, 2), 1u);
    EXPECT_EQ(ReadLe(file, 28, 2), 24u);
    EXPECT_EQ(ReadLe(file, 30, 4), 0u);
    EXPECT_EQ(ReadLe(file, 34, 4), 24u);
    // The first row in the file is the picture's bottom row, bytes B G R.
    const Rgb bottomLeft = test::PatternAt(0, 1);
    EXPECT_EQ(file[54], bottomLeft.b);
    EXPECT_EQ(file[55], bottomLeft.g);
    EXPECT_EQ(file[56], bottomLeft.r);
    // Row 0 of the file holds pixel bytes 54 to 62 and padding 63 to 65. Row 1 starts at 66, so
    // its padding is 75 to 77.
    for (std::size_t pad : {63u, 64u, 65u, 75u, 76u, 77u}) EXPECT_EQ(file[pad], 0) << pad;
}

struct FormCase {
    const char* name;
    BmpForm form;
};

class BmpForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(BmpForms, ReadAsThePictureTheyHold) {
    // At 24 bits these widths give rows of 3, 9 and 15 bytes, and each row needs padding.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{5, 3}}) {
        const Bitmap picture = PatternPicture(w, h);
        EXPECT_EQ(DecodeBmp(MakeBmp(picture, GetParam().form), "t.bmp"), picture) << w << "x" << h;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BmpForms,
    ::testing::Values(FormCase{"Rgb24BottomUp", {24, false}},
                      FormCase{"Rgb24TopDown", {24, true}},
                      FormCase{"Rgb32BottomUp", {32, false}},
                      FormCase{"Rgb32TopDown", {32, true}},
                      FormCase{"Rgb32BitFields", {32, false, true}},
                      FormCase{"Rgb32BitFieldsV5Header", {32, true, true, 124}},
                      FormCase{"Rgb24V4Header", {24, false, false, 108}},
                      FormCase{"Palette8", {8, false}},
                      FormCase{"Palette8TopDown", {8, true}},
                      FormCase{"Palette8ShortPalette", {8, false, false, 40, 15}}),
    test::CaseName());

TEST(DecodeBmp, IndicesBeyondAShortPaletteShowBlack) {
    Bitmap picture = PatternPicture(3, 1);
    std::vector<std::uint8_t> file = MakeBmp(picture, {8, false, false, 40, 2});
    // At 8 bits each pixel is one index byte, so the pixel offset plus 2 is the third pixel of the
    // single row.
    const std::size_t pixels = ReadLe(file, 10, 4);
    file[pixels + 2] = 200;  // the third pixel points past the two entries
    const Bitmap read = DecodeBmp(file, "t.bmp");
    EXPECT_EQ(GetRgb(read, 0, 0), test::PatternAt(0, 0));
    EXPECT_EQ(GetRgb(read, 1, 0), test::PatternAt(1, 0));
    EXPECT_EQ(GetRgb(read, 2, 0), (Rgb{0, 0, 0}));
}

// Sets a little-endian field of a valid 2 x 2 file.
std::vector<std::uint8_t> Patched(std::size_t at, std::uint32_t value, int bytes = 4) {
    std::vector<std::uint8_t> file = MakeBmp(PatternPicture(2, 2), {});
    // bytes is 4 for the 32-bit header fields and 2 for the 16-bit ones, such as the bit depth at
    // offset 28.
    test::PutLe(file, at, value, bytes);
    return file;
}

// A 1 x 1 palette file whose pixel sits inside the 256 entries it declares,
// cut before the palette ends.
std::vector<std::uint8_t> PaletteCut() {
    std::vector<std::uint8_t> file = MakeBmp(PatternPicture(1, 1), {8});
    test::PutLe(file, 10, 54, 4);
    // A cut at 60 leaves only 6 bytes after the 54 header bytes, so the palette is what runs
    // short.
    return Cut(file, 60);
}

class BmpRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Refused before the picture takes memory.
TEST_P(BmpRefusals, RaiseAPictureErrorNamingTheFileAndReason) {
    const test::PeakGrowth peak;
    test::ExpectRefused([](auto file, auto name) { DecodeBmp(file, name); }, GetParam(), "photo.bmp");
    // Staying under 64 MB shows that no pixel buffer was sized from the declared dimensions.
    EXPECT_LT(peak.megabytes(), 64);
}

// A small file declaring 20000 x 10000 pixels.
std::vector<std::uint8_t> DeclaringALargePicture() {
    std::vector<std::uint8_t> file = MakeBmp(PatternPicture(2, 2), {});
    // At 24 bits a row is 60000 bytes, already a multiple of four, so the pixels need 600000000
    // bytes. Both sides are within the default limits, so the shortfall is what refuses this file.
    test::PutLe(file, 18, 20000, 4);
    test::PutLe(file, 22, 10000, 4);
    return file;
}

// A 2 x 2 picture at 24 bits has 6-byte rows padded to 8, which is the 16 pixel bytes in
// CutInPixels.
const std::vector<std::uint8_t> kGood = MakeBmp(PatternPicture(2, 2), {});

// A cut at 10 falls inside the 14-byte file header, and a cut at 30 falls inside the info header.
// A negative height is judged by its size against the 32768 x 15001 limits, so -20000 gives 20000
// and 0x80000000 gives 2147483648.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpRefusals,
    ::testing::Values(
        RefusalCase{"Empty", {}, {"not a BMP file"}},
        RefusalCase{"NoSignature", {'B', 'X', 0, 0}, {"not a BMP file"}},
        RefusalCase{"CutInFileHeader", Cut(kGood, 10), {"truncated BMP header"}},
        RefusalCase{"CutInInfoHeader", Cut(kGood, 30), {"truncated BMP header"}},
        RefusalCase{"CutInPixels", Cut(kGood, kGood.size() - 1), {"truncated BMP", "need 16"}},
        RefusalCase{"DeclaresMorePixelsThanItHolds", DeclaringALargePicture(), {"truncated BMP: the pixels need 600000000 bytes"}},
        RefusalCase{"PixelOffsetPastEnd", Patched(10, 5000), {"truncated BMP"}},
        RefusalCase{"TooWide", Patched(18, 40000), {"picture too large: 40000 x 2, at most 32768 x 15001"}},
        RefusalCase{"TooTall", Patched(22, 15002), {"picture too large: 2 x 15002"}},
        RefusalCase{"TooTallTopDown", Patched(22, static_cast<std::uint32_t>(-20000)), {"picture too large: 2 x 20000"}},
        RefusalCase{"MostNegativeHeight", Patched(22, 0x80000000u), {"picture too large: 2 x 2147483648"}},
        RefusalCase{"NegativeWidth", Patched(18, static_cast<std::uint32_t>(-2)), {"negative"}},
        RefusalCase{"ZeroWidth", Patched(18, 0), {"no pixels"}},
        RefusalCase{"ZeroHeight", Patched(22, 0), {"no pixels"}},
        RefusalCase{"OneBitPerPixel", Patched(28, 1, 2), {"1 bits per pixel"}},
        RefusalCase{"SixteenBitsPerPixel", Patched(28, 16, 2), {"16 bits per pixel"}},
        RefusalCase{"RunLengthCompressed", Patched(30, 1), {"compression 1"}},
        RefusalCase{"BitFieldsAt24Bits", Patched(30, 3), {"compression 3"}},
        RefusalCase{"OldCoreHeader", Patched(14, 12), {"header of 12 bytes"}},
        RefusalCase{"PaletteCut", PaletteCut(), {"truncated BMP palette"}}),
    test::CaseName());

TEST(DecodeBmp, OddBitFieldsAreRefused) {
    std::vector<std::uint8_t> file = MakeBmp(PatternPicture(2, 2), {32, false, true});
    test::PutLe(file, 54, 0x000000FF, 4);  // red in the low byte
    test::PutLe(file, 62, 0x00FF0000, 4);
    // The masks at 54 and 62 put red in the low byte. The file is refused with the same
    // compression 3 reason as bit fields at 24 bits.
    ExpectRefusal([&] { DecodeBmp(file, "t.bmp"); }, {"compression 3"});
}

TEST(DecodeBmp, LimitsAreCheckedAgainstTheGivenLimits) {
    const std::vector<std::uint8_t> file = MakeBmp(PatternPicture(5, 3), {});
    // A width of 5 is over the limit of 4. Limits of exactly 5 x 3 accept the file, so the limits
    // are inclusive.
    ExpectRefusal([&] { DecodeBmp(file, "t.bmp", {4, 100}); }, {"picture too large: 5 x 3, at most 4 x 100"});
    EXPECT_EQ(DecodeBmp(file, "t.bmp", {5, 3}).width(), 5);
}

}  // namespace
}  // namespace mq
