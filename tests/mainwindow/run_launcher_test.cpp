// The launcher of a full run against the fake clock: it waits while the stop
// flag or a preview holds it off and starts one interval later; the run owns
// the pictures with Busy until its last step, restores the zoom and ends
// with one "run finished" notification; cancel asks, the stop marker stops
// a run at its percentage, and a number outside the effect table runs
// nothing.
#include <gtest/gtest.h>

#include <vector>

#include <QFrame>
#include <QLabel>

#include "panel/settings_panel.h"
#include "imaging/ops/median.h"
#include "imaging/runs/effect_catalogue.h"
#include "imaging/ops/soften_and_texture.h"
#include "mainwindow/main_window.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/program_fixture.h"

namespace mq {
namespace {

class LauncherTest : public ::testing::Test, public test::ProgramFixture {
protected:
    LauncherTest() {
        main().ShowSourcePicture(test::PatternPicture(40, 30));
        main().ShowResultPicture(test::PatternPicture(10, 10));
        QObject::connect(&main(), &MainWindow::RunFinished, [this](RunEnd end) { finished.push_back(end); });
        main().RunPanel.effectIndex = [this] { return effect; };
        main().RunPanel.parameters = [this] { return params; };
        main().RunPanel.saveResultStep = [this] { ++historySteps; };
        main().RunPanel.effectText = [] { return QStringLiteral("No effect"); };
        idle();  // showing the pictures stopped the settings panel's preview
    }

    // The draw button: the stop flag up, the launcher armed with 400 ms.
    void draw() {
        program->run.CancelRequested = true;
        main().LauncherTimer.setInterval(400);
    }
    // The idle handler between events.
    void idle() {
        program->run.CancelRequested = false;
        program->run.PreviewEffect = 0;
    }

    int effect = 14;
    EffectParameters params;
    std::vector<RunEnd> finished;
    int historySteps = 0;
};

TEST_F(LauncherTest, WaitsWhileBlockedAndRunsOneIntervalAfterTheFlagsClear) {
    draw();
    loop.advance(400);  // fires, finds the stop flag raised
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(main().LauncherTimer.interval(), 400);
    program->run.CancelRequested = false;
    program->run.PreviewEffect = 5;  // a preview renders
    loop.advance(400);
    EXPECT_TRUE(finished.empty());
    idle();
    loop.advance(399);
    EXPECT_TRUE(finished.empty());
    loop.advance(1);
    ASSERT_EQ(finished, std::vector<RunEnd>{RunEnd::Completed});
    EXPECT_EQ(main().LauncherTimer.interval(), 0);
    EXPECT_EQ(main().ResultImage->Picture, test::PatternPicture(40, 30));
    EXPECT_FALSE(main().Busy);
    EXPECT_FALSE(main().FreshSource);
    EXPECT_EQ(historySteps, 1);
    EXPECT_EQ(main().Label4->text(), QStringLiteral("No effect   "));
    EXPECT_TRUE(main().ShowPanelWhenIdle);
    loop.advance(2000);
    EXPECT_EQ(finished.size(), 1u);  // it does not fire again
}

TEST_F(LauncherTest, TheRunHoldsBusyAtOneHundredPercentAndRestoresTheZoom) {
    main().ZoomSlider.setPosition(50);
    bool busyDuring = false;
    int zoomDuring = 0;
    main().RunPanel.parameters = [&] {
        busyDuring = main().Busy;
        zoomDuring = main().ZoomSlider.Position();
        return EffectParameters{};
    };
    main().LauncherTimer.setInterval(400);
    loop.advance(400);
    EXPECT_TRUE(busyDuring);
    EXPECT_EQ(zoomDuring, 100);
    EXPECT_EQ(main().ZoomSlider.Position(), 50);
    EXPECT_FALSE(main().Busy);
}

// The dispatch on EffectIndex runs no driver for a number the table does
// not hold: it clears Busy and ends the run as failed, quietly.
TEST_F(LauncherTest, ANumberOutsideTheEffectTableRunsNothing) {
    effect = runs::kEffectCount;
    const BusyGuard busy(program->run);
    main().LauncherTimer.setInterval(400);
    loop.advance(400);
    EXPECT_TRUE(asker.notices.isEmpty());
    EXPECT_EQ(main().LauncherTimer.interval(), 0);
    EXPECT_EQ(main().ResultImage->Picture, test::PatternPicture(10, 10));
    EXPECT_EQ(historySteps, 0);
    EXPECT_EQ(finished, std::vector<RunEnd>{RunEnd::Failed});
    EXPECT_FALSE(main().Busy);
}

// A run that fails (here the merge, with no result picture to merge into)
// says why and leaves everything as it was: no history step, the fresh
// source still fresh, the effect-name label and the zoom as before.
TEST_F(LauncherTest, AFailedRunStoresNothingAndChangesNothing) {
    effect = 13;
    main().ShowResultPicture(Bitmap());
    main().FreshSource = true;
    main().Label4->setText(QStringLiteral("Earlier effect   "));
    main().ZoomSlider.setPosition(50);
    main().LauncherTimer.setInterval(400);
    loop.advance(400);
    EXPECT_EQ(finished, std::vector<RunEnd>{RunEnd::Failed});
    EXPECT_EQ(asker.notices,
              QStringList{QStringLiteral("There is no result picture to merge the source picture into.")});
    EXPECT_EQ(historySteps, 0);
    EXPECT_TRUE(main().FreshSource);
    EXPECT_EQ(main().Label4->text(), QStringLiteral("Earlier effect   "));
    EXPECT_EQ(main().ZoomSlider.Position(), 50);
    EXPECT_TRUE(main().ResultImage->Picture.empty());
    EXPECT_FALSE(main().Busy);
}

// The panorama's work picture, turned by 40 degrees, would be higher than the
// limit: the refusal names the photograph's size, and the run changes nothing.
TEST_F(LauncherTest, AWorkPictureBeyondTheLimitsIsRefusedNamingThePhotograph) {
    effect = 0;
    params = runs::DefaultParameters(0);
    main().ShowSourcePicture(test::PatternPicture(24000, 2));
    idle();
    main().LauncherTimer.setInterval(400);
    loop.advance(400);
    EXPECT_EQ(finished, std::vector<RunEnd>{RunEnd::Failed});
    EXPECT_EQ(asker.notices, QStringList{QStringLiteral("The effect's work picture for this photograph (24000 x 2) "
                                                        "would exceed the limit of 32768 x 15001 pixels.")});
    EXPECT_EQ(main().ResultImage->Picture, test::PatternPicture(10, 10));
    EXPECT_EQ(historySteps, 0);
    EXPECT_FALSE(main().Busy);
}

struct MemoryCase {
    const char* name;
    int effect;
    int width, height;
    int angle;  // P2
    QString refusal;
};

class LauncherMemory : public LauncherTest, public testing::WithParamInterface<MemoryCase> {};

// A run whose pictures, the turned ones included, would not fit in the
// memory free is refused before it starts, and changes nothing.
TEST_P(LauncherMemory, ARunThatWouldNotFitIsRefusedBeforeItStarts) {
    const MemoryCase& c = GetParam();
    effect = c.effect;
    params = runs::DefaultParameters(c.effect);
    params.P2 = c.angle;
    main().FreeMemory = [] { return std::uint64_t{200} << 20; };
    main().ShowSourcePicture(test::PatternPicture(c.width, c.height));
    idle();
    main().ZoomSlider.setPosition(50);
    main().LauncherTimer.setInterval(400);
    loop.advance(400);
    EXPECT_EQ(finished, std::vector<RunEnd>{RunEnd::Failed});
    EXPECT_EQ(asker.notices, QStringList{c.refusal}) << asker.notices.join(u'\n').toStdString();
    EXPECT_EQ(main().ResultImage->Picture, test::PatternPicture(10, 10));
    EXPECT_EQ(main().ZoomSlider.Position(), 50);
    EXPECT_EQ(historySteps, 0);
    EXPECT_FALSE(main().Busy);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LauncherMemory,
    testing::Values(MemoryCase{"PencilSketchOnAStrip", 0, 12000, 1, 127,
                               QStringLiteral("The effect's work pictures for this photograph (12000 x 1) would "
                                              "need 419 MB of memory, but only 200 MB are free.")},
                    MemoryCase{"HalftoningAStripAt45Degrees", 26, 10000, 100, 45,
                               QStringLiteral("The effect's work pictures for this photograph (10000 x 100) "
                                              "would need 316 MB of memory, but only 200 MB are free.")},
                    MemoryCase{"AnEffectOnALargePicture", 13, 4000, 3000, 127,
                               QStringLiteral("The effect's work pictures for this photograph (4000 x 3000) "
                                              "would need 275 MB of memory, but only 200 MB are free.")}),
    test::CaseName());

// Every effect of the table is drawn by the draw button to a finished run.
TEST_F(LauncherTest, EveryEffectRuns) {
    for (effect = 0; effect < runs::kEffectCount; ++effect) {
        params = runs::DefaultParameters(effect);
        finished.clear();
        main().LauncherTimer.setInterval(400);
        loop.advance(400);
        EXPECT_TRUE(asker.notices.isEmpty()) << "effect " << effect << ": " << asker.notices.join(' ').toStdString();
        // The emergence effects may end early as converged, a finished run too.
        ASSERT_EQ(finished.size(), 1u) << "effect " << effect;
        EXPECT_TRUE(finished[0] == RunEnd::Completed || finished[0] == RunEnd::Converged) << "effect " << effect;
        asker.notices.clear();
        idle();
    }
}

// Effects 8 and 9 share a wrapper; the effect picks the paper.
TEST_F(LauncherTest, TheRegionPaintingsDrawOnTheirOwnPapers) {
    std::vector<Bitmap> drawn;
    for (const int e : {8, 9}) {
        effect = e;
        params = runs::DefaultParameters(e);
        program->random.setSeed(1);
        main().LauncherTimer.setInterval(400);
        loop.advance(400);
        drawn.push_back(main().ResultImage->Picture);
        idle();
    }
    EXPECT_EQ(finished, (std::vector<RunEnd>{RunEnd::Completed, RunEnd::Completed}));
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_NE(drawn[0], test::PatternPicture(40, 30));
}

TEST_F(LauncherTest, CancelAskedAndDeclinedGoesOnWithTheMarkerAt100) {
    main().StopPercentEdit->setText(QStringLiteral("30"));
    asker.answers = {false};
    main().Canceloperation1Click();
    EXPECT_EQ(asker.questions.size(), 1);
    EXPECT_FALSE(program->run.CancelRequested);
    EXPECT_EQ(main().StopPercentEdit->text(), QStringLiteral("100"));
    EXPECT_EQ(main().StopCursor->x(), main().Panel2->width() - 15);
}

TEST_F(LauncherTest, CancelAskedAndConfirmedRaisesTheStopFlagAndShowsThePanel) {
    asker.answers = {true};
    main().Canceloperation1Click();
    EXPECT_TRUE(program->run.CancelRequested);
    EXPECT_TRUE(forms().panel->isVisible());
}

// Effect 7 with four median passes reports 25, 50, 75 %: at 50 % the marker
// asks, OK stops the run; no later pass runs, and the stopped run still gets
// its finish and the short last step.
TEST_F(LauncherTest, StopAtFiftyPercentStopsWithinOneStepAndEndsAsStopped) {
    effect = 7;
    params = {4, 0, 50, 127, 0};
    main().StopPercentEdit->setText(QStringLiteral("50"));
    asker.answers = {true};
    main().LauncherTimer.setInterval(400);
    loop.advance(400);
    EXPECT_EQ(asker.questions.size(), 1);
    EXPECT_EQ(finished, std::vector<RunEnd>{RunEnd::Stopped});
    EXPECT_EQ(main().ResultImage->Picture.width(), 40);
    EXPECT_EQ(main().ResultWidth, 40);
    EXPECT_EQ(main().ResultHeight, 30);
    EXPECT_FALSE(main().Busy);
    EXPECT_EQ(historySteps, 1);  // the partial result is stored too
    EXPECT_FALSE(main().ShowPanelWhenIdle);
}

TEST_F(LauncherTest, AMarkerAt100NeverStopsARun) {
    effect = 7;
    params = {4, 0, 50, 127, 0};
    main().LauncherTimer.setInterval(400);
    loop.advance(400);
    EXPECT_TRUE(asker.questions.isEmpty());
    EXPECT_EQ(finished, std::vector<RunEnd>{RunEnd::Completed});
}

struct DragCase {
    const char* name;
    int x;
    int percent;
};

TEST_F(LauncherTest, DraggingTheMarkerSetsItsPercentage) {
    main().Panel2->resize(1000, main().Panel2->height());
    const int width = main().Panel2->width();
    main().StopCursorMouseDown();
    const DragCase cases[] = {{"middle", 500, (490 * 100 + 1500) / width},
                              {"far_right", 5000, ((width - 15) * 100 + 1500) / width},
                              {"far_left", -50, ((main().Panel2->x() - 5) * 100 + 1500) / width}};
    for (const DragCase& c : cases) {
        main().StopCursorMouseMove(c.x);
        EXPECT_EQ(main().StopPercentEdit->text().toInt(), c.percent) << c.name;
    }
    main().StopCursorMouseUp();
    main().StopCursorMouseMove(500);
    EXPECT_EQ(main().StopPercentEdit->text().toInt(), cases[2].percent);  // no drag, no change
}

}  // namespace
}  // namespace mq
