/*
 * Checks start-up's window creation and its splash fade against recording fakes. SplashLog writes
 * each text, repaint and hide call into one event list. The creation callback writes to that same
 * list, so the order of window creation and splash updates is checked as a single sequence. The
 * failure cases throw from the callback for one named window and expect CreateWindows to return
 * false after creating only the windows that CreationOrder lists before it, with four notices sent
 * through the asker. The fade test checks the alpha steps, the fake loop's total sleep and the
 * pump count.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "support/fake_asker.h"
#include "support/fake_loop.h"

namespace mq {
namespace {

// Records what start-up does to the splash, in order.
class SplashLog final : public SplashSurface {
public:
    // Text, repaint and hide calls share the events list with the test's "create" entries, so one
    // comparison fixes their order. Alpha values go to a separate list so the fade test can check
    // them on their own.
    void setPercentText(const QString& text) override { events << "text " + text; }
    void repaintNow() override { events << QStringLiteral("repaint"); }
    void setAlpha(int alpha) override { alphas.push_back(alpha); }
    void hideSplash() override { events << QStringLiteral("hide"); }

    QStringList events;
    std::vector<int> alphas;
};

TEST(StartupTest, CreatesTheWindowsInOrderWithTheSplashCountingUp) {
    SplashLog splash;
    test::FakeAsker asker;
    ASSERT_TRUE(CreateWindows([&](const QString& name) { splash.events << "create " + name; },
                              splash, asker));
    // Form1 and Form12 come before any percentage, and each of the ten windows from Form13 to
    // Form6 adds 10 %, so Form6 reaches 100 %. Form9's step expects no repaint, and Form7 expects
    // a repaint with no text.
    const QStringList expected{
        "create Form1", "create Form12",
        "create Form13", "text 10 %", "repaint",
        "create Form10", "text 20 %", "repaint",
        "create Form11", "text 30 %", "repaint",
        "create Form9", "text 40 %",
        "create Form8", "text 50 %", "repaint",
        "create Form2", "text 60 %", "repaint",
        "create Form3", "text 70 %", "repaint",
        "create Form4", "text 80 %", "repaint",
        "create Form5", "text 90 %", "repaint",
        "create Form6", "text 100 %", "repaint",
        "create Form7", "repaint",
        "create Repository", "create Form14", "create Form15", "create Form16"};
    EXPECT_EQ(splash.events, expected);
    // A start-up with no failure must send no notice at all.
    EXPECT_TRUE(asker.notices.isEmpty());
}

// window is the name at which the callback throws; className and message are what the second and
// third notices must show for that exception.
struct FailureCase {
    const char* window;
    std::function<void()> fail;
    const char* className;
    const char* message;
};

class CreationFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CreationFailureTest, IsReportedAndStartUpStopsCleanly) {
    const FailureCase& c = GetParam();
    SplashLog splash;
    test::FakeAsker asker;
    QStringList created;
    const bool started = CreateWindows(
        [&](const QString& name) {
            // Throwing before the append keeps the failing window out of created, so created holds
            // only the windows that were actually finished.
            if (name == QLatin1String(c.window)) c.fail();
            created << name;
        },
        splash, asker);
    EXPECT_FALSE(started);
    QStringList before;  // the windows created before the failing one
    // Walks CreationOrder up to the failing window. For Form1 this leaves before empty; for
    // Repository it holds every window listed ahead of it.
    for (const CreationStep& step : CreationOrder()) {
        if (step.window == QLatin1String(c.window)) break;
        before << step.window;
    }
    EXPECT_EQ(created, before);
    // The notices come in a fixed order: the window, the exception's class, its message, and a
    // fourth text that must mention the window.
    ASSERT_EQ(asker.notices.size(), 4);
    EXPECT_EQ(asker.notices[0], QStringLiteral("Error creating ") + c.window);
    EXPECT_EQ(asker.notices[1], QStringLiteral("Exception class name = ") + c.className);
    EXPECT_EQ(asker.notices[2], QStringLiteral("Exception message = ") + c.message);
    EXPECT_TRUE(asker.notices[3].contains(QLatin1String(c.window)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CreationFailureTest,
    ::testing::Values(
        FailureCase{"Form12", [] { throw std::runtime_error("no credits"); }, "std::runtime_error",
                    "no credits"},
        FailureCase{"Repository", [] { throw std::bad_alloc(); }, "std::bad_alloc", "std::bad_alloc"},
        FailureCase{"Form1", [] { throw std::logic_error("main"); }, "std::logic_error", "main"}),
    [](const auto& info) { return std::string(info.param.window); });

TEST(StartupTest, FadesInTwoRunsWithShrinkingWaits) {
    SplashLog splash;
    test::FakeLoop loop;
    int pumps = 0;
    FadeOutSplash(splash, loop, [&] { ++pumps; });
    std::vector<int> alphas;
    // The first run takes v from 25 down to 10, giving 16 alphas from 250 to 100. The second takes
    // v from 10 down to 1, giving 10 alphas from 100 to 10.
    for (int v = 25; v >= 10; --v) alphas.push_back(v * 10);
    for (int v = 10; v >= 1; --v) alphas.push_back(v * 10);
    EXPECT_EQ(splash.alphas, alphas);
    // Waits v + 15 ms: 40 down to 25, then 25 down to 16.
    EXPECT_EQ(loop.slept, (40 + 25) * 16 / 2 + (25 + 16) * 10 / 2);
    // The sleep expected above is 520 + 205 = 725 ms; the expected pump count is 16 + 1 + 10 + 2 =
    // 29.
    EXPECT_EQ(pumps, 16 + 1 + 10 + 2);
    // The fade must end with one hide and must leave no text or repaint entries.
    EXPECT_EQ(splash.events, QStringList{"hide"});
}

}  // namespace
}  // namespace mq
