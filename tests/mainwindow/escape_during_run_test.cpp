// Escape during a run asks once to stop it wherever the main window's
// keyboard focus is left: after the run's menu was opened and closed, after
// a tool window came and went.
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "support/case_name.h"
#include "support/program_fixture.h"
#include "tools/frames_window.h"
#include "tools/retouch_brush_window.h"
#include "tools/source_modification_window.h"
#include "tools/text_window.h"

namespace mq {
namespace {

// One parameter case: the name gtest shows for it and the steps that leave the main window's focus
// somewhere before Escape is pressed.
struct Before {
    const char* name;
    std::function<void(test::ProgramFixture&)> act;
};

// Lets gtest print a case by its name alone, since the std::function member has nothing printable
// to show.
void PrintTo(const Before& before, std::ostream* out) { *out << before.name; }

// The menu must exist as a child with this object name, because the pointer findChild returns is
// dereferenced.
QMenu& Menu(MainWindow& main, const char* name) { return *main.findChild<QMenu*>(QLatin1String(name)); }
QMenu& RunMenu(MainWindow& main) { return Menu(main, "RunMenu"); }

void ClickMenuTitle(QMenuBar& bar, QMenu& menu) {
    // Clicks the centre of the menu's title in the bar, where actionGeometry places its
    // menuAction. This opens a closed menu as a user would; the title case below shows that a
    // second click closes it.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(menu.menuAction()).center());
}
// The run menu's title is looked for in ActionMainMenuBar2, the bar that ShowRunBars makes visible
// while running.
void ClickRunMenuTitle(MainWindow& main) { ClickMenuTitle(*main.ActionMainMenuBar2, RunMenu(main)); }

// The menu bars as a run shows them: the run's bar in place of the main one.
void ShowRunBars(MainWindow& main, bool running) {
    main.ActionMainMenuBar1->setVisible(!running);
    main.ActionMainMenuBar2->setVisible(running);
}

// The first processEvents lets the show and activation take effect so focus really moves to the
// window. The second lets the close be handled before the test presses Escape.
void ShowAndClose(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    window.close();
    QApplication::processEvents();
}

// Each case starts with the main window shown and active and a run under way: busy_ keeps the run
// busy for the whole test, and the run's bar is shown in place of the main bar.
class EscapeDuringRun : public ::testing::TestWithParam<Before>, public test::ProgramFixture {
protected:
    EscapeDuringRun() {
        main().show();
        activateMain();
        // The optional lets the guard be built here in the body, after the window is shown and
        // active, rather than before the constructor body runs.
        busy_.emplace(program->run);
        ShowRunBars(main(), true);
    }
    void activateMain() {
        main().activateWindow();
        QApplication::processEvents();
    }
    std::optional<BusyGuard> busy_;
};

// Both answers are no, so the run stays busy. Each Escape must then add exactly one question: a
// count of 2 after the second press shows that the first neither stopped the run nor was lost or
// asked twice.
TEST_P(EscapeDuringRun, AsksOnceToStop) {
    GetParam().act(*this);
    // The user comes back to the main window where another window took over.
    if (QApplication::activeWindow() != &main()) activateMain();
    asker.answers = {false, false};
    // Sent to the window handle, so the key goes wherever Qt routes real key presses: to the
    // widget that now holds focus.
    QTest::keyClick(main().windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(asker.questions.size(), 1);
    QTest::keyClick(main().windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(asker.questions.size(), 2);
}

// Each case ends with the run's bars shown, so every Escape in the test meets the same menu
// layout.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeDuringRun,
    testing::Values(
        Before{"nothing", [](test::ProgramFixture&) {}},
        Before{"run_menu_closed_with_escape",
               [](test::ProgramFixture& p) {
                   ClickRunMenuTitle(p.main());
                   ASSERT_TRUE(RunMenu(p.main()).isVisible());
                   QTest::keyClick(&RunMenu(p.main()), Qt::Key_Escape);
                   ASSERT_FALSE(RunMenu(p.main()).isVisible());
               }},
        Before{"file_menu_closed_with_escape_before_the_run",
               [](test::ProgramFixture& p) {
                   // The File menu sits in the main bar, which is hidden during a run. It is shown
                   // here for the click, and the run's bars come back once the menu is closed.
                   ShowRunBars(p.main(), false);
                   QMenu& file = Menu(p.main(), "File1");
                   ClickMenuTitle(*p.main().ActionMainMenuBar1, file);
                   ASSERT_TRUE(file.isVisible());
                   QTest::keyClick(&file, Qt::Key_Escape);
                   ASSERT_FALSE(file.isVisible());
                   ShowRunBars(p.main(), true);
               }},
        Before{"run_menu_closed_by_its_title",
               [](test::ProgramFixture& p) {
                   // The first click opens the menu and the second, on the same title, closes it
                   // again; no Escape is involved.
                   ClickRunMenuTitle(p.main());
                   ClickRunMenuTitle(p.main());
                   ASSERT_FALSE(RunMenu(p.main()).isVisible());
               }},
        Before{"frames_window", [](test::ProgramFixture& p) { ShowAndClose(*p.forms().frames); }},
        Before{"text_window", [](test::ProgramFixture& p) { ShowAndClose(*p.forms().text); }},
        Before{"retouch_brush_window", [](test::ProgramFixture& p) { ShowAndClose(*p.forms().retouchBrush); }},
        Before{"source_modification_window",
               [](test::ProgramFixture& p) { ShowAndClose(*p.forms().sourceModification); }}),
    test::CaseName{});

}  // namespace
}  // namespace mq
