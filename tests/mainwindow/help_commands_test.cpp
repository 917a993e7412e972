/*
 * Checks the help menu's items. Each case finds its command by object name in the main window,
 * expects it enabled, triggers it and requires its window to be visible and the active modal
 * widget, then hidden once trigger returns. A second test requires that, while the program's run
 * is busy, triggering leaves the window hidden. A zero-delay timer queued before the trigger fires
 * inside the modal wait: it records the state, closes the window and advances the fixture's loop
 * by the case's delay, so trigger can return. A plain fixture test checks the donation item's F2
 * shortcut and that the update check is enabled.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include "support/case_name.h"
#include "support/program_fixture.h"
#include "windows/about_window.h"
#include "windows/donation_window.h"
#include "windows/credits_window.h"

namespace mq {
namespace {

struct HelpCase {
    const char* name;
    const char* command;  // the menu item
    // A plain function pointer, so only captureless lambdas fit; each one returns the matching
    // window from the fixture's forms.
    FormBase* (*window)(const Forms&);
    // Zero for windows that close at once; the about case uses its window's own constant.
    int closeDelayMs;  // how long the window takes to close after a request
};

class HelpCommandTest : public ::testing::TestWithParam<HelpCase>, public test::ProgramFixture {
protected:
    // Finds the action among the main window's children by object name. The result is nullptr if
    // there is none, which the first test asserts against before using it.
    QAction* command() { return main().findChild<QAction*>(GetParam().command); }
    FormBase* window() { return GetParam().window(forms()); }
};

TEST_P(HelpCommandTest, TheMenuItemShowsItsWindowModallyUntilItCloses) {
    ASSERT_NE(command(), nullptr);
    EXPECT_TRUE(command()->isEnabled());
    bool modal = false;
    // Queued before trigger, so it fires only once the command's modal wait spins the event loop.
    // If the window were not shown modally, it would fire after the checks and modal would stay
    // false.
    QTimer::singleShot(0, [&] {
        modal = window()->isVisible() && QApplication::activeModalWidget() == window();
        window()->close();
        // Advancing by the close delay lets a window that closes late finish closing, so trigger
        // can return.
        loop.advance(GetParam().closeDelayMs);
    });
    command()->trigger();
    EXPECT_TRUE(modal);
    EXPECT_FALSE(window()->isVisible());
}

TEST_P(HelpCommandTest, IsRefusedWhileBusy) {
    // The guard keeps the run busy until the end of the test; the refused command must leave the
    // window hidden.
    const BusyGuard busy(program->run);
    command()->trigger();
    EXPECT_FALSE(window()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpCommandTest,
    ::testing::Values(
        HelpCase{"about", "About2", [](const Forms& f) -> FormBase* { return f.about; },
                 AboutWindow::kCloseDelayMs},
        HelpCase{"credits", "Remerciements1", [](const Forms& f) -> FormBase* { return f.credits; },
                 0},
        HelpCase{"donation", "Unpetitcaf1", [](const Forms& f) -> FormBase* { return f.donation; },
                 0}),
    test::CaseName());

class HelpMenuTest : public ::testing::Test, public test::ProgramFixture {};

// Checks only the shortcut and the enabled state; neither action is triggered.
TEST_F(HelpMenuTest, TheDonationWindowHasF2AndTheUpdateCheckIsOnTheMenu) {
    EXPECT_EQ(main().findChild<QAction*>("Unpetitcaf1")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(main().findChild<QAction*>("Checkforupdate")->isEnabled());
}

}  // namespace
}  // namespace mq
