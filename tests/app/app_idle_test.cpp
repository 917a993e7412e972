/*
 * Tests AppIdle, the callable run on idle, against the program fixture's main window, settings
 * store, fake loop and notice asker. Each test stores its settings first, then builds AppIdle and
 * calls it. The first call shows the window, applies the stored or default style, size, language
 * and maximising, seeds the generator and may run a silent update check. Later calls skip all of
 * that and only clear the run flags while the window is visible. TearDown hides the window after
 * every test.
 */
#include "app/app_idle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QScreen>
#include <algorithm>
#include <stdexcept>

#include "imaging/random.h"
#include "support/case_name.h"
#include "support/program_fixture.h"

namespace mq {
namespace {

class AppIdleTest : public ::testing::Test, public test::ProgramFixture {
protected:
    // The window is hidden after every test, whatever the test left it in.
    void TearDown() override { main().hide(); }
};

TEST_F(AppIdleTest, WithoutASettingsFileShowsTheWindowInObsidianAtNinetyFivePercent) {
    AppIdle idle(*program);
    idle();
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(main().CheckedStyle(), kObsidianStyle);
    EXPECT_EQ(main().StyleNumber, kObsidianStyle);
    const QRect monitor = main().screen()->geometry();
    // The offscreen screen is small: the minimum width of 770 holds.
    EXPECT_EQ(main().geometry().size(),
              QSize(std::max(monitor.width() * 95 / 100, 770), monitor.height() * 95 / 100));
    EXPECT_EQ(main().windowTitle(), "64bit Marbeloquint 3.40");
    EXPECT_EQ(main().LanguageName, "English");  // the test machine's locale is none of the listed
    EXPECT_EQ(main().findChild<QAction*>("Openpicture1")->text(), "Open a picture");
}

TEST_F(AppIdleTest, TheFirstIdleRunsOnce) {
    AppIdle idle(*program);
    int checks = 0;
    // The comma operator counts the call, then reports no connection.
    program->internetConnected = [&] { return ++checks, false; };
    idle();
    idle();
    idle();
    // Three idles, one connection check: the first-run work is not repeated.
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(main().windowTitle(), "64bit Marbeloquint 3.40");
}

TEST_F(AppIdleTest, AFailingStepIsReportedAndTheWindowStillShows) {
    AppIdle idle(*program);
    int checks = 0;
    program->internetConnected = [&]() -> bool {
        ++checks;
        throw std::runtime_error("no network service");
    };
    idle();
    idle();
    // After the throw, the second idle does not retry the failed step.
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(main().isVisible());
    // The failure reaches the user as one notice carrying the exception's text.
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices[0].contains("no network service"));
}

TEST_F(AppIdleTest, AnUnknownStoredLanguageStillRunsTheFirstIdleOnce) {
    SettingsRecord r;
    r.languageName = QStringLiteral("Klingon");
    ASSERT_TRUE(storeSettings(r));
    AppIdle idle(*program);
    idle();
    idle();
    // An unknown stored language is kept as it stands, not replaced with English.
    EXPECT_EQ(main().LanguageName, "Klingon");
    EXPECT_EQ(main().windowTitle(), "64bit Marbeloquint 3.40");
    EXPECT_TRUE(main().isVisible());
}

TEST_F(AppIdleTest, SeedsTheGeneratorFromTheClocksMilliseconds) {
    loop.wallStartMs = 12345;
    AppIdle idle(*program);
    idle();
    // Only the milliseconds part seeds the generator: 12345 gives 345.
    EXPECT_EQ(program->random.seed(), 345u);
}

struct UpdateCheckCase {
    const char* name;
    bool checkOn;    // the settings file's update switch
    bool connected;  // what the system reports
    int wallMs;      // the seed
    bool drawn;      // one draw of Random(3) follows the seed
    int checks;      // silent update checks: when that draw is 0
};

class UpdateCheckTest : public AppIdleTest, public ::testing::WithParamInterface<UpdateCheckCase> {};

TEST_P(UpdateCheckTest, DrawsOnceMoreOnlyWhenTheCheckIsOnAndAConnectionIsReported) {
    const UpdateCheckCase& c = GetParam();
    SettingsRecord r;
    r.checkUpdateAtStart = c.checkOn;
    ASSERT_TRUE(storeSettings(r));
    loop.wallStartMs = c.wallMs;
    program->internetConnected = [&] { return c.connected; };
    int updateChecks = 0;
    program->silentUpdateCheck = [&] { ++updateChecks; };
    AppIdle idle(*program);
    idle();
    RandomGenerator expected(static_cast<std::uint32_t>(c.wallMs));
    // The expected generator repeats the seed and, where the case draws, the one draw of 3; with
    // wallMs 7 that draw is 0 and the check runs, with 12 it is 1 and it does not.
    if (c.drawn) expected.next(3);
    EXPECT_EQ(program->random.seed(), expected.seed());
    EXPECT_EQ(updateChecks, c.checks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateCheckTest,
    ::testing::Values(UpdateCheckCase{"draws_zero_and_checks", true, true, 7, true, 1},
                      UpdateCheckCase{"draws_one_and_does_not_check", true, true, 12, true, 0},
                      UpdateCheckCase{"switched_off", false, true, 7, false, 0},
                      UpdateCheckCase{"no_connection", true, false, 7, false, 0}),
    test::CaseName());

TEST_F(AppIdleTest, AStoredMaximisedWindowIsMaximised25MsLater) {
    SettingsRecord r;
    // The window record that the settings read back as maximised.
    r.window = {0, 0, -1, -1};
    ASSERT_TRUE(storeSettings(r));
    AppIdle idle(*program);
    idle();
    EXPECT_TRUE(main().MaximiseTimer.armed());
    // 25 ms on the fake loop fires the timer and disarms it.
    loop.advance(25);
    EXPECT_FALSE(main().MaximiseTimer.armed());
    // Either sign counts, since a platform may set the state without reporting isMaximized.
    EXPECT_TRUE(main().isMaximized() || main().windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(AppIdleTest, EveryIdleClearsTheRunFlagsWhileTheWindowIsVisible) {
    AppIdle idle(*program);
    idle();
    program->run.CancelRequested = true;
    BusyGuard run(program->run);
    program->run.PreviewEffect = 7;
    program->run.PaintingFrame = true;
    // A visible window: one idle clears all four flags, Busy included, even though the guard is
    // still alive.
    idle();
    EXPECT_FALSE(program->run.CancelRequested);
    EXPECT_FALSE(program->run.Busy);
    EXPECT_EQ(program->run.PreviewEffect, 0);
    EXPECT_FALSE(program->run.PaintingFrame);
    // Once hidden, idle leaves the flags alone, so the second guard's Busy stays set.
    main().hide();
    BusyGuard again(program->run);
    idle();
    EXPECT_TRUE(program->run.Busy);
}

}  // namespace
}  // namespace mq
