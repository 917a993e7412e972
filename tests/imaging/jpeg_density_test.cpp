/*
 * Tests reading and writing the density fields of a JFIF APP0 header. DpiFromJpegHead turns the
 * bytes at the head of a file into dots per inch. JfifUnitsOffset finds the units byte only in a
 * header right after the start of image. ReadJpegDensity and WriteJpegDensity apply these to files
 * on disk. Synthetic heads come from JfifFile and IdentifierAt and are altered by Changed. The
 * fixture writes them into a temporary folder. The last tests patch files written by the picture
 * encoder and check that the decoded pixels survive.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "imaging/codecs/jpeg_density.h"
#include "imaging/codecs/picture_file.h"
#include "support/case_name.h"
#include "support/refusal_checks.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::Cut;

// The start of an ordinary JPEG file: start of image, a JFIF APP0 segment of
// 16 bytes, then the start of a quantisation table and filler.
Bytes JfifFile(std::uint8_t units, int x, int y, std::size_t size = 120) {
    // Byte layout: SOI at 0 and 1, APP0 marker at 2 and 3, and length 16 at 4 and 5. The
    // identifier with its zero ends at 10 and the version sits at 11 and 12. The units byte is at
    // 13, X density at 14 and 15, Y density at 16 and 17, and the thumbnail size at 18 and 19. A
    // quantisation marker follows at 20.
    Bytes b{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, units,
            static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(x),
            static_cast<std::uint8_t>(y >> 8), static_cast<std::uint8_t>(y), 0, 0, 0xFF, 0xDB};
    // Filler is i * 37 cut to a byte, so it is not one repeated value.
    for (std::size_t i = b.size(); i < size; ++i) b.push_back(static_cast<std::uint8_t>(i * 37));
    return b;
}

// Bytes with the identifier and a density of 96 dpi at offset `at`.
Bytes IdentifierAt(std::size_t at, std::size_t size = 80) {
    // Space filler. Relative to `at`, the identifier is at 0 .. 4, the version at 5 and 6, units 1
    // at 7, X density 96 at 8 and 9, and Y density 96 at 10 and 11. Field bytes past `size` are
    // dropped.
    Bytes b(size, 0x20);
    const std::uint8_t fields[] = {'J', 'F', 'I', 'F', 0, 1, 2, 1, 0, 96, 0, 96};
    for (std::size_t i = 0; i < sizeof fields && at + i < size; ++i) b[at + i] = fields[i];
    return b;
}

struct DensityCase {
    const char* name;
    Bytes head;
    int dpi;
};

class DpiFromJpegHeadCases : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DpiFromJpegHeadCases, GivesTheResolution) {
    EXPECT_EQ(DpiFromJpegHead(GetParam().head), GetParam().dpi);
}

// Inch values from 72 to 2400 pass as they are, lower ones give the default 300, and higher ones
// clamp to 2400. Units 0 counts as inches. Centimetres are multiplied by 2.54 and rounded: 118
// gives 299.7 and so 300, 40 gives 101.6 and so 102, and 28 gives 71.1, which is below 72.
// IdentifierAt(38) puts the twelve field bytes at 38 .. 49, while IdentifierAt(39) reaches byte
// 50. A file of 18 bytes holds the Y density's last byte at 17, but a file of 17 bytes does not.
INSTANTIATE_TEST_SUITE_P(
    Headers, DpiFromJpegHeadCases,
    ::testing::Values(
        DensityCase{"Inch96", JfifFile(1, 96, 96), 96},
        DensityCase{"Inch600", JfifFile(1, 600, 600), 600},
        DensityCase{"Inch3000ClampsTo2400", JfifFile(1, 3000, 3000), 2400},
        DensityCase{"Inch2400", JfifFile(1, 2400, 2400), 2400},
        DensityCase{"Inch72", JfifFile(1, 72, 72), 72},
        DensityCase{"Inch71GivesDefault", JfifFile(1, 71, 71), 300},
        DensityCase{"AspectRatioZero", JfifFile(0, 0, 0), 300},
        DensityCase{"AspectRatioOne", JfifFile(0, 1, 1), 300},
        DensityCase{"NoUnitsTakenAsInches", JfifFile(0, 150, 150), 150},
        DensityCase{"YDensityHasNoEffect", JfifFile(1, 96, 600), 96},
        DensityCase{"Centimetre118Is300Dpi", JfifFile(2, 118, 118), 300},
        DensityCase{"Centimetre40Is102Dpi", JfifFile(2, 40, 40), 102},
        DensityCase{"Centimetre28IsBelow72", JfifFile(2, 28, 28), 300},
        DensityCase{"Centimetre1000ClampsTo2400", JfifFile(2, 1000, 1000), 2400},
        DensityCase{"NoIdentifier", Bytes(50, 0xFF), 300},
        DensityCase{"EmptyFile", Bytes{}, 300},
        DensityCase{"IdentifierLaterInTheHead", IdentifierAt(20), 96},
        // The X density's last byte is byte 49, the last one looked at.
        DensityCase{"DensityEndsAtByte49", IdentifierAt(38), 96},
        DensityCase{"DensityBeyondTheHead", IdentifierAt(39), 300},
        DensityCase{"IdentifierAfterByte45", IdentifierAt(46), 300},
        DensityCase{"IdentifierBeyondTheHead", IdentifierAt(51), 300},
        // Files that end before the density does.
        DensityCase{"FileEndsInTheDensity", IdentifierAt(6, 17), 300},
        DensityCase{"FileEndsInTheIdentifier", IdentifierAt(6, 9), 300},
        DensityCase{"FileEndsRightAfterTheDensity", IdentifierAt(6, 18), 96}),
    test::CaseName());

struct OffsetCase {
    const char* name;
    Bytes head;
    bool found;
};

class JfifUnitsOffsetCases : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(JfifUnitsOffsetCases, FindsOnlyTheHeaderAfterTheStartOfImage) {
    // When found, the offset is always 13, the units byte of JfifFile's layout.
    const std::optional<std::size_t> at = JfifUnitsOffset(GetParam().head);
    ASSERT_EQ(at.has_value(), GetParam().found);
    if (at) {
        EXPECT_EQ(*at, 13u);
    }
}

// Takes the bytes by value, so the caller's copy stays as it was.
Bytes Changed(Bytes b, std::size_t at, std::uint8_t value) {
    b[at] = value;
    return b;
}

// The length byte 0x40 (64) is accepted and 0x0F (15) is refused. 0xD9 at byte 1 replaces the SOI,
// 0xE1 at byte 3 makes the first segment APP1, and 'X' at byte 8 alters the identifier.
INSTANTIATE_TEST_SUITE_P(
    Headers, JfifUnitsOffsetCases,
    ::testing::Values(
        OffsetCase{"OrdinaryJfif", JfifFile(1, 96, 96), true},
        OffsetCase{"LongerApp0WithThumbnail", Changed(JfifFile(1, 96, 96), 5, 0x40), true},
        OffsetCase{"NoStartOfImage", Changed(JfifFile(1, 96, 96), 1, 0xD9), false},
        OffsetCase{"ExifSegmentFirst", Changed(JfifFile(1, 96, 96), 3, 0xE1), false},
        OffsetCase{"App0TooShortForTheDensity", Changed(JfifFile(1, 96, 96), 5, 0x0F), false},
        OffsetCase{"ExtensionSegment", Changed(JfifFile(1, 96, 96), 8, 'X'), false},
        OffsetCase{"IdentifierElsewhere", IdentifierAt(20), false},
        OffsetCase{"FileEndsBeforeTheDensityEnds", Cut(JfifFile(1, 96, 96), 17), false},
        OffsetCase{"FileEndsRightAfterTheDensity", Cut(JfifFile(1, 96, 96), 18), true}),
    test::CaseName());

class JpegDensityFiles : public ::testing::Test {
protected:
    // Writes the bytes and returns the file's path, so each test can rewrite the same name.
    std::string write(const std::string& name, const Bytes& bytes) const {
        test::WriteBytes(folder_.file(name), bytes);
        return folder_.file(name);
    }
    static Bytes read(const std::string& file) { return test::ReadBytes(file); }
    std::string path(const std::string& name) const { return folder_.file(name); }

    test::TempFolder folder_;
};

// 300 is 1 * 256 + 44. Units become 1 and both densities become 1, 44 at bytes 13 .. 17, and every
// other byte stays equal.
TEST_F(JpegDensityFiles, WritingPatchesUnitsAndBothDensitiesOnly) {
    const Bytes before = JfifFile(0, 1, 1);
    const std::string file = write("a.jpg", before);
    EXPECT_TRUE(WriteJpegDensity(file, 300));
    Bytes expected = before;
    const std::uint8_t fields[] = {1, 1, 44, 1, 44};
    std::copy(std::begin(fields), std::end(fields), expected.begin() + 13);
    EXPECT_EQ(read(file), expected);
}

TEST_F(JpegDensityFiles, WrittenDensitiesReadBack) {
    // 2400 is the top of the range that reading accepts, so every value written comes back
    // unchanged.
    for (int dpi : {72, 96, 300, 2400}) {
        const std::string file = write("b.jpg", JfifFile(1, 96, 96));
        ASSERT_TRUE(WriteJpegDensity(file, dpi));
        int imageDpi = 0;
        ReadJpegDensity(file, imageDpi);
        EXPECT_EQ(imageDpi, dpi);
    }
}

// Each case must leave every byte as it was, not just the units.
TEST_F(JpegDensityFiles, FilesWithoutAHeaderAfterTheStartOfImageStayUntouched) {
    // An identifier inside another segment, one in a text file, and a file
    // that ends inside the header.
    for (const Bytes& bytes : {Changed(JfifFile(1, 96, 96), 3, 0xE1), IdentifierAt(0),
                               Cut(JfifFile(1, 96, 96), 15)}) {
        const std::string file = write("c.jpg", bytes);
        EXPECT_FALSE(WriteJpegDensity(file, 300));
        EXPECT_EQ(read(file), bytes);
    }
}

// Writing accepts 1 .. 65535, wider than the 72 .. 2400 that reading keeps. Out-of-range values
// throw before the file is opened for writing. 65535 puts 0xFF in the X density's high byte at 14.
TEST_F(JpegDensityFiles, DensityOutsideSixteenBitsIsRefusedWithoutTouchingTheFile) {
    const Bytes bytes = JfifFile(1, 96, 96);
    const std::string file = write("d.jpg", bytes);
    EXPECT_THROW(WriteJpegDensity(file, 0), std::invalid_argument);
    EXPECT_THROW(WriteJpegDensity(file, 65536), std::invalid_argument);
    EXPECT_EQ(read(file), bytes);
    EXPECT_TRUE(WriteJpegDensity(file, 65535));
    EXPECT_EQ(read(file)[14], 0xFF);
}

// Reading must not need write access to the file.
TEST_F(JpegDensityFiles, ReadOnlyFileIsRead) {
    const std::string file = write("ro.jpg", JfifFile(1, 600, 600));
    ::chmod(file.c_str(), 0444);
    int imageDpi = 0;
    ReadJpegDensity(file, imageDpi);
    EXPECT_EQ(imageDpi, 600);
}

// The default 300 overwrites the caller's 96 even when no header is found, and a failed write does
// not grow the file.
TEST_F(JpegDensityFiles, ShortFileHasNoDensity) {
    const std::string file = write("e.jpg", Bytes{0xFF, 0xD8, 0xFF});
    int imageDpi = 96;
    ReadJpegDensity(file, imageDpi);
    EXPECT_EQ(imageDpi, 300);
    EXPECT_FALSE(WriteJpegDensity(file, 96));
    EXPECT_EQ(read(file).size(), 3u);
}

// The default is set before the exception, and a failed write must not create the file.
TEST_F(JpegDensityFiles, MissingFileRaisesAfterSettingTheDefaultAndIsNotCreated) {
    int imageDpi = 96;
    EXPECT_THROW(ReadJpegDensity(path("missing.jpg"), imageDpi), PictureError);
    EXPECT_EQ(imageDpi, 300);
    EXPECT_THROW(WriteJpegDensity(path("missing.jpg"), 96), PictureError);
    EXPECT_FALSE(std::filesystem::exists(path("missing.jpg")));
}

// A small picture with some detail, for files the encoder writes.
Bitmap Gradient() {
    // Red rises by 10 per column up to 230, green by 15 per row up to 225, and blue stays at 128.
    Bitmap bmp(24, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            SetRgb(bmp, x, y, {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 15), 128});
    return bmp;
}

// The encoder's own header must put units 1 and the chosen density at the same offsets JfifFile
// uses.
TEST_F(JpegDensityFiles, EncodedJpegCarriesTheDensityItWasWrittenWith) {
    for (int dpi : {300, 96, 2400}) {
        const std::string file = path("encoded.jpg");
        WritePictureFile(file, Gradient(), {.jpegDpi = dpi});
        const Bytes bytes = read(file);
        const std::uint8_t fields[] = {1, static_cast<std::uint8_t>(dpi >> 8), static_cast<std::uint8_t>(dpi),
                                       static_cast<std::uint8_t>(dpi >> 8), static_cast<std::uint8_t>(dpi)};
        ASSERT_GE(bytes.size(), 18u);
        EXPECT_TRUE(std::equal(std::begin(fields), std::end(fields), bytes.begin() + 13)) << dpi;
        int imageDpi = 0;
        ReadJpegDensity(file, imageDpi);
        EXPECT_EQ(imageDpi, dpi);
    }
}

// Patching only rewrites fields in place, so the size is unchanged and the decoded bitmap matches.
TEST_F(JpegDensityFiles, PatchedJpegStillDecodesToTheSamePicture) {
    const std::string file = path("patched.jpg");
    WritePictureFile(file, Gradient(), {.jpegDpi = 96});
    const Bitmap before = ReadPictureFile(file);
    const std::size_t size = read(file).size();
    ASSERT_TRUE(WriteJpegDensity(file, 600));
    int imageDpi = 0;
    ReadJpegDensity(file, imageDpi);
    EXPECT_EQ(imageDpi, 600);
    EXPECT_EQ(read(file).size(), size);
    EXPECT_EQ(ReadPictureFile(file), before);
}

TEST_F(JpegDensityFiles, JpegWithoutJfifCountsAs300AndIsLeftUntouched) {
    // The encoder's file with its APP0 segment (18 bytes after the start of
    // image) taken out: still a JPEG, but without a JFIF header.
    WritePictureFile(path("with.jpg"), Gradient(), {.jpegDpi = 96});
    Bytes bytes = read(path("with.jpg"));
    ASSERT_EQ(bytes[3], 0xE0);
    // Removes the 2 marker bytes plus the 16 bytes that the APP0 length covers, starting right
    // after the SOI.
    bytes.erase(bytes.begin() + 2, bytes.begin() + 2 + 2 + 16);
    const std::string file = write("without.jpg", bytes);
    ASSERT_EQ(ReadPictureFile(file).width(), 24) << "still a picture";
    int imageDpi = 96;
    ReadJpegDensity(file, imageDpi);
    EXPECT_EQ(imageDpi, 300);
    EXPECT_FALSE(WriteJpegDensity(file, 96));
    EXPECT_EQ(read(file), bytes);
}

}  // namespace
}  // namespace mq
