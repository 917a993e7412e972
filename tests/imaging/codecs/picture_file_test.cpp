/*
 * Checks reading and saving whole picture files. PNG and BMP give back every pixel, a save picks
 * its format by extension while a read goes by content, and each refusal names the path and the
 * reason. TempFolder gives each test its own folder, and its names() listing shows what a save or
 * a refused read left behind. Sparse files, a PeakGrowth guard and an address-space limit show
 * that huge or foreign files are refused by their first bytes or by their size without being read
 * into memory.
 */
#include "imaging/codecs/picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/address_space_limit.h"
#include "support/case_name.h"
#include "support/peak_memory.h"
#include "support/refusal_checks.h"
#include "support/codec_fixtures.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

using test::ExpectRefusal;
using test::PatternPicture;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

class LosslessRoundTrip
    : public ::testing::TestWithParam<std::tuple<PictureFormat, std::pair<int, int>>> {};

TEST_P(LosslessRoundTrip, GivesBackEveryPixel) {
    const auto [format, size] = GetParam();
    const Bitmap picture = PatternPicture(size.first, size.second);
    // The name t has no extension, so DecodePicture must find the format in the encoded bytes.
    EXPECT_EQ(DecodePicture(EncodePicture(picture, format), "t"), picture);
}

// Widths 1..5 cover every amount of BMP row padding.
INSTANTIATE_TEST_SUITE_P(
    PngAndBmp, LosslessRoundTrip,
    ::testing::Combine(::testing::Values(PictureFormat::Png, PictureFormat::Bmp),
                       ::testing::Values(std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 2},
                                         std::pair{4, 1}, std::pair{5, 4}, std::pair{33, 7})));

struct SaveCase {
    const char* name;
    PictureFormat format;
};

class SavingByExtension : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SavingByExtension, WritesThatFormatAndReadsBackByContent) {
    TempFolder folder;
    const std::string path = folder.file(GetParam().name);
    const Bitmap picture = PatternPicture(7, 5);
    WritePictureFile(path, picture);
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    // The sniffed content must match the format, and a.JPEG and a.Bmp show that the extension is
    // matched without regard to case.
    EXPECT_EQ(SniffPictureFormat(bytes), GetParam().format);
    const Bitmap read = ReadPictureFile(path);
    EXPECT_EQ(read.width(), 7);
    EXPECT_EQ(read.height(), 5);
    // JPEG loses detail, so only its size is compared.
    if (GetParam().format != PictureFormat::Jpeg) {
        EXPECT_EQ(read, picture);
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{GetParam().name});  // no temporary left
}

INSTANTIATE_TEST_SUITE_P(Names, SavingByExtension,
                         ::testing::Values(SaveCase{"a.jpg", PictureFormat::Jpeg},
                                           SaveCase{"a.JPEG", PictureFormat::Jpeg},
                                           SaveCase{"a.png", PictureFormat::Png},
                                           SaveCase{"a.Bmp", PictureFormat::Bmp}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores, so the
                             // dot after the one-letter stem becomes an underscore: a.jpg gives
                             // a_jpg.
                             n[1] = '_';
                             return n;
                         });

TEST(ReadPictureFile, GoesByContentNotByName) {
    TempFolder folder;
    const Bitmap picture = PatternPicture(4, 3);
    // The .jpg name holds PNG bytes, yet the read returns the exact picture.
    const std::string path = folder.file("really-a-png.jpg");
    WriteBytes(path, EncodePicture(picture, PictureFormat::Png));
    EXPECT_EQ(ReadPictureFile(path), picture);
}

// A FIFO or a device named as a picture is refused at once; opening a FIFO
// used to wait for a writer that never comes.
TEST(ReadPictureFile, RefusesAFifoOrADeviceWithoutWaiting) {
    TempFolder folder;
    const std::string fifo = folder.file("pipe.png");
    // Both names end in .png, so only the kind of file can refuse them.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ExpectRefusal([&] { ReadPictureFile(fifo); }, {"pipe.png", "not a file"});
    const std::string zero = folder.file("zero.png");
    std::filesystem::create_symlink("/dev/zero", zero);
    ExpectRefusal([&] { ReadPictureFile(zero); }, {"zero.png", "not a file"});
}

TEST(WritePictureFile, PassesTheDensityToJpegFiles) {
    TempFolder folder;
    const std::string path = folder.file("d.jpg");
    PictureWriteOptions options;
    options.jpegDpi = 300;
    WritePictureFile(path, PatternPicture(8, 8), options);
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    // Bytes 13 to 17 are the JFIF units and densities: unit 1, then 300 as 0x012C, high byte
    // first, for each axis.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 13, bytes.begin() + 18),
              (std::vector<std::uint8_t>{1, 1, 0x2C, 1, 0x2C}));
}

TEST(WritePictureFile, ReplacesAnExistingFileKeepingItsPermissions) {
    TempFolder folder;
    const std::string path = folder.file("old.png");
    WriteBytes(path, {1, 2, 3});
    // The mode 0640 must survive the replacement. It is checked through stat with the file-type
    // bits masked off.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WritePictureFile(path, PatternPicture(3, 3));
    EXPECT_EQ(ReadPictureFile(path), PatternPicture(3, 3));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// What a failed save must leave: the old file as it was and nothing else.
void ExpectFailedSaveLeavesFolder(const TempFolder& folder, const std::string& path,
                                  const std::vector<std::uint8_t>& old) {
    EXPECT_EQ(ReadBytes(path), old);
    // A single name in the folder means no temporary file stayed beside the original.
    EXPECT_EQ(folder.names().size(), 1u);
}

TEST(WritePictureFile, AnUnknownExtensionIsAClearErrorAndWritesNothing) {
    TempFolder folder;
    const std::string path = folder.file("picture.gif");
    WriteBytes(path, {7, 7, 7});
    // The error starts with the path and lists the four extensions that a save accepts.
    ExpectRefusal([&] { WritePictureFile(path, PatternPicture(2, 2)); },
                  {path + ": ", ".jpg, .jpeg, .png or .bmp"});
    ExpectFailedSaveLeavesFolder(folder, path, {7, 7, 7});
}

TEST(WritePictureFile, AnEmptyPictureIsRefusedAndTheOldFileStays) {
    TempFolder folder;
    const std::string path = folder.file("keep.png");
    WriteBytes(path, {9, 8, 7});
    // A width of 0 makes the picture empty even though it has 5 rows.
    ExpectRefusal([&] { WritePictureFile(path, Bitmap(0, 5)); }, {path + ": ", "empty picture"});
    ExpectFailedSaveLeavesFolder(folder, path, {9, 8, 7});
}

// The rename cannot replace a folder, so the write fails at its last step.
TEST(WritePictureFile, AFailedRenameRemovesTheTemporaryFile) {
    TempFolder folder;
    const std::string path = folder.file("taken.bmp");
    // With a folder at the target path, only that folder may remain after the failed save.
    std::filesystem::create_directory(path);
    ExpectRefusal([&] { WritePictureFile(path, PatternPicture(2, 2)); }, {path + ": cannot save"});
    EXPECT_EQ(folder.names(), std::vector<std::string>{"taken.bmp"});
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(WritePictureFile, AMissingFolderIsAClearError) {
    TempFolder folder;
    const std::string path = folder.file("no/such/folder/x.png");
    // The message carries the system's own error text after the path.
    ExpectRefusal([&] { WritePictureFile(path, PatternPicture(2, 2)); },
                  {path + ": cannot save", "No such file or directory"});
}

class BadFiles : public ::testing::TestWithParam<test::UnreadableFile> {};

TEST_P(BadFiles, AreRefusedByNameAndLeftUnchanged) {
    TempFolder folder;
    const std::string path = folder.file(std::string(GetParam().name) + ".png");
    WriteBytes(path, GetParam().bytes);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);  // read-only files read too
    // The unchanged write time and bytes show that a refused read never writes to the file.
    const auto before = std::filesystem::last_write_time(path);
    ExpectRefusal([&] { ReadPictureFile(path); }, {path + ": " + GetParam().reason});
    EXPECT_EQ(ReadBytes(path), GetParam().bytes);
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
    EXPECT_EQ(folder.names().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFiles, ::testing::ValuesIn(test::UnreadableFiles()),
                         test::CaseName());

TEST(ReadPictureFile, AMissingFileOrAFolderIsAClearError) {
    TempFolder folder;
    const std::string missing = folder.file("missing.jpg");
    ExpectRefusal([&] { ReadPictureFile(missing); },
                  {missing + ": cannot open", "No such file or directory"});
    // A folder gives not a file, which is distinct from the cannot open of a missing path.
    ExpectRefusal([&] { ReadPictureFile(folder.path().string()); }, {": not a file"});
}

// A file of `size` bytes that begins with `head`, the rest a hole: it takes
// no room on disk, while reading it whole takes its size in memory.
void WriteSparseFile(const std::string& path, const std::vector<std::uint8_t>& head, off_t size) {
    WriteBytes(path, head);
    // truncate grows the file to size with a hole that holds no data on disk.
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

// Whatever the name says, a file whose first bytes announce no picture is
// refused by them, without reading the rest.
TEST(ReadPictureFile, RefusesAFileThatIsNoPictureByItsFirstBytes) {
    TempFolder folder;
    const std::string path = folder.file("huge.png");
    // 3 << 30 bytes is 3 GiB behind a head that begins no known format. Growth under 16 MB shows
    // the read stopped at the first bytes.
    WriteSparseFile(path, {'P', 'K', 3, 4}, off_t{3} << 30);
    const test::PeakGrowth peak;
    ExpectRefusal([&] { ReadPictureFile(path); }, {path + ": Unrecognized file format!"});
    EXPECT_LT(peak.megabytes(), 16);
}

// A loader that knows the format it wants (a custom brush, a retouch
// picture) refuses any other by the file's first bytes, without reading the
// rest, and reads a file of that format whole.
TEST(ReadPictureBytes, RefusesAnotherFormatByItsFirstBytes) {
    TempFolder folder;
    const std::string huge = folder.file("huge.png");
    WriteSparseFile(huge, {'P', 'K', 3, 4}, off_t{3} << 30);
    const std::string jpeg = folder.file("photo.png");
    WritePictureFile(folder.file("photo.jpg"), test::PatternPicture(6, 4));
    // A real JPEG now carries a .png name, so the name and the content disagree.
    std::filesystem::rename(folder.file("photo.jpg"), jpeg);
    const test::PeakGrowth peak;
    ExpectRefusal([&] { ReadPictureBytes(huge, PictureFormat::Png); }, {huge + ": Unrecognized file format!"});
    EXPECT_LT(peak.megabytes(), 16);
    ExpectRefusal([&] { ReadPictureBytes(jpeg, PictureFormat::Png); }, {jpeg + ": Unrecognized file format!"});
    // Asking for the format the file really holds returns its bytes exactly as they are on disk.
    EXPECT_EQ(ReadPictureBytes(jpeg, PictureFormat::Jpeg), test::ReadBytes(jpeg));
}

TEST(ReadPictureFile, AFileBeyondTheMemoryFreeIsRefusedByName) {
    // The refusal is only visible if a failed allocation under the limit throws.
    if (!test::kFailedAllocationsThrow) GTEST_SKIP() << "failed allocations end the process here";
    TempFolder folder;
    const std::string path = folder.file("huge.png");
    // The head is the 8-byte PNG signature, so the first-bytes check passes and a read of all 12
    // << 30 = 12884901888 bytes is attempted.
    WriteSparseFile(path, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, off_t{12} << 30);
    // 256 << 20 caps the address space at 256 MiB, far below the file's size.
    const test::AddressSpaceLimit limit(256 << 20);
    ExpectRefusal([&] { ReadPictureFile(path); },
                  {path + ": not enough memory to read its 12884901888 bytes"});
}

}  // namespace
}  // namespace mq
