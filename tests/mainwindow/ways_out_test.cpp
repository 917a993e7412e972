// The ways out of the result picture: the save dialog with its suggestion,
// extension rules and overwrite question, saving while a run draws, the
// clipboard and the wallpaper.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QProgressBar>

#include "imaging/codecs/jpeg_density.h"
#include "imaging/codecs/picture_file.h"
#include "mainwindow/save_names.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/fake_file_chooser.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

using ::testing::HasSubstr;
using test::ReadBytes;

// Installed as the program's overwrite message in the constructor, so the recorded question can be
// compared with it.
const QString kOverwrite = QStringLiteral("A file with this name already exists. Do you wish to overwrite it?");

class WaysOut : public ::testing::Test {
protected:
    // The result is a 24 x 16 pattern. The source name "photo.png" and 96 dpi feed the suggested
    // save name and the JPEG density checked below.
    WaysOut() {
        p.program->files = &chooser;
        p.program->messages.OverwriteFileMsg = kOverwrite;
        main().ShowResultPicture(result);
        main().SourceName = QStringLiteral("photo.png");
        main().ImageDpi = 96;
    }
    MainWindow& main() { return p.main(); }
    QString at(const char* name) const { return QString::fromStdString(folder.file(name)); }
    // Queues one answer for the fake chooser, a path in the temp folder plus a filter, then runs
    // the save command; the chooser records every dialog it shows in shown.
    void save(const char* typed, int filter) {
        chooser.saveAnswers.push_back(SaveChoice{at(typed), filter});
        main().Savepicture1Click();
    }

    test::ProgramFixture p;
    test::FakeFileChooser chooser;
    test::TempFolder folder;
    const Bitmap result = test::PatternPicture(24, 16);
};

// typed is the name given in the dialog, written is the single file expected on disk, and format
// is what its bytes must sniff as.
struct Saved {
    const char* name;
    const char* typed;
    int filter;
    const char* written;
    PictureFormat format;
};

class SaveDialog : public WaysOut, public ::testing::WithParamInterface<Saved> {};

TEST_P(SaveDialog, WritesTheFormatOfTheFilterUnderTheFixedName) {
    save(GetParam().typed, GetParam().filter);
    EXPECT_EQ(folder.names(), std::vector<std::string>{GetParam().written});
    const std::string path = folder.file(GetParam().written);
    EXPECT_EQ(SniffPictureFormat(ReadBytes(path)), GetParam().format);
    const Bitmap saved = ReadPictureFile(path);
    // JPEG loses detail, so only the width and the stored density are compared; the other formats
    // must match the result pixel for pixel.
    if (GetParam().format == PictureFormat::Jpeg) {
        EXPECT_EQ(saved.width(), 24);
        int dpi = 0;
        ReadJpegDensity(path, dpi);
        EXPECT_EQ(dpi, 96);
    } else {
        EXPECT_EQ(saved, result);
    }
    EXPECT_EQ(main().LastSaveFolder, QString::fromStdString(folder.path().string()));
    EXPECT_TRUE(p.asker.notices.isEmpty());
}

// "drawing.jpeg" under the JPEG filter becomes "drawing.jpeg.jpg", and "drawing" under PNG gets
// ".png". Under BMP, "drawing.png" keeps its name and holds BMP bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDialog,
    ::testing::Values(Saved{"Jpeg", "drawing.jpg", kSaveJpeg, "drawing.jpg", PictureFormat::Jpeg},
                      Saved{"JpegOfAJpegName", "drawing.jpeg", kSaveJpeg, "drawing.jpeg.jpg", PictureFormat::Jpeg},
                      Saved{"Png", "drawing", kSavePng, "drawing.png", PictureFormat::Png},
                      Saved{"Bmp", "drawing.bmp", kSaveBmp, "drawing.bmp", PictureFormat::Bmp},
                      Saved{"BmpKeepsTheName", "drawing.png", kSaveBmp, "drawing.png", PictureFormat::Bmp}),
    test::CaseName());

TEST_F(WaysOut, TheDialogSuggestsANameInTheLastFolder) {
    save("first.jpg", kSaveJpeg);
    main().Savepicture1Click();  // cancelled
    ASSERT_EQ(chooser.shown.size(), 2u);
    EXPECT_EQ(chooser.shown[0].suggested, QStringLiteral("photo_Marbeloquint.jpg"));
    EXPECT_EQ(chooser.shown[0].folder, QString());
    // With no answer queued, the second dialog is cancelled. It opens in the folder the first save
    // used.
    EXPECT_EQ(chooser.shown[1].folder, QString::fromStdString(folder.path().string()));
    EXPECT_THAT(chooser.shown[0].filter.toStdString(), HasSubstr("JPG Image files (*.jpg, *.jpeg)|"));
    EXPECT_EQ(main().LastSaveFolder, QString());  // a cancelled dialog forgets the folder
    EXPECT_EQ(folder.names(), std::vector<std::string>{"first.jpg"});
}

// The declined question leaves the old three bytes as they were, and no second file appears.
TEST_F(WaysOut, DecliningTheOverwriteQuestionWritesNothing) {
    test::WriteBytes(folder.file("old.png"), {1, 2, 3});
    p.asker.answers.push_back(false);
    save("old.png", kSavePng);
    EXPECT_EQ(p.asker.questions, QStringList{kOverwrite});
    EXPECT_EQ(ReadBytes(folder.file("old.png")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"old.png"});
}

TEST_F(WaysOut, ConfirmingTheOverwriteQuestionReplacesTheFile) {
    test::WriteBytes(folder.file("old.jpg"), {1, 2, 3});
    p.asker.answers.push_back(true);
    // "old" under the JPEG filter becomes old.jpg, which exists, so the question comes once; a
    // width of 24 shows the file now holds the result.
    save("old", kSaveJpeg);
    EXPECT_EQ(p.asker.questions.size(), 1);
    EXPECT_EQ(ReadPictureFile(folder.file("old.jpg")).width(), 24);
}

TEST_F(WaysOut, AFailedSaveSaysSo) {
    // The folder does not exist, so the notice names the full path and the reason.
    save("no/such/folder/x.png", kSavePng);
    ASSERT_EQ(p.asker.notices.size(), 1);
    EXPECT_THAT(p.asker.notices.first().toStdString(),
                HasSubstr("The drawing was not saved: " + folder.file("no/such/folder/x.png") + ": cannot save"));
}

// Progress at 42 while a run holds BusyGuard gives the suggestion "Marbeloquint 42 photo.jpg". The
// file saved as PNG still equals the result.
TEST_F(WaysOut, SavingWhileARunDrawsSuggestsTheProgress) {
    main().ProgressBar1->setValue(42);
    BusyGuard busy(p.program->run);
    chooser.saveAnswers.push_back(SaveChoice{at("part.png"), kSavePng});
    main().Saveinprogress1Click();
    EXPECT_EQ(chooser.shown.front().suggested, QStringLiteral("Marbeloquint 42 photo.jpg"));
    EXPECT_EQ(ReadPictureFile(folder.file("part.png")), result);
}

// While the run is busy, the save command shows no dialog.
TEST_F(WaysOut, TheSaveCommandWaitsForARun) {
    BusyGuard busy(p.program->run);
    main().Savepicture1Click();
    EXPECT_TRUE(chooser.shown.empty());
}

TEST_F(WaysOut, TheCopyPutsThePictureOnTheClipboard) {
    main().CopyDrawingToClipboardClick();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(QStringLiteral("image/png")));
    const QByteArray png = data->data(QStringLiteral("image/png"));
    EXPECT_EQ(DecodePicture({reinterpret_cast<const std::uint8_t*>(png.constData()),
                             static_cast<std::size_t>(png.size())},
                            "clipboard"),
              result);
    EXPECT_TRUE(data->hasImage());
    // The copy's waiting goes through the fixture's loop, which must record 700 as slept.
    EXPECT_EQ(p.loop.slept, 700);
}

// Fakes the desktop. It reports GNOME and records each command as the program and its arguments
// joined by spaces. Every run answers with the set exit code, the output "picture-uri" and the
// error text "refused".
class RecordingSession final : public DesktopSession {
public:
    QString desktopNames() const override { return names; }
    ProcessOutcome run(const QString& program, const QStringList& arguments) override {
        calls << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return {true, exitCode, QStringLiteral("picture-uri\n"), QStringLiteral("refused")};
    }
    QString setPlasmaWallpaper(const QString&, int) override { return {}; }
    QString names = QStringLiteral("GNOME");
    int exitCode = 0;
    QStringList calls;
};

// The result is written as Marbeloquint.bmp in the documents folder. Three commands run, and the
// second sets picture-uri to the quoted file URL.
TEST_F(WaysOut, TheWallpaperIsTheResultAsBmpInTheDocumentsFolder) {
    RecordingSession session;
    p.program->desktop = &session;
    main().SetAsWallpaperClick();
    const QString file = QDir(p.folders.documentsFolder()).filePath(QStringLiteral("Marbeloquint.bmp"));
    EXPECT_EQ(ReadPictureFile(file.toStdString()), result);
    ASSERT_EQ(session.calls.size(), 3);
    EXPECT_THAT(session.calls[1].toStdString(), HasSubstr("picture-uri 'file://" + file.toStdString() + "'"));
    EXPECT_TRUE(p.asker.notices.isEmpty());
}

// Exit code 1 makes the commands fail, which gives exactly one notice.
TEST_F(WaysOut, AWallpaperThatCannotBeSetIsReported) {
    RecordingSession session;
    session.exitCode = 1;
    p.program->desktop = &session;
    main().SetAsWallpaperClick();
    ASSERT_EQ(p.asker.notices.size(), 1);
    EXPECT_THAT(p.asker.notices.first().toStdString(), HasSubstr("The wallpaper could not be set"));
}

}  // namespace
}  // namespace mq
