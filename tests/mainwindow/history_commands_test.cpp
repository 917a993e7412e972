// The undo history in the main window: the start steps, the steps of an
// open, the undo and redo commands with their menu items and toolbar icons,
// the names and the zoom they restore.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include "panel/settings_panel.h"
#include "mainwindow/picture_files.h"
#include "mainwindow/save_names.h"
#include "support/fake_file_chooser.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"
#include "support/uniform_picture.h"
#include "windows/preview_picture.h"

namespace mq {
namespace {

class HistoryCommands : public ::testing::Test {
protected:
    HistoryCommands() { p.program->files = &chooser; }
    MainWindow& main() { return p.main(); }

    // Opens a grey picture of the given size through the open dialog.
    void open(const char* name, int width, std::uint8_t grey) {
        const QString path = QString::fromStdString(folder.file(name));
        SaveResultPicture(path, test::Uniform(width, 10, grey), kSavePng, 300);
        chooser.openAnswers.push_back(path);
        main().Openpicture1Click();
    }
    bool undoOffered() {
        EXPECT_EQ(main().icon[4]->isVisibleTo(main().Panel1), main().UndoAction->isEnabled());
        EXPECT_NE(main().icon5off->isVisibleTo(main().Panel1), main().UndoAction->isEnabled());
        return main().UndoAction->isEnabled();
    }
    bool redoOffered() {
        EXPECT_EQ(main().icon[5]->isVisibleTo(main().Panel1), main().RedoAction->isEnabled());
        EXPECT_NE(main().icon6off->isVisibleTo(main().Panel1), main().RedoAction->isEnabled());
        return main().RedoAction->isEnabled();
    }

    test::ProgramFixture p;
    test::FakeFileChooser chooser;
    test::TempFolder folder;
};

TEST_F(HistoryCommands, TheWindowStartsWithTwoStepsThatCannotBeUndone) {
    EXPECT_EQ(main().History.stepCount(), 2);
    EXPECT_EQ(main().History.HistoryKind(1), kSourceStep);
    EXPECT_EQ(main().History.HistoryKind(2), kResultStep);
    EXPECT_FALSE(undoOffered());
    EXPECT_FALSE(redoOffered());
    EXPECT_EQ(main().UndoAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(main().RedoAction->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
}

TEST_F(HistoryCommands, UndoGoesBackThroughAnOpenAndRedoForward) {
    open("a.png", 30, 60);
    open("b.png", 40, 200);
    ASSERT_TRUE(undoOffered());
    EXPECT_FALSE(redoOffered());
    main().ZoomSlider.setPosition(50);

    main().UndoClick();  // the result of a.png beside the source of b.png
    EXPECT_EQ(main().ResultImage->Picture.width(), 30);
    EXPECT_EQ(main().SourceImage->Picture.width(), 40);
    EXPECT_EQ(main().ResultWidth, 30);
    EXPECT_EQ(main().ZoomSlider.Position(), 50);
    EXPECT_TRUE(redoOffered());

    main().UndoClick();  // the source of a.png and its name
    EXPECT_EQ(main().SourceImage->Picture.width(), 30);
    // The panel's preview shows the restored source's corner, white beyond it.
    const Bitmap& shown = p.forms().panel->PreviewResult;
    EXPECT_NEAR(shown.pixel(3, 3)[0], 60, 1);
    EXPECT_EQ(shown.pixel(35, 3)[0], 255);
    EXPECT_EQ(p.forms().panel->PreviewImage->Picture, shown);
    EXPECT_NEAR(main().SourceImage->Picture.pixel(3, 3)[0], 60, 1);
    EXPECT_EQ(main().SourceName, QStringLiteral("a.png"));
    EXPECT_EQ(main().Label1->text(), QStringLiteral("a.png - 30x10 - 300 dpi"));
    EXPECT_TRUE(undoOffered());

    main().RedoClick();
    EXPECT_EQ(main().SourceName, QStringLiteral("b.png"));
    EXPECT_EQ(main().SourceImage->Picture.width(), 40);
    main().RedoClick();
    EXPECT_EQ(main().ResultImage->Picture.width(), 40);
    EXPECT_FALSE(redoOffered());
    EXPECT_EQ(main().Label4->text(), QStringLiteral("   "));  // a copy of a fresh source has no effect name
}

TEST_F(HistoryCommands, UndoAsFarAsTheStartStopsThere) {
    open("a.png", 30, 60);
    main().UndoClick();
    main().UndoClick();
    EXPECT_EQ(main().History.HistoryIndex(), 2);
    EXPECT_FALSE(undoOffered());
    EXPECT_TRUE(main().SourceImage->Picture.empty());  // the window started without a picture
    main().UndoAction->trigger();                  // disabled: nothing happens
    EXPECT_EQ(main().History.HistoryIndex(), 2);
}

TEST_F(HistoryCommands, ANewPictureDiscardsTheUndoneSteps) {
    open("a.png", 30, 60);
    open("b.png", 40, 200);
    main().UndoClick();
    main().UndoClick();
    open("c.png", 50, 120);
    EXPECT_FALSE(redoOffered());
    EXPECT_EQ(main().History.stepCount(), 6);
}

TEST_F(HistoryCommands, NothingMovesWhileARunDraws) {
    open("a.png", 30, 60);
    BusyGuard busy(p.program->run);
    main().UndoClick();
    EXPECT_EQ(main().History.HistoryIndex(), 4);
}

}  // namespace
}  // namespace mq
