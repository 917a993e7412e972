// The names, formats and skip rule of batch conversion, and its tally.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/batch_output.h"
#include "imaging/codecs/jpeg_density.h"
#include "support/case_name.h"
#include "support/gradient_picture.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// One row of the name table: the input path, the bare output name expected (the folder is dropped)
// and the format that name should pick; name labels the instantiated case.
struct NameCase {
    std::string name;
    std::string input;
    std::string output;
    PictureFormat format;
};

class BatchNames : public testing::TestWithParam<NameCase> {};

// The format is judged from the output name, not the input, so a ".tif" input whose output name
// ends in ".bmp" is expected to give Bmp.
TEST_P(BatchNames, InsertTheMarkBeforeTheLastDotAndPickTheFormat) {
    const NameCase& c = GetParam();
    EXPECT_EQ(BatchOutputName(c.input), c.output);
    EXPECT_EQ(BatchOutputFormat(BatchOutputName(c.input)), c.format);
}

// A 300-character stem, to show the mark is added without shortening the name however long it is.
const std::string kLongStem(300, 'n');

// The mark goes before the last dot of the file name only: "my.trip.png" keeps "my.trip", and a
// dot in a folder ("/p.jpg/photo") does not count. Names with no extension or with ".tif" get
// ".bmp" appended. The case of the extension and non-ASCII letters are kept as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, BatchNames,
    testing::Values(NameCase{"Jpg", "/pics/cat.jpg", "cat_Marbeloquint.jpg", PictureFormat::Jpeg},
                    NameCase{"UpperCaseJpg", "/pics/A.JPG", "A_Marbeloquint.JPG", PictureFormat::Jpeg},
                    NameCase{"Jpeg", "b.jpeg", "b_Marbeloquint.jpeg", PictureFormat::Jpeg},
                    NameCase{"Png", "/p/c.png", "c_Marbeloquint.png", PictureFormat::Png},
                    NameCase{"Bmp", "/p/d.bmp", "d_Marbeloquint.bmp", PictureFormat::Bmp},
                    NameCase{"TifGetsBmpName", "/p/x.tif", "x_Marbeloquint.tif.bmp", PictureFormat::Bmp},
                    NameCase{"NoExtension", "/p/photo", "photo_Marbeloquint.bmp", PictureFormat::Bmp},
                    NameCase{"DotOnlyInFolder", "/p.jpg/photo", "photo_Marbeloquint.bmp", PictureFormat::Bmp},
                    NameCase{"TwoDots", "/p/my.trip.png", "my.trip_Marbeloquint.png", PictureFormat::Png},
                    NameCase{"NonAscii", "/фото/кот é.jpg", "кот é_Marbeloquint.jpg", PictureFormat::Jpeg},
                    NameCase{"LongNameKeptWhole", "/p/" + kLongStem + ".png", kLongStem + "_Marbeloquint.png",
                             PictureFormat::Png}),
    test::CaseName());

// A folder with or without a trailing slash gives exactly one separator, and an empty folder gives
// the bare output name.
TEST(BatchOutputPath, JoinsTheFolderWithOneSeparator) {
    EXPECT_EQ(BatchOutputPath("/out/", "/in/a.png"), "/out/a_Marbeloquint.png");
    EXPECT_EQ(BatchOutputPath("/out", "/in/a.png"), "/out/a_Marbeloquint.png");
    EXPECT_EQ(BatchOutputPath("", "/in/a.png"), "a_Marbeloquint.png");
}

// One written case: the input path and the format its output file is expected to be encoded in.
struct WrittenCase {
    std::string name;
    std::string input;
    PictureFormat format;
};

class BatchWrite : public testing::TestWithParam<WrittenCase> {};

// Each format is written exactly as its encoder makes it: JPEG at quality 95
// with the encoder's own density fields, PNG with an opaque alpha channel.
TEST_P(BatchWrite, WritesTheFormatOfTheOutputName) {
    const WrittenCase& c = GetParam();
    TempFolder folder;
    const Bitmap picture = test::Gradient(9, 7, 3);
    // Overwrite is off, but the temporary folder starts empty, so nothing can be skipped and the
    // run must report Converted.
    EXPECT_EQ(WriteBatchResult(picture, folder.path().string(), c.input, false), BatchFileEnd::Converted);
    const std::string out = BatchOutputPath(folder.path().string(), c.input);
    // A byte-for-byte comparison, so any extra header, metadata or other setting added by the
    // writer makes this fail.
    EXPECT_EQ(ReadBytes(out), EncodePicture(picture, c.format, {.jpegQuality = 95, .jpegDpi = std::nullopt}));
    // Exactly one file is left in the folder, so the writer leaves no temporary or side files
    // behind.
    EXPECT_THAT(folder.names(), testing::ElementsAre(BatchOutputName(c.input)));
}

INSTANTIATE_TEST_SUITE_P(Formats, BatchWrite,
                         testing::Values(WrittenCase{"Jpeg", "/in/A.JPG", PictureFormat::Jpeg},
                                         WrittenCase{"Png", "/in/c.png", PictureFormat::Png},
                                         WrittenCase{"Bmp", "/in/d.bmp", PictureFormat::Bmp},
                                         WrittenCase{"Tif", "/in/x.tif", PictureFormat::Bmp}),
                         test::CaseName());

// In a JFIF file the units byte sits at offset 13 when the APP0 segment follows the start marker:
// 2 bytes of start marker, 2 of APP0 marker, 2 of length, 5 of "JFIF\0" and 2 of version.
TEST(BatchWrite, JpegCarriesNoResolutionOfItsOwn) {
    TempFolder folder;
    WriteBatchResult(test::Gradient(8, 8, 1), folder.path().string(), "/in/a.jpg", false);
    const std::vector<std::uint8_t> bytes = ReadBytes(folder.file("a_Marbeloquint.jpg"));
    // ASSERT rather than EXPECT, so bytes[13] is never read when no JFIF header is found.
    ASSERT_EQ(JfifUnitsOffset(bytes), std::optional<std::size_t>(13));
    EXPECT_EQ(bytes[13], 0);  // no unit: an aspect ratio, not dots per inch
}

// In a PNG, offset 24 is the IHDR bit depth: 8 bytes of signature, 4 of chunk length, 4 of "IHDR",
// 4 of width and 4 of height; offset 25 is the colour type.
TEST(BatchWrite, PngHasAnOpaqueAlphaChannel) {
    TempFolder folder;
    WriteBatchResult(test::Gradient(5, 4, 2), folder.path().string(), "/in/c.png", false);
    const std::vector<std::uint8_t> bytes = ReadBytes(folder.file("c_Marbeloquint.png"));
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8);  // bit depth
    EXPECT_EQ(bytes[25], 6);  // colour with alpha
    // Reading the file back gives the same bitmap, so the added alpha channel does not change what
    // is read.
    EXPECT_EQ(ReadPictureFile(folder.file("c_Marbeloquint.png")), test::Gradient(5, 4, 2));
}

TEST(BatchWrite, LeavesAnExistingFileUnlessOverwriteIsTicked) {
    TempFolder folder;
    const std::string out = folder.file("a_Marbeloquint.bmp");
    // Three bytes that are no picture, so a skipped run is seen to leave them untouched.
    WriteBytes(out, {1, 2, 3});
    const Bitmap picture = test::Gradient(4, 4, 0);
    EXPECT_EQ(WriteBatchResult(picture, folder.path().string(), "/in/a.bmp", false), BatchFileEnd::Skipped);
    EXPECT_EQ(ReadBytes(out), (std::vector<std::uint8_t>{1, 2, 3}));
    // With overwrite ticked the same call replaces the file, and the file now reads back as the
    // picture.
    EXPECT_EQ(WriteBatchResult(picture, folder.path().string(), "/in/a.bmp", true), BatchFileEnd::Converted);
    EXPECT_EQ(ReadPictureFile(out), picture);
}

TEST(BatchWrite, AMissingFolderIsReportedWithTheOutputName) {
    TempFolder folder;
    // A path inside the temporary folder that does not exist; the writer must fail rather than
    // create it.
    const std::string missing = folder.file("no such folder");
    try {
        WriteBatchResult(test::Gradient(4, 4, 0), missing, "/in/a.png", false);
        FAIL() << "no error for a missing folder";
    } catch (const PictureError& e) {
        // The error names the output file, not the folder, so the user sees which result was lost.
        EXPECT_THAT(e.what(), testing::HasSubstr("a_Marbeloquint.png"));
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// An empty bitmap is refused even with overwrite on, and no file is left behind.
TEST(BatchWrite, AnEmptyResultIsReportedAndWritesNothing) {
    TempFolder folder;
    EXPECT_THROW(WriteBatchResult(Bitmap(), folder.path().string(), "/in/a.png", true), PictureError);
    EXPECT_TRUE(folder.names().empty());
}

// The summary always lists converted, skipped and failed in that order, whatever order the ends
// were counted in; a default tally gives all zeros.
TEST(BatchTally, CountsEachEndAndSumsThemUp) {
    BatchTally tally;
    for (const BatchFileEnd end : {BatchFileEnd::Converted, BatchFileEnd::Failed, BatchFileEnd::Converted,
                                   BatchFileEnd::Skipped, BatchFileEnd::Converted})
        tally.count(end);
    EXPECT_EQ(BatchSummary(tally), "3 converted, 1 skipped, 1 failed");
    EXPECT_EQ(tally.total(), 5);
    EXPECT_EQ(BatchSummary({}), "0 converted, 0 skipped, 0 failed");
}

}  // namespace
}  // namespace mq
