// The ways a new source picture comes in, side by side: the open dialog, the
// shared file loader, the command line (file and download), the drop on the
// source pane and the paste, each with its effect on the resolution, the
// names, FreshSource, the status line, the result and the history.
#include <algorithm>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "panel/settings_panel.h"
#include "windows/preview_picture.h"
#include "imaging/codecs/picture_file.h"
#include "mainwindow/picture_files.h"
#include "mainwindow/save_names.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/fake_file_chooser.h"
#include "support/scripted_http_server.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

enum class Way { OpenDialog, FileLoader, CommandLine, Download, Drop, Paste, PasteSameSize };

struct WayIn {
    const char* name;
    Way way;
    int dpi;                   // ImageDpi afterwards (123 before)
    const char* sourceName;    // SourceName afterwards ("before.png" before)
    const char* statusName;    // the name part of the status line
    bool freshSource;          // FreshSource afterwards (false before)
    bool resultReplaced;
    bool effectNameCleared;    // ResultEffectName
    bool labelCleared;         // the effect name label Label4
    const char* kinds;         // the steps stored, in order
    bool previewShowsCorner;   // the panel's preview shows the new source's top-left corner
};

QByteArray PngBytes(const Bitmap& picture) {
    const std::vector<std::uint8_t> png = EncodePicture(picture, PictureFormat::Png);
    return QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size()));
}

class WaysIn : public ::testing::TestWithParam<WayIn> {
protected:
    QApplication& app = test::QtApp();
    test::ScriptedHttpServer server;
    test::TempFolder folder;
    test::FakeFileChooser chooser;
    const Bitmap photo = test::PatternPicture(40, 30);

    // Where the way finds its picture: a JPEG file at 96 dpi, the same
    // picture served as PNG, or the clipboard.
    std::string photoFile() const { return folder.file("Ünïcödé photo.jpg"); }
    QStringList arguments(Way way) const {
        if (way == Way::CommandLine) return {QString::fromStdString(photoFile())};
        if (way == Way::Download) return {server.url("/photo")};
        return {};
    }
};

// What the panel's preview shows after a new source: a 200 x 200 picture
// holding the source's top-left corner, white beyond a smaller source.
Bitmap SourceCorner(const Bitmap& source) {
    Bitmap corner(200, 200);
    for (int y = 0; y < std::min(200, source.height()); ++y)
        for (int x = 0; x < std::min(200, source.width()); ++x) SetRgb(corner, x, y, GetRgb(source, x, y));
    return corner;
}

std::string StepKinds(UndoHistory& history, int from) {
    std::string kinds;
    for (int step = from + 1; step <= history.stepCount(); ++step)
        kinds += std::to_string(history.HistoryKind(step));
    return kinds;
}

TEST_P(WaysIn, HaveTheirDescribedEffects) {
    const WayIn& c = GetParam();
    SaveResultPicture(QString::fromStdString(photoFile()), photo, kSaveJpeg, 96);
    server.answer("/photo", test::ScriptedAnswer::Body(PngBytes(photo)));
    test::ProgramFixture p(arguments(c.way));
    p.program->files = &chooser;
    MainWindow& main = p.main();
    main.ShowSourcePicture(test::PatternPicture(7, 5));
    Bitmap sameSize(40, 30);
    sameSize.fill(77);
    main.ShowResultPicture(c.way == Way::PasteSameSize ? sameSize : test::PatternPicture(7, 5));
    main.ImageDpi = 123;
    main.SourceName = QStringLiteral("before.png");
    main.FreshSource = false;
    main.ResultEffectName = QStringLiteral("Pencil");
    main.Label4->setText(QStringLiteral("Pencil   "));
    const Bitmap resultBefore = main.ResultImage->Picture;
    const int stepsBefore = main.History.stepCount();
    const QString file = QString::fromStdString(photoFile());

    switch (c.way) {
    case Way::OpenDialog:
        chooser.openAnswers.push_back(file);
        main.Openpicture1Click();
        break;
    case Way::FileLoader:
        EXPECT_TRUE(main.LoadImageFile(file));
        break;
    case Way::CommandLine:
    case Way::Download:
        main.LoadImageatStartup();
        break;
    case Way::Drop:
        main.LoadDroppedFile({file, QStringLiteral("/not/this/one.png")});
        break;
    case Way::Paste:
    case Way::PasteSameSize: {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("image/png"), PngBytes(photo));
        QApplication::clipboard()->setMimeData(data);
        main.PasteFromClipboardClick();
        break;
    }
    }

    EXPECT_EQ(main.ImageDpi, c.dpi);
    const auto named = [&file](const char* name) { return name[0] == '/' ? file : QString::fromUtf8(name); };
    EXPECT_EQ(main.SourceName, named(c.sourceName));
    const QString statusName = named(c.statusName);
    EXPECT_EQ(main.Label1->text(), QStringLiteral("%1 - 40x30 - %2 dpi").arg(statusName).arg(c.dpi));
    EXPECT_EQ(main.FreshSource, c.freshSource);
    EXPECT_EQ(main.SourceWidth, 40);
    EXPECT_EQ(main.SourceHeight, 30);
    EXPECT_EQ(main.SourceImage->Picture.width(), 40);
    EXPECT_EQ(main.ResultImage->Picture == main.SourceImage->Picture, c.resultReplaced);
    if (!c.resultReplaced) {
        EXPECT_EQ(main.ResultImage->Picture, resultBefore);
    }
    EXPECT_EQ(main.ResultEffectName.isEmpty(), c.effectNameCleared);
    EXPECT_EQ(main.Label4->text().isEmpty(), c.labelCleared);
    EXPECT_EQ(main.ResultWidth, 40);
    EXPECT_EQ(StepKinds(main.History, stepsBefore), c.kinds);
    EXPECT_TRUE(main.UndoAction->isEnabled());
    const SettingsPanel& panel = *p.forms().panel;
    EXPECT_EQ(QPoint(panel.PreviewLeft, panel.PreviewTop), QPoint(0, 0));
    EXPECT_EQ(panel.PreviewTimer.interval(), 500);
    if (c.previewShowsCorner) {
        EXPECT_EQ(panel.PreviewResult, SourceCorner(main.SourceImage->Picture));
        EXPECT_EQ(panel.PreviewImage->Picture, panel.PreviewResult);
    }
    EXPECT_TRUE(p.asker.notices.isEmpty()) << p.asker.notices.join(QLatin1Char('\n')).toStdString();

    // The status line names the picture in the source pane also once undo
    // and redo have taken the new source away and brought it back.
    const QString line = main.Label1->text();
    main.UndoClick();
    main.UndoClick();
    main.RedoClick();
    main.RedoClick();
    EXPECT_EQ(main.SourceImage->Picture.width(), 40);
    EXPECT_EQ(main.Label1->text(), line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaysIn,
    ::testing::Values(
        // The name "/" stands for the file's whole path.
        WayIn{"OpenDialog", Way::OpenDialog, 96, "Ünïcödé photo.jpg", "Ünïcödé photo.jpg", true, true,
              true, true, "12", false},
        WayIn{"FileLoader", Way::FileLoader, 123, "/", "/", true, true, true, true, "12", false},
        WayIn{"CommandLine", Way::CommandLine, 123, "/", "/", true, true, true, true, "12", false},
        WayIn{"Download", Way::Download, 123, "Marbeloquint image", "Marbeloquint image", false, true, false,
              false, "12", false},
        WayIn{"Drop", Way::Drop, 123, "Marbeloquint image", "Marbeloquint image", true, true, true,
              true, "112", false},
        WayIn{"Paste", Way::Paste, 123, "Marbeloquint image", "Marbeloquint image", true, true, true,
              true, "12", true},
        WayIn{"PasteOfTheResultsSize", Way::PasteSameSize, 123, "Marbeloquint image",
              "Marbeloquint image", false, false, true, false, "12", true}),
    test::CaseName());

}  // namespace
}  // namespace mq

namespace mq {
namespace {

// A file dropped on the source pane reaches the drop's loader.
TEST(DropOnTheSourcePane, LoadsTheFirstFile) {
    test::TempFolder folder;
    const QString file = QString::fromStdString(folder.file("dropped.png"));
    SaveResultPicture(file, test::PatternPicture(12, 8), kSavePng, 300);
    test::ProgramFixture p;
    p.main().RegisterDropTargets();
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(QStringLiteral("/other.png"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.main().ScrollBox1, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.main().ScrollBox1, &drop);
    EXPECT_EQ(p.main().SourceImage->Picture, test::PatternPicture(12, 8));
    EXPECT_EQ(p.main().SourceName, QStringLiteral("Marbeloquint image"));
    delete data;
}

}  // namespace
}  // namespace mq
