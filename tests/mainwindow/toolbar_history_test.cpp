// The toolbar's Undo and Redo do what the menu commands and their shortcuts
// do, one step a click, also for clicks in quick succession and after
// retouch mode.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "imaging/runs/effect_catalogue.h"
#include "mainwindow/picture_files.h"
#include "mainwindow/save_names.h"
#include "panel/settings_panel.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"
#include "support/temp_folder.h"
#include "tools/retouch_brush_window.h"

namespace mq {
namespace {

// A program after the walk that showed the fault: a picture opened, retouch
// mode on, two strokes, one undo inside retouch mode, the brush window closed.
class AfterRetouch : public test::ProgramFixture {
public:
    AfterRetouch() {
        main().show();
        main().ZoomSlider.setPosition(100);
        const QString board = QString::fromStdString(folder.file("board.png"));
        SaveResultPicture(board, test::SmallPhoto(96, 64), kSavePng, 300);
        main().LoadImageFile(board);
        SettingsPanel& panel = *forms().panel;
        panel.LeftButtonDown = [] { return false; };
        panel.SelectRow(runs::kFrameOnlyRow);
        panel.WriteRowText(runs::kFrameOnlyRow);
        idle();
        panel.RetouchButtonClick();
        stroke({10, 10}, {40, 20});
        stroke({20, 40}, {60, 50});
        main().UndoClick();
        forms().retouchBrush->close();
        idle();
    }
    void idle() {
        program->run.CancelRequested = false;
        program->run.PreviewEffect = 0;
    }
    void stroke(QPoint from, QPoint to) {
        const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent e(type, QPointF(at), QPointF(at), Qt::LeftButton, held, Qt::NoModifier);
            if (type == QEvent::MouseButtonPress) main().ResultImageMouseDown(e);
            if (type == QEvent::MouseMove) main().ResultImageMouseMove(e);
            if (type == QEvent::MouseButtonRelease) main().ResultImageMouseUp(e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        idle();
    }
    // Where the history stands and what the panes show.
    struct State {
        int index;
        Bitmap source, result;
        bool operator==(const State&) const = default;
    };
    test::TempFolder folder;
    State state() { return {main().History.HistoryIndex(), main().SourceImage->Picture, main().ResultImage->Picture}; }
};

// The pointer over a toolbar icon: the highlight that takes the clicks
// comes over it.
QLabel& HighlightOver(MainWindow& main, int index) {
    main.ShowIconHighlight(main.icon[index - 1]);
    return *main.highlight;
}

void ClickUndo(AfterRetouch& p) { QTest::mouseClick(&HighlightOver(p.main(), 5), Qt::LeftButton); }
void ClickRedo(AfterRetouch& p) { QTest::mouseClick(&HighlightOver(p.main(), 6), Qt::LeftButton); }
// Two clicks in quick succession: the second press comes as a double-click.
void TwoClicks(AfterRetouch& p, int icon) {
    QTest::mouseClick(&HighlightOver(p.main(), icon), Qt::LeftButton);
    QTest::mouseDClick(&HighlightOver(p.main(), icon), Qt::LeftButton);
    QTest::mouseRelease(&HighlightOver(p.main(), icon), Qt::LeftButton);
}
void DoubleClickUndo(AfterRetouch& p) { TwoClicks(p, 5); }
void DoubleClickRedo(AfterRetouch& p) { TwoClicks(p, 6); }
void KeyUndo(AfterRetouch& p) { p.main().UndoAction->trigger(); }
void KeyRedo(AfterRetouch& p) { p.main().RedoAction->trigger(); }

struct Walk {
    std::function<void(AfterRetouch&)> toolbar;
    std::function<void(AfterRetouch&)> command;
    int times;  // of the command for one toolbar action
};

TEST(ToolbarHistory, EachClickDoesWhatTheCommandDoesOnce) {
    const std::vector<Walk> walk = {{ClickUndo, KeyUndo, 1}, {ClickUndo, KeyUndo, 1}, {ClickRedo, KeyRedo, 1},
                                    {DoubleClickUndo, KeyUndo, 2}, {DoubleClickRedo, KeyRedo, 2},
                                    {ClickUndo, KeyUndo, 1}, {DoubleClickRedo, KeyRedo, 2}};
    AfterRetouch byToolbar, byCommand;
    ASSERT_EQ(byToolbar.state(), byCommand.state());
    int step = 0;
    for (const Walk& w : walk) {
        const int before = byToolbar.main().History.HistoryIndex();
        w.toolbar(byToolbar);
        for (int i = 0; i < w.times; ++i) w.command(byCommand);
        byToolbar.idle();
        byCommand.idle();
        EXPECT_EQ(byToolbar.main().History.HistoryIndex(), byCommand.main().History.HistoryIndex())
            << "step " << step << " from " << before;
        EXPECT_TRUE(byToolbar.state() == byCommand.state()) << "step " << step;
        ++step;
    }
}

}  // namespace
}  // namespace mq
