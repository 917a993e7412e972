// The script window against the fake clock: the grid and its file, editing
// through the popup and the value clicks, the run of a script through the
// settings panel and the main window's launcher (waiting for each run's
// end), stopping, failing rows, and the picture commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>
#include <fstream>
#include <algorithm>
#include <iterator>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>

#include "automation/wait_window.h"
#include "automation/script_window.h"
#include "panel/settings_panel.h"
#include "languages/interface_language.h"
#include "imaging/runs/effect_catalogue.h"
#include "mainwindow/main_window.h"
#include "support/codec_fixtures.h"
#include "support/fake_file_chooser.h"
#include "support/program_fixture.h"
#include "tools/text_window.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

using testing::ElementsAre;

// Fixture for the script window tests. The program, forms(), main(), asker and loop it uses are
// not declared here, so they come from test::ProgramFixture. Every test starts with a 40×30 source
// and a 30×20 result named start.png, the window shown and its click guard off.
class ScriptWindowTest : public testing::Test, public test::ProgramFixture {
protected:
    ScriptWindowTest() {
        program->files = &chooser;
        // The input box hook records each prompt joined to the text it offers, so the x prompt
        // offering 40 is kept as "x = 40". It answers with the next string from typed. When typed
        // is empty it returns an empty optional, which the window takes as a cancel.
        script().InputQuery = [this](const QString&, const QString& prompt, const QString& text) {
            prompts << prompt + text;
            std::optional<QString> answer;
            if (!typed.empty()) {
                answer = typed.front();
                typed.pop_front();
            }
            return answer;
        };
        // Popups are only counted; the point where they would show is ignored.
        script().ShowPopup = [this](QPoint) { ++popups; };
        script().Timer1.setInterval(0);  // past the click guard of creation
        // Later checks go by these sizes: the 40 and 30 offered by the resize prompts, and the
        // 30-pixel result width kept after a refused resize.
        main().ShowSourcePicture(start);
        main().ShowResultPicture(test::PatternPicture(30, 20));
        main().SourceName = QStringLiteral("start.png");
        // Each finished effect run lands in ends, so a test can tell how many effects drew and how
        // each ended. An empty ends means none drew.
        QObject::connect(&main(), &MainWindow::RunFinished, [this](RunEnd end) { ends.push_back(end); });
        script().show();
    }

    ScriptWindow& script() { return *forms().script; }
    SettingsPanel& panel() { return *forms().panel; }
    QTableWidget& grid() { return *script().StringGrid1; }
    // A cell with no item reads as an empty string, so an untouched cell and a cleared one compare
    // the same.
    QString cell(int row, int column) {
        const QTableWidgetItem* item = grid().item(row, column);
        return item ? item->text() : QString();
    }
    // Writes every one of the kScriptColumns cells of the row. QStringList::value returns an empty
    // string past the list's end, so a short list blanks the remaining columns instead of leaving
    // old text.
    void put(int row, const QStringList& cells) {
        for (int column = 0; column < kScriptColumns; ++column) {
            grid().setItem(row, column, new QTableWidgetItem(cells.value(column)));
        }
    }
    // Starts the script and moves the fake clock on 20000 ms, which in these tests is long enough
    // for every step, launcher wait and effect to end.
    void run() {
        script().SpeedButton1Click();
        loop.advance(20000);
    }
    const Bitmap& source() { return main().SourceImage->Picture; }
    const Bitmap& result() { return main().ResultImage->Picture; }
    // Counts source steps as top + 1, top being the newest step's index; the cast keeps
    // comparisons in int.
    int sourceSteps() { return static_cast<int>(main().History.SourceHistory().top + 1); }

    const Bitmap start = test::PatternPicture(40, 30);
    test::FakeFileChooser chooser;
    test::TempFolder folder;
    std::deque<QString> typed;  // the input box's answers; none left: cancelled
    // Every prompt the input box was given, each followed by the text it offered.
    QStringList prompts;
    int popups = 0;
    std::vector<RunEnd> ends;
};

// --- The file ---

TEST_F(ScriptWindowTest, SavesThe352LinesOfANewScriptAndLoadsThemBackEqual) {
    // Column 6 holds the code (0 for an effect, 110 for the swap) and columns 1 to 5 hold the
    // values. Row 49 is the grid's last row.
    put(1, {"Pencil sketch 1", "50", "", "", "", "", "0"});
    put(49, {"Swap left and right images", "", "", "", "", "", "110"});
    const QString path = QString::fromStdString(folder.file("script"));
    // The chosen name has no extension; the window adds .mbs, as the read below shows.
    chooser.saveAnswers.push_back(SaveChoice{path, 1});
    script().Savescript1Click();
    std::ifstream in(path.toStdString() + ".mbs", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each line ends in CR LF, so the counts of both characters match. The file starts with 7 and
    // 50, then goes down the first column from the header's Action to row 1's text, giving 2 + 7 ×
    // 50 = 352 lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 352);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 352);
    EXPECT_EQ(text.substr(0, 19), "7\r\n50\r\nAction\r\nPenc");
    const ScriptTable saved = script().Table();

    script().Newscript1Click();
    EXPECT_EQ(cell(1, 0), "");
    EXPECT_EQ(cell(0, 0), "Action") << "the header row stays";
    // Loading goes through the chooser's queued open answer, this time the full name with .mbs.
    chooser.openAnswers.push_back(path + ".mbs");
    script().Loadscript1Click();
    // Comparing whole tables checks that every cell, the empty ones and row 49 included, comes
    // back from the file unchanged.
    EXPECT_EQ(script().Table(), saved);
    EXPECT_TRUE(script().Timer1.armed()) << "the dialog's click must not reach the grid";
    EXPECT_TRUE(script().isVisible());
}

TEST_F(ScriptWindowTest, ARefusedFileIsToldWithItsLineAndChangesNothing) {
    put(1, {"Pencil sketch 1", "50", "", "", "", "", "0"});
    const ScriptTable before = script().Table();
    ScriptTable bad = before;
    // Row 3 gets code 113, which the load is expected to refuse; the rest of the file matches the
    // current table.
    bad.rows[3][kCodeColumn] = "113";
    const std::string path = folder.file("bad.mbs");
    std::ofstream(path, std::ios::binary) << WriteScriptText(bad);
    // A refused load returns false and leaves the grid as it was.
    EXPECT_FALSE(script().LoadStringGrid(QString::fromStdString(path)));
    EXPECT_EQ(script().Table(), before);
    ASSERT_EQ(asker.notices.size(), 1);
    // The notice quotes the file line of the bad cell, as ScriptCellLine gives it for a 50-row
    // table at row 3, column 6.
    EXPECT_TRUE(asker.notices[0].startsWith(QStringLiteral("Line %1 of the script file").arg(ScriptCellLine(50, 3, 6))))
        << asker.notices[0].toStdString();
    // A file that does not exist is refused the same way, again without touching the grid.
    EXPECT_FALSE(script().LoadStringGrid(QString::fromStdString(folder.file("missing.mbs"))));
    EXPECT_EQ(script().Table(), before);
}

// Opening a fifo blocks until a writer comes, and /dev/zero never ends. Both must therefore be
// refused by their kind before any read, each with one notice naming the path.
TEST_F(ScriptWindowTest, AScriptThatIsNotAFileIsRefusedAtOnce) {
    const ScriptTable before = script().Table();
    const std::string fifo = folder.file("pipe.mbs");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        // Cleared so each path is checked for exactly one notice of its own.
        asker.notices.clear();
        EXPECT_FALSE(script().LoadStringGrid(QString::fromStdString(path)));
        ASSERT_EQ(asker.notices.size(), 1);
        EXPECT_TRUE(asker.notices[0].contains(QString::fromStdString(path + ": not a file")))
            << asker.notices[0].toStdString();
    }
    EXPECT_EQ(script().Table(), before);
}

// The asker answers no to the new-script question, so row 2's code must survive. The question
// asked must be the window's NewScriptMsg.
TEST_F(ScriptWindowTest, NewScriptCancelledKeepsTheScript) {
    put(2, {"Invert colors", "", "", "", "", "", "112"});
    asker.answers = {false};
    script().Newscript1Click();
    EXPECT_EQ(cell(2, 6), "112");
    EXPECT_EQ(asker.questions, QStringList{script().NewScriptMsg});
}

TEST_F(ScriptWindowTest, TheLanguageWritesTheMenusThePopupAndTheQuestion) {
    main().LanguageName = QStringLiteral("English");
    script().SetActionHeader(QStringLiteral("Aktion"));  // as another language left it
    // Applying the language rewrites the title, the menu and popup entries and the question. It
    // also puts the English header back over the one left in the grid.
    ApplyStoredLanguage(*program);
    EXPECT_EQ(script().windowTitle(), "Script");
    EXPECT_EQ(script().Loadscript1->text(), "Load script");
    EXPECT_EQ(script().Deleteline1->text(), "Delete line");
    EXPECT_EQ(script().Insertline1->text(), "Insert line");
    EXPECT_EQ(script().PopupMenu1->findChild<QAction*>(QStringLiteral("Invertcolors1"))->text(), "Invert colors");
    EXPECT_EQ(script().NewScriptMsg, "Are you sure you wish to start a new script?");
    EXPECT_EQ(cell(0, 0), "Action");
}

// --- Editing ---

TEST_F(ScriptWindowTest, AddCurrentEffectOnRow49StaysThereAndLeavesHiddenSlidersEmpty) {
    // An effect with hidden sliders: the first whose catalogue hides one.
    int effect = 0;
    while (runs::Effect(effect).shown == std::array<bool, 5>{true, true, true, true, true}) ++effect;
    // getitemnumber gives the panel row of the chosen effect index, as the ASSERT below confirms.
    // The click makes the panel take that row as its current effect.
    panel().SelectRow(ScriptWindow::getitemnumber(effect));
    panel().EffectListBoxClick();
    ASSERT_EQ(panel().EffectIndex(), effect);
    // On the last row, adding keeps the current row on 49. On row 5, adding moves the current row
    // on to 6 (checked below).
    grid().setCurrentCell(49, 0);
    script().Addcurrenteffect1Click();
    EXPECT_EQ(grid().currentRow(), 49);
    EXPECT_EQ(cell(49, 6), QString::number(effect));
    EXPECT_EQ(cell(49, 0), panel().RowText(ScriptWindow::getitemnumber(effect)));
    // For each of the five values, a hidden slider leaves its cell empty and a shown one writes
    // the slider's current value.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(cell(49, k + 1).isEmpty(), !runs::Effect(effect).shown[k]) << "P" << k + 1;
        if (runs::Effect(effect).shown[k]) {
            EXPECT_EQ(cell(49, k + 1), QString::number(panel().Sliders[k]->value()));
        }
    }
    grid().setCurrentCell(5, 0);
    script().Addcurrenteffect1Click();
    EXPECT_EQ(grid().currentRow(), 6);
}

TEST_F(ScriptWindowTest, InsertOnRow3Gives51RowsAndDeleteMovesRowsUp) {
    // Rows 1 to 49 hold their own number in column 0 and the invert code, so every shift is
    // visible.
    for (int row = 1; row < 50; ++row) put(row, {QString::number(row), "", "", "", "", "", "112"});
    grid().setCurrentCell(3, 0);
    // Inserting at row 3 pushes rows 3 to 49 down one. That gives 51 rows, with an empty row 3 and
    // the old row 49 at row 50.
    script().Insertline1Click();
    ASSERT_EQ(grid().rowCount(), 51);
    EXPECT_EQ(cell(3, 0), "");
    EXPECT_EQ(cell(3, 6), "");
    EXPECT_EQ(cell(4, 0), "3");
    EXPECT_EQ(cell(50, 0), "49");
    // Deleting row 3 moves the rows up again but keeps 51 rows, leaving the last one empty.
    script().Deleteline1Click();
    EXPECT_EQ(grid().rowCount(), 51);
    EXPECT_EQ(cell(3, 0), "3");
    EXPECT_EQ(cell(49, 0), "49");
    EXPECT_EQ(cell(50, 0), "");
}

TEST_F(ScriptWindowTest, PictureEntriesAndTheResizeEntryWriteTheCurrentRow) {
    grid().setCurrentCell(2, 0);
    // Popup entries are found by object name. The swap writes its action text and code 110 into
    // the current row and leaves the current row where it was.
    QAction* swap = script().PopupMenu1->findChild<QAction*>(QStringLiteral("Swapimages1"));
    ASSERT_NE(swap, nullptr);
    swap->trigger();
    EXPECT_EQ(cell(2, 0), "Swap left and right images");
    EXPECT_EQ(cell(2, 6), "110");
    EXPECT_EQ(grid().currentRow(), 2);
    // The x prompt offers 40 and gets abc, which is not a number. That brings one notice and a
    // second x prompt offering abc, answered 400. The y prompt then offers the source height 30
    // and gets 300.
    typed = {"abc", "400", "300"};  // a text that is not a number is asked again
    script().PopupMenu1->findChild<QAction*>(QStringLiteral("Resizesourceimage1"))->trigger();
    EXPECT_THAT(prompts, ElementsAre("x = 40", "x = abc", "y = 30"));
    EXPECT_EQ(asker.notices.size(), 1);
    EXPECT_EQ(cell(2, 0), "Resize left image");
    EXPECT_EQ(cell(2, 1), "400");
    EXPECT_EQ(cell(2, 2), "300");
    EXPECT_EQ(cell(2, 6), "101");
    typed = {"0"};  // not above 0, then cancelled: the row stays
    script().PopupMenu1->findChild<QAction*>(QStringLiteral("Resizerightpanelimage1"))->trigger();
    EXPECT_EQ(cell(2, 6), "101");
}

// What was typed is quoted as it is: its "%2" is not a place for the range.
TEST_F(ScriptWindowTest, ATypedPlaceMarkerIsQuotedAsTyped) {
    put(1, {"Pencil sketch 1", "", "", "", "", "", "0"});
    typed = {"%2%1"};
    // Column 1 of an effect row asks for P1, and the answer must be a whole number in a range.
    script().StringGrid1MouseUp(1, 1, Qt::LeftButton, {});
    ASSERT_EQ(asker.notices.size(), 1);
    // The notice must begin with the typed text intact, markers and all, rather than with numbers
    // put into its %1 or %2 by QString::arg.
    EXPECT_TRUE(asker.notices[0].startsWith(QStringLiteral("\"%2%1\" is not a whole number from ")))
        << asker.notices[0].toStdString();
}

TEST_F(ScriptWindowTest, AValueClickedOnAnEffectRowDrivesTheSliders) {
    put(1, {"Pencil sketch 1", "", "", "", "", "", "0"});
    typed = {"12.5", "50"};
    script().StringGrid1MouseUp(1, 1, Qt::LeftButton, {});
    EXPECT_EQ(prompts.size(), 2) << "a value that is not a whole number is asked again";
    EXPECT_EQ(cell(1, 1), "50");
    // The value also reaches the panel: effect 0's row is selected and its P1 slider is set to 50.
    EXPECT_EQ(panel().SelectedRow(), std::optional<int>(ScriptWindow::getitemnumber(0)));
    EXPECT_EQ(panel().EffectIndex(), 0);
    EXPECT_EQ(panel().Sliders[0]->value(), 50);
    // After a value click the current column goes back to 0 and no popup shows. Only the click in
    // column 0 below opens the popup.
    EXPECT_EQ(grid().currentColumn(), 0);
    EXPECT_EQ(popups, 0);
    script().StringGrid1MouseUp(1, 0, Qt::LeftButton, {});
    EXPECT_EQ(popups, 1);
}

TEST_F(ScriptWindowTest, AValueClickedOnAnEmptyRowIsNotKept) {
    typed = {"50"};
    // Row 4 has no code, so the value answered for it is dropped and the cell stays empty.
    script().StringGrid1MouseUp(4, 2, Qt::LeftButton, {});
    EXPECT_EQ(cell(4, 2), "");
}

TEST_F(ScriptWindowTest, AValueClickedOnAResizeRowLeavesTheSlidersAlone) {
    put(1, {"Resize left image", "400", "300", "", "", "", "101"});
    const int p1 = panel().Sliders[0]->value();
    typed = {"64"};
    // A row with code 101 keeps the typed 64 in its cell but does not drive the panel's sliders,
    // which stay at the value read before.
    script().StringGrid1MouseUp(1, 1, Qt::LeftButton, {});
    EXPECT_EQ(cell(1, 1), "64");
    EXPECT_EQ(panel().Sliders[0]->value(), p1);
}

TEST_F(ScriptWindowTest, ClicksWhileTheGuardIsArmedDoNothing) {
    // With a 500 ms guard, a click while Timer1 is armed is ignored. Once the fake clock has
    // passed 500 ms, the same click opens the popup.
    script().Timer1.setInterval(500);
    script().StringGrid1MouseUp(1, 0, Qt::LeftButton, {});
    EXPECT_EQ(popups, 0);
    loop.advance(500);
    script().StringGrid1MouseUp(1, 0, Qt::LeftButton, {});
    EXPECT_EQ(popups, 1);
}

// --- Running ---

TEST_F(ScriptWindowTest, AnEmptyScriptPutsTheSourceBackAndRestoresTheWindows) {
    // With the frame unticked the end of the run has nothing to draw, so an empty script runs no
    // effect at all.
    panel().AddFrameBox->setChecked(false);
    const int steps = sourceSteps();
    run();
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(source(), start);
    // Even with no rows the run puts the starting source back as one new source step. That is why
    // the count grows by one while the picture still equals start.
    EXPECT_EQ(sourceSteps(), steps + 1);
    EXPECT_EQ(script().windowOpacity(), 1.0);
    EXPECT_EQ(panel().windowOpacity(), 1.0);
    // After the run both windows are fully opaque again, the main window's Saveinprogress1 action
    // is enabled, the panel is visible and the script is no longer running.
    EXPECT_TRUE(main().findChild<QAction*>(QStringLiteral("Saveinprogress1"))->isEnabled());
    EXPECT_TRUE(panel().isVisible());
    EXPECT_FALSE(script().running());
}

// After a run the panel stands at the window's right edge again; a window
// near the screen's right edge moves left first, so that the panel is not
// pushed past the screen (its caption buttons out of reach).
TEST_F(ScriptWindowTest, AfterARunThePairStaysOnTheScreenWithThePanelAtTheRightEdge) {
    panel().AddFrameBox->setChecked(false);
    panel().show();
    const QRect area = script().screen()->availableGeometry();
    // wanted is the x at which the window and the panel together end exactly at the screen's right
    // edge. With an area from 0 to 1919, a 600-pixel window and a 400-pixel panel: 1920 − 600 −
    // 400 = 920.
    const int wanted = area.right() + 1 - script().frameGeometry().width() - panel().frameGeometry().width();
    // Placed 50 pixels from the right edge, the pair cannot fit. The window must move left to
    // wanted, or to the area's left edge if the pair is wider than the screen.
    script().move(area.right() - 50, area.top() + 20);
    run();
    EXPECT_EQ(script().x(), std::max(area.left(), wanted));
    EXPECT_EQ(script().y(), area.top() + 20);
    // At the right edge, or as near as keeps the panel whole on a screen too
    // narrow for the two side by side.
    EXPECT_EQ(panel().pos(), QPoint(std::min(script().x() + script().width(),
                                             area.right() + 1 - panel().frameGeometry().width()),
                                    script().y()));
    // Whatever the screen's width, the panel's whole frame must end inside the available area.
    EXPECT_TRUE(area.contains(panel().frameGeometry()));
}

// Dragging one of the two docked windows towards a screen edge moves the
// other along only as far as it stays whole on the screen.
TEST_F(ScriptWindowTest, DraggedToTheRightEdgeTheDockedPanelStaysWholeOnTheScreen) {
    panel().show();
    // The script window is made active and events are processed before the move, so the move is
    // the script window's drag and the docked panel is the one that follows.
    script().activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(script().isActiveWindow());
    const QRect area = script().screen()->availableGeometry();
    // The move would carry the docked panel past the right and bottom edges. Instead it stops with
    // its frame's right and bottom on the area's.
    script().move(area.right() - 50, area.bottom() - 100);
    EXPECT_TRUE(area.contains(panel().frameGeometry()));
    EXPECT_EQ(panel().frameGeometry().right(), area.right());
    EXPECT_EQ(panel().frameGeometry().bottom(), area.bottom());
}

TEST_F(ScriptWindowTest, DraggedToTheLeftEdgeTheDockedScriptWindowStaysWholeOnTheScreen) {
    panel().show();
    panel().activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel().isActiveWindow());
    const QRect area = panel().screen()->availableGeometry();
    // The panel is sent 40 pixels above the top. The script window, docked on its left, is held at
    // the area's top-left corner.
    panel().move(area.left() + 30, area.top() - 40);
    EXPECT_TRUE(area.contains(script().frameGeometry()));
    EXPECT_EQ(script().pos(), area.topLeft());
}

TEST_F(ScriptWindowTest, Code0WithP1At50DrawsTheEffectOnceWithTheOthersStored) {
    // Effect 0's stored P2 is 77 while its row gives only P1 50. The sliders must show the row's
    // value for P1 and the stored one for P2.
    panel().Params.params[0][1] = 77;  // effect 0's stored P2
    put(1, {"Pencil sketch 1", "50", "", "", "", "", "0"});
    script().SpeedButton1Click();
    // After 1000 ms the effect is still drawing: the script runs, the panel shows the effect with
    // its sliders set, and the wait window is up.
    loop.advance(1000);
    EXPECT_TRUE(script().running());
    EXPECT_EQ(panel().SelectedRow(), std::optional<int>(1));
    EXPECT_EQ(panel().Sliders[0]->value(), 50);
    EXPECT_EQ(panel().Sliders[1]->value(), 77);
    EXPECT_TRUE(forms().wait->isVisible()) << "the wait is shown while the effect draws";
    // The remaining time lets the effect end: one Completed end, the wait window hidden, the
    // source back to start and the result drawn.
    loop.advance(20000);
    EXPECT_THAT(ends, ElementsAre(RunEnd::Completed));
    EXPECT_FALSE(script().running());
    EXPECT_FALSE(forms().wait->isVisible());
    EXPECT_EQ(source(), start);
    EXPECT_NE(result(), start);
}

TEST_F(ScriptWindowTest, ASwapWithAFrameTickedEndsWithTheFramedFormerSourceOnTheRight) {
    // With the frame ticked, the end of the run draws the frame-only effect once after the swap.
    // That is why ends holds one Completed though the script has no effect rows.
    panel().AddFrameBox->setChecked(true);
    put(1, {"Swap left and right images", "", "", "", "", "", "110"});
    run();
    EXPECT_THAT(ends, ElementsAre(RunEnd::Completed)) << "the end pass drew once";
    EXPECT_EQ(source(), start);
    // The tick survives the run, and the panel is left on the frame-only effect.
    EXPECT_TRUE(panel().AddFrameBox->isChecked());
    EXPECT_EQ(panel().EffectIndex(), runs::kFrameOnlyEffect);
    EXPECT_NE(result(), start) << "framed";
}

TEST_F(ScriptWindowTest, ASecondRunWhileOneRunsIsRefused) {
    put(1, {"Pencil sketch 1", "", "", "", "", "", "0"});
    script().SpeedButton1Click();
    loop.advance(1000);
    ASSERT_TRUE(script().running());
    // A second click while running leaves Timer2 unarmed, and only one effect ever ends.
    script().SpeedButton1Click();
    EXPECT_FALSE(script().Timer2.armed());
    loop.advance(20000);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ScriptWindowTest, EscapeBeforeTheEffectStartsEndsTheWholeScript) {
    put(1, {"Pencil sketch 1", "", "", "", "", "", "0"});
    put(2, {"Invert colors", "", "", "", "", "", "112"});
    put(3, {"Pencil sketch 1", "", "", "", "", "", "0"});
    script().SpeedButton1Click();
    loop.advance(1100);  // the launcher waits 400 ms after the draw button
    // The armed launcher timer shows the effect was asked for but had not started when the stop
    // comes.
    ASSERT_TRUE(main().LauncherTimer.armed());
    // Stopping here ends the script at once. Rows 2 and 3 never draw, the source is back and the
    // main window is no longer busy.
    main().AskToStopRun();
    EXPECT_FALSE(script().running());
    loop.advance(20000);
    EXPECT_TRUE(ends.empty()) << "no effect was drawn";
    EXPECT_EQ(source(), start);
    EXPECT_FALSE(main().Busy);
}

TEST_F(ScriptWindowTest, EscapeInTheWaitWindowAsksTheMainWindowsStopQuestion) {
    put(1, {"Pencil sketch 1", "", "", "", "", "", "0"});
    put(2, {"Invert colors", "", "", "", "", "", "112"});
    script().SpeedButton1Click();
    loop.advance(1100);
    ASSERT_TRUE(forms().wait->isVisible());
    asker.answers = {false};  // Cancel: the script goes on
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape in the wait window goes to the main window's stop question, StopProcessMsg. A no
    // leaves the script running.
    QApplication::sendEvent(forms().wait, &escape);
    EXPECT_EQ(asker.questions, QStringList{program->messages.StopProcessMsg});
    EXPECT_TRUE(script().running());
    QApplication::sendEvent(forms().wait, &escape);  // OK this time
    // After the stop nothing more draws, even with 20000 ms more, and the source is back to start.
    EXPECT_FALSE(script().running());
    loop.advance(20000);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(source(), start);
}

TEST_F(ScriptWindowTest, TheCancelCommandEndsTheWholeScript) {
    put(1, {"Pencil sketch 1", "", "", "", "", "", "0"});
    put(2, {"Pencil sketch 1", "", "", "", "", "", "0"});
    // The parameter reader is wrapped so that Cancel is pressed while the first effect draws. The
    // original reader is captured by value, so the wrapper calls it instead of calling itself
    // through the replaced member.
    main().RunPanel.parameters = [this, read = main().RunPanel.parameters] {
        main().Canceloperation1Click();
        return read();
    };
    run();
    // The first effect still ends, once; the second row never draws.
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(script().running());
    EXPECT_EQ(source(), start);
}

TEST_F(ScriptWindowTest, EscapeInTheMiddleOfAnEffectEndsTheWholeScript) {
    put(1, {"Pencil sketch 1", "", "", "", "", "", "0"});
    put(2, {"Swap left and right images", "", "", "", "", "", "110"});
    put(3, {"Pencil sketch 1", "", "", "", "", "", "0"});
    // Same wrap, with the stop asked while row 1's effect draws.
    main().RunPanel.parameters = [this, read = main().RunPanel.parameters] {
        main().AskToStopRun();  // asked while the effect draws
        return read();
    };
    run();
    EXPECT_EQ(ends.size(), 1u) << "row 3 never drew";
    EXPECT_FALSE(script().running());
    EXPECT_EQ(source(), start) << "row 2's swap never ran, and the source is back";
}

TEST_F(ScriptWindowTest, AFailingRowIsToldAndTheStartingSourceIsBack) {
    // Row 2's code is x, which the run cannot use. Row 1 swaps before it, and row 3 would invert
    // after it.
    put(1, {"Swap left and right images", "", "", "", "", "", "110"});
    put(2, {"broken", "", "", "", "", "", "x"});
    put(3, {"Invert colors", "", "", "", "", "", "112"});
    panel().AddFrameBox->setChecked(true);
    run();
    // A failing row ends the run with exactly one notice naming it. The frame tick and full
    // opacity come back, but the script window ends hidden, unlike after a finished script.
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices[0].startsWith(QStringLiteral("Row 2 of the script"))) << asker.notices[0].toStdString();
    EXPECT_EQ(source(), start);
    EXPECT_EQ(result(), start) << "row 1 swapped, row 3 never inverted";
    EXPECT_TRUE(panel().AddFrameBox->isChecked());
    EXPECT_EQ(script().windowOpacity(), 1.0);
    EXPECT_FALSE(script().isVisible());
}

// The window's stage gives the runner the sizes of its pictures: the
// stored copy of the source counts, so the effect after it is refused.
TEST_F(ScriptWindowTest, AStepWhosePicturesWouldNotFitIsRefusedWithThePicturesKept) {
    // The script window's own memory count sees only 20000 bytes free.
    script().FreeMemory = [] { return std::uint64_t{20000}; };
    put(1, {"Store left image", "", "", "", "", "", "105"});  // 3600 bytes
    put(2, {"Resize right image", "100", "50", "", "", "", "109"});  // 15000 bytes
    put(3, {"Pencil sketch 1", "", "", "", "", "", "0"});  // 8 x 3600 bytes
    const Bitmap before = result();
    // Row 1 stores 3600 bytes and row 2 makes a 15000-byte result. With the stored copy counted,
    // row 3's 8 × 3600 = 28800 bytes do not fit, so it is refused before it starts, after rows 1
    // and 2 ran.
    run();
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices[0].startsWith(QStringLiteral("Row 3 of the script: effect 0 would need 1 MB more memory")))
        << asker.notices[0].toStdString();
    EXPECT_TRUE(ends.empty()) << "the effect never ran";
    EXPECT_EQ(result().width(), 100) << "row 2 ran";
    EXPECT_EQ(source(), start);
    // With only 1000 bytes free, even row 1's store of 3600 bytes is refused. Row 2 never resizes,
    // and the result stays the one put back.
    script().FreeMemory = [] { return std::uint64_t{1000}; };
    main().ShowResultPicture(before);
    put(2, {"Resize right image", "100", "50", "", "", "", "109"});
    run();
    ASSERT_EQ(asker.notices.size(), 2);
    EXPECT_TRUE(asker.notices[1].startsWith(QStringLiteral("Row 1 of the script: storing the left picture")))
        << asker.notices[1].toStdString();
    EXPECT_EQ(result(), before);
}

// A step the runner has let through is not counted again by the launcher,
// which counts the memory free its own way.
TEST_F(ScriptWindowTest, AnEffectStepThatFitsIsDrawnWithoutASecondCount) {
    // The script window counts 1 GiB free and the main window 1000 bytes. A second count by the
    // launcher would refuse the pencil sketch, so no notice and one Completed end show the effect
    // drew on the script window's count alone.
    script().FreeMemory = [] { return std::uint64_t{1} << 30; };
    main().FreeMemory = [] { return std::uint64_t{1000}; };
    put(1, {"Pencil sketch 1", "", "", "", "", "", "0"});
    put(2, {"Invert colors", "", "", "", "", "", "112"});
    const Bitmap before = result();
    run();
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join(u'\n').toStdString();
    EXPECT_EQ(ends, std::vector<RunEnd>{RunEnd::Completed});
    EXPECT_NE(result(), before);
    EXPECT_TRUE(script().isVisible()) << "the script finished";
}

// --- Picture commands ---

TEST_F(ScriptWindowTest, RetrievingBeforeAStoreChangesNothing) {
    // A retrieve with nothing stored leaves both the source and the history step count as they
    // are.
    const int steps = main().History.stepCount();
    script().Retrieveimage(QStringLiteral("left"));
    EXPECT_EQ(source(), start);
    EXPECT_EQ(main().History.stepCount(), steps);
}

TEST_F(ScriptWindowTest, StoreResizeAndRetrieveInCapitalsGivesTheSizeBack) {
    // The zoom is moved off 100 so the test can see a left resize set it back to 100. The resize
    // also writes the new size into SourceWidth, SourceHeight and the status line.
    main().ZoomSlider.setPosition(50);
    script().Storeimage(source());
    script().resizeleftimage(20, 15);
    EXPECT_EQ(source().width(), 20);
    EXPECT_EQ(main().SourceWidth, 20);
    EXPECT_EQ(main().SourceHeight, 15);
    EXPECT_EQ(main().ZoomSlider.Position(), 100);
    EXPECT_EQ(main().Label1->text(), main().StatusLine(QStringLiteral("start.png")));
    // The name is matched without regard to case: LEFT brings back the stored 40×30 start, sizes
    // included.
    script().Retrieveimage(QStringLiteral("LEFT"));
    EXPECT_EQ(source(), start);
    EXPECT_EQ(main().SourceWidth, 40);
    EXPECT_EQ(main().SourceHeight, 30);
}

TEST_F(ScriptWindowTest, TheResultCommandsClearTheLiveText) {
    script().Storeimage(source());
    ASSERT_NE(forms().text, nullptr);
    // Each command runs with the text window's TextShown set first; the lambda reports whether the
    // command cleared it.
    const auto clears = [this](const std::function<void()>& command) {
        forms().text->TextShown = true;
        command();
        return !forms().text->TextShown;
    };
    // Retrieving to the right puts the stored start there, 40 pixels wide.
    EXPECT_TRUE(clears([this] { script().Retrieveimage(QStringLiteral("Right")); }));
    EXPECT_EQ(result(), start);
    EXPECT_EQ(main().ResultWidth, 40);
    EXPECT_TRUE(clears([this] { script().resizerightimage(10, 8); }));
    EXPECT_EQ(main().ResultHeight, 8);
    EXPECT_TRUE(clears([this] { script().swapimages(); }));
}

TEST_F(ScriptWindowTest, ResizingTo1PixelOrBeyondTheLimitsChangesNothing) {
    const int steps = main().History.stepCount();
    // A 1-pixel width is refused quietly: the result keeps its 30-pixel width and no history step
    // is added. A width past kMaxColumns throws PictureLimitError instead, and the source stays
    // start.
    script().resizerightimage(1, 500);
    EXPECT_EQ(result().width(), 30);
    EXPECT_EQ(main().History.stepCount(), steps);
    EXPECT_THROW(script().resizeleftimage(kMaxColumns + 1, 10), PictureLimitError);
    EXPECT_EQ(source(), start);
}

TEST_F(ScriptWindowTest, SwapWhileBusyDoesNothingAndAfterwardsThePreviewStartsAtTheCorner) {
    // While the guard holds the run busy, the swap is skipped and the source stays start.
    BusyGuard busy(program->run);
    script().swapimages();
    EXPECT_EQ(source(), start);
    busy.release();
    // Preview offset 30 and zoom 200 are set so the swap can be seen resetting them: offset 0,0,
    // zoom 100, preview slider 25. The main zoom goes back to 50, the source takes the former
    // result's 30-pixel width and FreshSource is set.
    panel().PreviewLeft = 30;
    panel().PreviewZoom = 200;
    main().ZoomSlider.setPosition(50);
    script().swapimages();
    EXPECT_EQ(result(), start);
    EXPECT_EQ(main().SourceWidth, 30);
    EXPECT_EQ(main().ZoomSlider.Position(), 50) << "the zoom goes back";
    EXPECT_EQ(panel().PreviewLeft, 0);
    EXPECT_EQ(panel().PreviewTop, 0);
    EXPECT_EQ(panel().PreviewZoom, 100);
    EXPECT_EQ(panel().PreviewZoomSlider->value(), 25);
    EXPECT_TRUE(main().FreshSource);
}

}  // namespace
}  // namespace mq
