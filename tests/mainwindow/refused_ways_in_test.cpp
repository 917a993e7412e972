// A way in that does not bring a picture changes nothing: a cancelled open
// dialog, a file that is not a picture or is beyond the working-picture
// limits, a drop or paste while a run draws, a failed download.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>

#include "mainwindow/picture_files.h"
#include "mainwindow/save_names.h"
#include "runtime/download.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/fake_file_chooser.h"
#include "support/scripted_http_server.h"
#include "support/program_fixture.h"
#include "support/refusal_checks.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

// The ways in that must refuse. CommandLine passes the file as the program's start-up argument.
enum class RefusedWay { OpenDialog, Drop, DropWhileBusy, PasteWhileBusy, FileLoader, CommandLine };

// One case. An empty file makes the chooser answer an empty name, as a cancelled dialog does.
struct Refusal {
    const char* name;
    RefusedWay way;
    const char* file;     // written into the test's folder: "oversized.bmp", "broken.jpg", "notes.txt"
    const char* notice;   // what the user is told, "" for nothing
};

// What a refused way must leave as it was.
struct State {
    int dpi;
    QString sourceName, effectName, label, status;
    bool fresh;
    Bitmap source, result;
    int steps;
    // The defaulted comparison compares every field, the bitmaps included.
    bool operator==(const State&) const = default;
};

// Takes Label4's text as label and Label1's as status, in the order of State's fields.
State StateOf(MainWindow& main) {
    return {main.ImageDpi, main.SourceName, main.ResultEffectName, main.Label4->text(),
            main.Label1->text(), main.FreshSource, main.SourceImage->Picture, main.ResultImage->Picture,
            main.History.stepCount()};
}

// Any other kind writes nothing, so no file exists at the path.
void WriteFile(const std::string& path, const std::string& kind) {
    if (kind == "oversized.bmp") test::WriteBytes(path, test::OversizedBmp());
    if (kind == "broken.jpg") test::WriteBytes(path, {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3});
    if (kind == "notes.txt") test::WriteBytes(path, {'h', 'i'});
}

class RefusedWaysIn : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedWaysIn, ChangeNothing) {
    const Refusal& c = GetParam();
    test::TempFolder folder;
    // An empty name gives an empty path and no file, as in the cancelled-dialog and paste cases.
    const std::string path = c.file[0] ? folder.file(c.file) : std::string();
    if (!path.empty()) WriteFile(path, c.file);
    const QString file = QString::fromStdString(path);
    test::ProgramFixture p(c.way == RefusedWay::CommandLine ? QStringList{file} : QStringList{});
    test::FakeFileChooser chooser;
    p.program->files = &chooser;
    MainWindow& main = p.main();
    // Sets values that no refused way would produce, so any overwrite shows in the comparison.
    main.ShowSourcePicture(test::PatternPicture(7, 5));
    main.ShowResultPicture(test::PatternPicture(9, 4));
    main.ImageDpi = 123;
    main.FreshSource = false;
    main.SourceName = QStringLiteral("before.png");
    // Writes the status line now, so the captured status matches the values just set.
    main.WriteStatusLine();
    const State before = StateOf(main);

    switch (c.way) {
    case RefusedWay::OpenDialog:
        chooser.openAnswers.push_back(file);
        main.Openpicture1Click();
        break;
    case RefusedWay::Drop:
        main.LoadDroppedFile({file});
        break;
    case RefusedWay::DropWhileBusy:
    case RefusedWay::PasteWhileBusy: {
        // The program counts as busy until busy leaves scope at the end of this case.
        BusyGuard busy(p.program->run);
        if (c.way == RefusedWay::DropWhileBusy) main.LoadDroppedFile({file});
        else main.PasteFromClipboardClick();
        break;
    }
    case RefusedWay::FileLoader:
        try {
            // LoadImageFile returns false for a name it does not take, such as notes.txt, and
            // throws PictureError for a picture it refuses. The error is handed to the asker so
            // that the notice check below sees it.
            EXPECT_FALSE(main.LoadImageFile(file));
        } catch (const PictureError& error) {
            p.asker.tell(QString::fromUtf8(error.what()), {}, AskIcon::Error);
        }
        break;
    case RefusedWay::CommandLine:
        try {
            main.LoadImageatStartup();
        } catch (const PictureError& error) {
            p.asker.tell(QString::fromUtf8(error.what()), {}, AskIcon::Error);
        }
        break;
    }

    EXPECT_TRUE(StateOf(main) == before);
    // A non-empty expected notice needs exactly one notice that contains it. An empty one needs no
    // notice at all.
    if (c.notice[0]) {
        ASSERT_EQ(p.asker.notices.size(), 1);
        EXPECT_THAT(p.asker.notices.first().toStdString(), ::testing::HasSubstr(c.notice));
    } else {
        EXPECT_TRUE(p.asker.notices.isEmpty()) << p.asker.notices.first().toStdString();
    }
}

// A .txt gives no notice through the loader or the command line, while a dropped one is reported.
// Drops and pastes while busy stay silent even with a broken file.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedWaysIn,
    ::testing::Values(
        Refusal{"CancelledOpenDialog", RefusedWay::OpenDialog, "", ""},
        Refusal{"OpenBeyondTheLimits", RefusedWay::OpenDialog, "oversized.bmp", "picture too large: 40000 x 2"},
        Refusal{"OpenBrokenJpeg", RefusedWay::OpenDialog, "broken.jpg", "broken.jpg: "},
        Refusal{"DropNotAPicture", RefusedWay::Drop, "notes.txt", "notes.txt is not a JPEG, PNG or BMP picture"},
        Refusal{"DropBeyondTheLimits", RefusedWay::Drop, "oversized.bmp", "picture too large"},
        Refusal{"DropBrokenJpeg", RefusedWay::Drop, "broken.jpg", "broken JPEG"},
        Refusal{"DropWhileBusy", RefusedWay::DropWhileBusy, "broken.jpg", ""},
        Refusal{"PasteWhileBusy", RefusedWay::PasteWhileBusy, "", ""},
        Refusal{"LoaderIgnoresOtherNames", RefusedWay::FileLoader, "notes.txt", ""},
        Refusal{"LoaderBeyondTheLimits", RefusedWay::FileLoader, "oversized.bmp", "picture too large"},
        Refusal{"CommandLineBrokenJpeg", RefusedWay::CommandLine, "broken.jpg", "broken JPEG"},
        Refusal{"CommandLineOtherFile", RefusedWay::CommandLine, "notes.txt", ""}),
    test::CaseName());

TEST(CommandLine, AMissingParameterFileIsNotFound) {
    // The .mbq file does not exist, so the only notice is "File not found".
    test::ProgramFixture p({QStringLiteral("/no/such/settings.mbq")});
    p.main().LoadImageatStartup();
    EXPECT_EQ(p.asker.notices, QStringList{QStringLiteral("File not found")});
}

TEST(CommandLine, AParameterFileGoesToTheSettingsPanel) {
    test::TempFolder folder;
    // The upper-case MBQ extension is still taken as a parameter file.
    const std::string path = folder.file("pencil.MBQ");
    test::WriteBytes(path, {'[', '0', ']'});
    test::ProgramFixture p({QString::fromStdString(path)});
    QStringList read;
    // Records each file handed on instead of reading it.
    p.program->loadParameterFile = [&](const QString& file) { read << file; };
    p.main().LoadImageatStartup();
    EXPECT_EQ(read, QStringList{QString::fromStdString(path)});
}

// A failed download at start-up raises its error to the first idle, which
// reports it and still shows the window; the pictures stay as they were.
TEST(CommandLine, AFailedDownloadChangesNoPicture) {
    QApplication& app = test::QtApp();
    (void)app;
    test::ScriptedHttpServer server;
    server.answer("/page", test::ScriptedAnswer::Body("<html></html>"));
    for (const QString& url : {server.url("/page"), server.url("/missing")}) {
        QString capitals = url;
        capitals.replace(0, 7, QStringLiteral("HTTP://"));
        test::ProgramFixture p({capitals});
        p.main().ShowSourcePicture(test::PatternPicture(7, 5));
        const State before = StateOf(p.main());
        // The first address answers with a page that is not a picture and the second is missing.
        // Both must throw runtime_error from start-up.
        EXPECT_THROW(p.main().LoadImageatStartup(), std::runtime_error);
        EXPECT_TRUE(StateOf(p.main()) == before);
    }
    // Exactly one request per address, so neither start-up fetched its address twice.
    EXPECT_EQ(server.requests(), 2);
}

}  // namespace
}  // namespace mq
