// What each source-picture command leaves in the undo history and does to
// the settings panel's live preview: the kinds of the steps it stores, how
// long it re-arms the preview timer (with the panel shown and hidden), and
// where it puts the preview's origin.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QSlider>

#include "panel/settings_panel.h"
#include "mainwindow/main_window.h"
#include "support/case_name.h"
#include "support/gradient_picture.h"
#include "support/program_fixture.h"

namespace mq {
namespace {

struct StepCase {
    const char* name;
    std::function<void(MainWindow&)> command;
    std::vector<int> kinds;  // of the steps stored, in order
    int shownDelay;          // preview timer armed with the panel shown, 0 = untouched
    int hiddenDelay;         // and with it hidden
    QPoint origin;           // the preview's origin afterwards; (-1, -1) = untouched
    bool newPicture;         // the preview zoom back to 100 %
};

class SourceCommandSteps : public ::testing::TestWithParam<StepCase> {
protected:
    SourceCommandSteps() {
        main().ShowSourcePicture(test::Gradient(300, 150, 1));
        main().ShowResultPicture(test::Gradient(120, 90, 7));
        panel().PreviewTimer.OnTimer = [this] { panel().PreviewTimer.setInterval(0); };
        panel().LeftButtonDown = [] { return false; };
    }
    MainWindow& main() { return p.main(); }
    SettingsPanel& panel() { return *p.forms().panel; }

    // Runs the command from a quiet preview with a marked origin and zoom,
    // and gives back the kinds of the steps it stored.
    std::vector<int> run(const StepCase& c, bool panelShown) {
        panel().setVisible(panelShown);
        p.loop.advance(2000);
        p.program->run.CancelRequested = false;
        panel().PreviewLeft = panel().PreviewTop = -1;
        panel().PreviewZoom = 300;
        const int before = main().History.stepCount();
        c.command(main());
        std::vector<int> kinds;
        for (int step = before + 1; step <= main().History.stepCount(); ++step)
            kinds.push_back(main().History.HistoryKind(step));
        return kinds;
    }

    test::ProgramFixture p;
};

TEST_P(SourceCommandSteps, StoresItsStepsAndReArmsThePreview) {
    const StepCase& c = GetParam();
    EXPECT_EQ(run(c, true), c.kinds);
    EXPECT_EQ(panel().PreviewTimer.interval(), c.shownDelay);
    EXPECT_EQ(QPoint(panel().PreviewLeft, panel().PreviewTop), c.origin);
    EXPECT_EQ(panel().PreviewZoom, c.newPicture ? 100 : 300);
    EXPECT_EQ(run(c, false), c.kinds);
    EXPECT_EQ(panel().PreviewTimer.interval(), c.hiddenDelay);
}

const QPoint kUntouched(-1, -1);

INSTANTIATE_TEST_SUITE_P(
    Commands, SourceCommandSteps,
    ::testing::Values(
        // A turned source is previewed anew; the panel keeps the square
        // inside it when it draws.
        StepCase{"TurnLeft", [](MainWindow& m) { m.Rotateleft1Click(); }, {1, 2}, 500, 0, kUntouched, false},
        StepCase{"TurnRight", [](MainWindow& m) { m.Rotateright1Click(); }, {1, 2}, 500, 0, kUntouched, false},
        StepCase{"Invert", [](MainWindow& m) { m.Invert1Execute(); }, {1, 2}, 500, 500, kUntouched, false},
        StepCase{"AutomaticContrast", [](MainWindow& m) { m.Automaticcontrast1Click(); }, {1}, 100, 0, kUntouched,
                 false},
        // The swapped source is 120 x 90: the origin is its corner.
        StepCase{"Swap", [](MainWindow& m) { m.Swap1Click(); }, {1, 2}, 500, 500, QPoint(0, 0), true},
        // Resized to 260 x 140: left 260 div 2 - 100, top 0; the resize
        // window stores the step, not the command.
        StepCase{"Resize", [](MainWindow& m) { m.resizesource(260, 140); }, {}, 500, 0, QPoint(30, 0), false}),
    test::CaseName());

}  // namespace
}  // namespace mq
