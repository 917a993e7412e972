// The typed zoom gives the keyboard back: once the zoom entry is done with
// (Enter, Escape, a click on a picture), every shortcut of the main window
// reaches its command again, also those a text field knows itself.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "mainwindow/pane_box.h"
#include "support/case_name.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"

namespace mq {
namespace {

// One way of ending the zoom entry: the digits typed into it, the action that leaves it, and the
// zoom slider position expected afterwards.
struct WayOut {
    const char* name;
    const char* typed;
    void (*leave)(MainWindow&);
    // Only Enter applies the typed value; Escape and a click on either picture keep the zoom at
    // 100.
    int zoomAfter;
};

struct Shortcut {
    const char* command;
    QKeyCombination keys;
};

const Shortcut kShortcuts[] = {
    {"Annuler1", Qt::CTRL | Qt::Key_Z},
    {"Automaticcontrast1", Qt::CTRL | Qt::Key_A},
    {"Copierledessindanslepressepapier1", Qt::CTRL | Qt::Key_C},
    {"Colleruneimagedepuislepressepapier1", Qt::CTRL | Qt::Key_V},
    {"Invert1", Qt::CTRL | Qt::Key_I},
};

// Sends the key to whatever holds the focus, which is the entry while it is open. The window
// parameter goes unused; it exists only so the function matches WayOut::leave.
void Press(MainWindow&, Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

class ZoomEntryKeys : public testing::TestWithParam<WayOut>, public test::ProgramFixture {
protected:
    // Both pictures are shown so that the click cases have a target, and the window is activated
    // and events are processed so that focus and key clicks reach it.
    ZoomEntryKeys() {
        main().ShowSourcePicture(test::SmallPhoto(48, 32));
        main().ShowResultPicture(test::SmallPhoto(48, 32));
        main().show();
        main().activateWindow();
        QApplication::processEvents();
        // Only whether a command is reached counts here, not what it does.
        for (const Shortcut& s : kShortcuts) {
            QAction* command = main().findChild<QAction*>(QString::fromLatin1(s.command));
            // Removes every existing connection so that triggering a command only records its
            // object name; it is enabled because a disabled action would not trigger.
            QObject::disconnect(command, &QAction::triggered, nullptr, nullptr);
            command->setEnabled(true);
            QObject::connect(command, &QAction::triggered, [this, command] { reached << command->objectName(); });
        }
    }
    QStringList reached;
};

TEST_P(ZoomEntryKeys, EveryShortcutReachesItsCommandAfterTheEntry) {
    // Opens the zoom entry, which must take the keyboard focus for the typed digits to land in it.
    main().Label2Click();
    ASSERT_TRUE(main().SkinEdit1->hasFocus());
    QTest::keyClicks(main().SkinEdit1, QString::fromLatin1(GetParam().typed));
    GetParam().leave(main());
    EXPECT_FALSE(main().SkinEdit1->isVisible());
    EXPECT_EQ(main().ZoomSlider.Position(), GetParam().zoomAfter);
    for (const Shortcut& s : kShortcuts) {
        reached.clear();
        // Falls back to the main window when nothing holds the focus after the entry closes.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &main(),
                        s.keys.key(), s.keys.keyboardModifiers());
        // Joining with spaces makes an extra trigger or a missing one fail the match, so exactly
        // one command must be reached per key.
        EXPECT_EQ(reached.join(u' ').toStdString(), s.command);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomEntryKeys,
    testing::Values(WayOut{"enter_with_a_new_zoom", "50", [](MainWindow& m) { Press(m, Qt::Key_Return); }, 50},
                    WayOut{"enter_with_the_shown_zoom", "100", [](MainWindow& m) { Press(m, Qt::Key_Enter); }, 100},
                    WayOut{"escape", "70", [](MainWindow& m) { Press(m, Qt::Key_Escape); }, 100},
                    WayOut{"click_on_the_result_picture", "70",
                           [](MainWindow& m) { QTest::mouseClick(m.ResultImage, Qt::LeftButton); }, 100},
                    WayOut{"click_on_the_source_picture", "70",
                           [](MainWindow& m) { QTest::mouseClick(m.SourceImage, Qt::LeftButton); }, 100}),
    test::CaseName{});

}  // namespace
}  // namespace mq
