/*
 * Checks how the main window's pictures are written, read and fetched. Saves go through
 * SaveResultPicture into a TempFolder. They are then read back as raw bytes, through the program's
 * codec readers or through QImage, so the format, the resolution field, the file name and the
 * folder's contents can each be checked. Two tests fork a child process: one saves without root's
 * rights, the other is killed in the middle of a save. Loads and downloads are checked for the
 * picture they give and for the wording of each refusal, and a scripted HTTP server answers every
 * download.
 */
#include "mainwindow/picture_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <QColor>

#include "imaging/codecs/picture_file.h"
#include "imaging/codecs/png_codec.h"
#include "mainwindow/save_names.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/scripted_http_server.h"
#include "support/qt_app.h"
#include "support/refusal_checks.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

using ::testing::HasSubstr;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Turns a test path, held as UTF-8 in a std::string, into the QString the calls under test take.
QString Q(const std::string& path) { return QString::fromStdString(path); }

// One resolution case: the dpi passed to the save and the five bytes expected after the JFIF
// identifier. Each density is two bytes, high byte first, so 300 = 0x012C gives 0x01, 0x2C and
// 2400 = 0x0960 gives 0x09, 0x60.
struct DensityCase {
    const char* name;
    int dpi;
    std::vector<std::uint8_t> fields;  // units, X density, Y density
};

class SavedJpegDensity : public ::testing::TestWithParam<DensityCase> {};

TEST_P(SavedJpegDensity, IsTheProgramsResolutionInDotsPerInch) {
    TempFolder folder;
    const std::string path = folder.file("drawing.jpg");
    SaveResultPicture(Q(path), test::PatternPicture(40, 30), kSaveJpeg, GetParam().dpi);
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 18u);
    // Bytes 6 to 10 must hold the JFIF identifier with its closing zero. Bytes 13 to 17 hold the
    // unit byte and then both densities.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 6, bytes.begin() + 11),
              (std::vector<std::uint8_t>{'J', 'F', 'I', 'F', 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 13, bytes.begin() + 18), GetParam().fields);
    // Only the finished file may remain in the folder, with nothing left beside it by the save.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"drawing.jpg"});
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedJpegDensity,
                         ::testing::Values(DensityCase{"Dpi300", 300, {1, 0x01, 0x2C, 0x01, 0x2C}},
                                           DensityCase{"Dpi96", 96, {1, 0x00, 0x60, 0x00, 0x60}},
                                           DensityCase{"Dpi2400", 2400, {1, 0x09, 0x60, 0x09, 0x60}}),
                         test::CaseName());

TEST(SaveResultPicture, PngAndBmpGiveBackTheExactPicture) {
    TempFolder folder;
    const Bitmap picture = test::PatternPicture(37, 21);
    for (const char* name : {"round.png", "round.bmp"}) {
        const std::string path = folder.file(name);
        // Picks the filter from the seventh character of the name: "round.png"[6] is 'p' and
        // "round.bmp"[6] is 'b'.
        SaveResultPicture(Q(path), picture, name[6] == 'p' ? kSavePng : kSaveBmp, 300);
        // PNG and BMP lose nothing, so the picture read back must equal the saved one pixel for
        // pixel.
        EXPECT_EQ(ReadPictureFile(path), picture) << name;
    }
}

TEST(SaveResultPicture, APngHasAnAlphaChannelThatIsOpaqueEverywhere) {
    // QImage needs the application object, so it is created before the file is read.
    test::QtApp();
    TempFolder folder;
    const std::string path = folder.file("opaque.png");
    SaveResultPicture(Q(path), test::PatternPicture(9, 7), kSavePng, 300);
    // Reads the file with Qt's own reader instead of the program's codec, so the alpha channel is
    // judged as Qt sees it.
    const QImage saved(Q(path));
    ASSERT_TRUE(saved.hasAlphaChannel());
    for (int y = 0; y < saved.height(); ++y)
        for (int x = 0; x < saved.width(); ++x) ASSERT_EQ(qAlpha(saved.pixel(x, y)), 255);
}

// The BMP filter writes BMP whatever the name says.
TEST(SaveResultPicture, TheFilterDecidesTheFormat) {
    TempFolder folder;
    const std::string path = folder.file("looks-like.jpg");
    SaveResultPicture(Q(path), test::PatternPicture(5, 5), kSaveBmp, 300);
    // The format is judged from the file's first bytes, not from its .jpg name.
    EXPECT_EQ(SniffPictureFormat(ReadBytes(path)), PictureFormat::Bmp);
}

TEST(SaveResultPicture, NonAsciiNamesLongerThan260CharactersWork) {
    TempFolder folder;
    // Nests the target under folders with non-ASCII characters and long runs of x and y, so the
    // full path of the saved file passes 260 characters.
    const std::string deep = folder.file(std::string(120, 'x') + "/Ünïcödé фото " + std::string(100, 'y'));
    std::filesystem::create_directories(deep);
    const std::string path = deep + "/été.png";
    ASSERT_GT(path.size(), 260u);
    SaveResultPicture(Q(path), test::PatternPicture(6, 4), kSavePng, 300);
    // Loads back through the window's loader by the same long non-ASCII path.
    EXPECT_EQ(LoadPictureFile(QString::fromUtf8(path.c_str())), test::PatternPicture(6, 4));
}

// Runs `body` in a child process, without root's rights when the tests run
// as root (a read-only folder is only read-only for others), and gives its
// exit code.
int InChildProcess(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        // In the child, setgid must come before setuid, because a process that has given up root
        // can no longer change its group. Exit code 90 marks a failed drop of rights.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 99 stands for a child that did not exit normally, such as one ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(SaveResultPicture, ASaveIntoAReadOnlyFolderReportsFailureAndKeepsTheOldFile) {
    TempFolder folder;
    // Lets the unprivileged child enter the temporary folder.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::string locked = folder.file("locked");
    std::filesystem::create_directory(locked);
    const std::string path = locked + "/drawing.jpg";
    WriteBytes(path, {1, 2, 3});
    // The file stays writable by anyone, so only the folder's 0555 mode can refuse the save.
    // Writing into the existing file alone would not fail here.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const int outcome = InChildProcess([&] {
        try {
            SaveResultPicture(Q(path), test::PatternPicture(8, 8), kSaveJpeg, 300);
        } catch (const PictureError& error) {
            // find(...) == 0 requires the message to begin with the path followed by the error
            // text. A different message gives 2.
            return std::string(error.what()).find(path + ": cannot save: Permission denied") == 0 ? 0 : 2;
        }
        return 1;  // reported as success
    });
    EXPECT_EQ(outcome, 0);
    // The three old bytes must still be in place after the refused save.
    EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
    ::chmod(locked.c_str(), 0755);
}

// A process ended in the middle of a save leaves either the old file or the
// new one, whole, never a part of either.
TEST(SaveResultPicture, ASaveKilledHalfwayLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string path = folder.file("keep.bmp");
    const Bitmap old = test::PatternPicture(64, 64);
    // The old file is written by the same function, so its bytes form a whole BMP to compare
    // against.
    SaveResultPicture(Q(path), old, kSaveBmp, 300);
    const std::vector<std::uint8_t> oldBytes = ReadBytes(path);
    // A 3000 x 2000 bitmap makes each save long enough for the parent to catch one in progress.
    Bitmap large(3000, 2000);
    large.fill(40);
    const pid_t child = ::fork();
    if (child == 0) {
        // The child saves over and over until it is killed; it never returns into the test.
        for (;;) SaveResultPicture(Q(path), large, kSaveBmp, 300);
    }
    bool writing = false;
    // Polls up to 20000 times, 200 microseconds apart (about four seconds), for any name besides
    // keep.bmp. Such a name shows that a save is writing beside the target.
    for (int i = 0; i < 20000 && !writing; ++i) {
        for (const std::string& name : folder.names()) writing |= name != "keep.bmp";
        if (!writing) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // If no second name was seen, the kill proves nothing about a half-done save.
    ASSERT_TRUE(writing) << "the save never started";
    const std::vector<std::uint8_t> left = ReadBytes(path);
    // Unchanged bytes mean the old file survived. Otherwise the file must decode whole to the
    // large picture.
    if (left != oldBytes) {
        EXPECT_EQ(ReadPictureFile(path), large);
    }
}

TEST(LoadPictureFile, APictureBeyondTheLimitsIsRefusedBeforeDecoding) {
    TempFolder folder;
    const std::string path = folder.file("huge.bmp");
    WriteBytes(path, test::OversizedBmp());
    // The message names the declared size and the limits, and the refusal comes before any pixel
    // data is decoded.
    test::ExpectRefusal([&] { LoadPictureFile(Q(path)); },
                        {path + ": picture too large: 40000 x 2, at most 32768 x 15001"});
}

struct Accepted {
    const char* name;
    const char* file;
    bool accepted;
    bool jpeg;
};

class LoaderNames : public ::testing::TestWithParam<Accepted> {};

// Checks the loader's acceptance and the JPEG test on the same path.
TEST_P(LoaderNames, AreAcceptedByTheirExtension) {
    const QString file = QString::fromUtf8(GetParam().file);
    EXPECT_EQ(LoaderAccepts(file), GetParam().accepted);
    EXPECT_EQ(HasJpegExtension(file), GetParam().jpeg);
}

// Extensions match whatever their case, and only the last part of the path counts: "/a.jpg/b" has
// no extension, and .gif and .mbq are not taken.
INSTANTIATE_TEST_SUITE_P(Cases, LoaderNames,
                         ::testing::Values(Accepted{"Jpg", "/a/b.jpg", true, true},
                                           Accepted{"JpegCapitals", "/a/B.JPEG", true, true},
                                           Accepted{"Png", "/a/фото.png", true, false},
                                           Accepted{"Bmp", "/a/b.Bmp", true, false},
                                           Accepted{"Gif", "/a/b.gif", false, false},
                                           Accepted{"Parameters", "/a/b.mbq", false, false},
                                           Accepted{"DottedFolder", "/a.jpg/b", false, false}),
                         test::CaseName());

TEST(BitmapFromImage, LaysTranslucentPartsOntoWhite) {
    test::QtApp();
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(200, 100, 0, 128));
    // The fully transparent pixel becomes white. The half-transparent one is blended with white
    // channel by channel, as OntoWhite computes it.
    const Bitmap picture = BitmapFromImage(image, "clipboard");
    EXPECT_EQ(GetRgb(picture, 0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(GetRgb(picture, 1, 0), (Rgb{OntoWhite(200, 128), OntoWhite(100, 128), OntoWhite(0, 128)}));
    // An opaque picture survives the trip through QImage and back unchanged.
    EXPECT_EQ(BitmapFromImage(ImageFromBitmap(test::PatternPicture(7, 3)), "copy"),
              test::PatternPicture(7, 3));
}

// A 1 x 1 GIF of one red pixel, and the same declaring a 40000-pixel width.
std::vector<std::uint8_t> RedGif(std::uint16_t width = 1) {
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,
                                     0xFF, 0, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0,
                                     2, 2, 0x44, 1, 0, ';'};
    // Writes the width into bytes 6 and 7, low byte first: 40000 = 0x9C40 gives 0x40 and then
    // 0x9C.
    gif[6] = static_cast<std::uint8_t>(width & 0xFF);
    gif[7] = static_cast<std::uint8_t>(width >> 8);
    return gif;
}

QByteArray Body(const std::vector<std::uint8_t>& bytes) {
    // Copies the bytes into the QByteArray body the scripted server sends.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

class DownloadImageTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the application exists before the server is
    // constructed.
    QApplication& app = test::QtApp();  // before the server, which needs its loop
    test::ScriptedHttpServer server;
};

TEST_F(DownloadImageTest, DecodesEveryFormatByItsFirstBytes) {
    const Bitmap picture = test::PatternPicture(12, 9);
    // The PNG is served under a path with no extension, so its format can only come from its
    // bytes.
    server.answer("/photo", test::ScriptedAnswer::Body(Body(EncodePicture(picture, PictureFormat::Png))));
    server.answer("/photo.bmp", test::ScriptedAnswer::Body(Body(EncodePicture(picture, PictureFormat::Bmp))));
    server.answer("/photo.jpg", test::ScriptedAnswer::Body(Body(EncodePicture(picture, PictureFormat::Jpeg))));
    server.answer("/red.gif", test::ScriptedAnswer::Body(Body(RedGif())));
    EXPECT_EQ(DownloadImage(server.url("/photo")), picture);
    EXPECT_EQ(DownloadImage(server.url("/photo.bmp")), picture);
    // JPEG loses detail, so only the width is compared.
    EXPECT_EQ(DownloadImage(server.url("/photo.jpg")).width(), 12);
    const Bitmap red = DownloadImage(server.url("/red.gif"));
    ASSERT_EQ(red.width(), 1);
    EXPECT_EQ(GetRgb(red, 0, 0), (Rgb{255, 0, 0}));
}

struct DownloadRefusal {
    const char* name;
    test::ScriptedAnswer answer;
    const char* message;
    // Download time limit in milliseconds. Only the stalled case lowers it.
    int timeoutMs = 20'000;
};

// Joins the server fixture to a parameter, so each refusal case gets its own server.
class DownloadRefusals : public DownloadImageTest, public ::testing::WithParamInterface<DownloadRefusal> {};

TEST_P(DownloadRefusals, AreClearErrors) {
    server.answer("/x", GetParam().answer);
    try {
        // maxBytes is 2 * 1024 * 1024 = 2097152, which the Oversized case's message reports as 2
        // MB.
        DownloadImage(server.url("/x"), {.timeoutMs = GetParam().timeoutMs, .maxBytes = 2 * 1024 * 1024});
        // Reached only when no exception was thrown.
        ADD_FAILURE() << "the download was accepted";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }
}

using test::ScriptedAnswer;

// Stalled passes 500 ms, so its message reads 0.5 seconds; every other case keeps 20000 ms. A
// one-byte body is shorter than any signature and is still refused as unrecognized. The GIF case
// declares a width of 40000 and must be refused by its size.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadRefusals,
    ::testing::Values(
        DownloadRefusal{"WrongSignature", ScriptedAnswer::Body("<html>not a picture</html>"),
                        "/x: Unrecognized file format!"},
        DownloadRefusal{"ShorterThanASignature", ScriptedAnswer::Body("B"), "Unrecognized file format!"},
        DownloadRefusal{"GifBeyondTheLimits", ScriptedAnswer::Body(Body(RedGif(40000))), "picture too large"},
        DownloadRefusal{"BrokenJpeg", ScriptedAnswer::Body("\xFF\xD8\xFF\xE0 broken"), "/x: "},
        DownloadRefusal{"Oversized", ScriptedAnswer::Endless(), "the file is larger than 2 MB"},
        DownloadRefusal{"Stalled", ScriptedAnswer::Silent(), "no complete answer within 0.5 seconds", 500},
        DownloadRefusal{"NotFound", ScriptedAnswer::Status(404), "could not be downloaded"}),
    test::CaseName());

}  // namespace
}  // namespace mq
