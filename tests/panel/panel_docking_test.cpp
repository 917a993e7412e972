// Docking the settings panel against the fake clock: the dock button shrinks
// it step by step into the thumbnail at the main window's corner, hovering
// grows it back to its saved place, a full run docks it again, and the
// command that opens the panel ends docking.
#include <gtest/gtest.h>

#include <vector>

#include <QLabel>
#include <QMenuBar>

#include "panel/settings_panel.h"
#include "panel/docking_steps.h"
#include "mainwindow/main_window.h"
#include "support/codec_fixtures.h"
#include "support/program_fixture.h"

namespace mq {
namespace {

class PanelDocking : public ::testing::Test, public test::ProgramFixture {
protected:
    PanelDocking() {
        panel().MainCorner = [this] { return mainCorner; };
        panel().PreviewTimer.OnTimer = [this] { panel().PreviewTimer.setInterval(0); };
        panel().LeftButtonDown = [] { return false; };
        panel().show();
        panel().setGeometry(QRect(QPoint(300, 250), panel().size()));
        fullSize = panel().size();
        const auto step = panel().DockTimer.OnTimer;
        panel().DockTimer.OnTimer = [this, step] {
            step();
            if (panel().DockTimer.armed()) seen.push_back(stepShown());
        };
    }

    SettingsPanel& panel() { return *forms().panel; }
    DockStep stepShown() {
        const QRect at = panel().geometry();
        EXPECT_EQ(at.width(), at.height());
        return {at.width(), at.x(), at.y(), static_cast<int>(panel().windowOpacity() * 255 + 0.5)};
    }
    // Runs the animation to its end.
    void settle() {
        for (int tick = 0; tick < 200 && panel().DockTimer.armed(); ++tick) loop.advance(4);
        ASSERT_FALSE(panel().DockTimer.armed());
    }
    void expectThumbnail() {
        EXPECT_TRUE(panel().ThumbnailShown());
        EXPECT_EQ(panel().geometry().topLeft(), mainCorner + QPoint(11, 112));
        EXPECT_EQ(panel().size(), QSize(80, 80));
        EXPECT_EQ(static_cast<int>(panel().windowOpacity() * 255 + 0.5), 180);
        EXPECT_TRUE(panel().MainMenu1->isHidden());
        EXPECT_FALSE(panel().Image6->isHidden());
        EXPECT_TRUE(panel().Image7->isHidden());
    }
    void expectFullPanelAt(QPoint place) {
        EXPECT_FALSE(panel().ThumbnailShown());
        EXPECT_EQ(panel().geometry().topLeft(), place);
        EXPECT_EQ(panel().size(), fullSize);
        EXPECT_EQ(panel().windowOpacity(), 1.0);
        EXPECT_FALSE(panel().MainMenu1->isHidden());
    }

    QPoint mainCorner{100, 50};
    QSize fullSize;
    std::vector<DockStep> seen;
};

TEST_F(PanelDocking, TheDockButtonShrinksThePanelStepByStepIntoTheThumbnail) {
    panel().Image7Click();
    EXPECT_TRUE(panel().Docked);
    EXPECT_EQ(panel().SavedLeft, 300);
    EXPECT_EQ(panel().SavedTop, 250);
    settle();
    EXPECT_EQ(seen, DockingSteps(300, 250, 100, 50));
    expectThumbnail();
}

TEST_F(PanelDocking, HoveringGrowsItBackFromTheThumbnailsNewCornerToItsPlace) {
    panel().Image7Click();
    settle();
    mainCorner = {160, 90};  // the main window moved meanwhile
    seen.clear();
    panel().Image8MouseEnter();
    settle();
    EXPECT_EQ(seen, RestoringSteps(300, 250, 160, 90));
    expectFullPanelAt({300, 250});
    EXPECT_TRUE(panel().Docked);  // still in docking mode
}

TEST_F(PanelDocking, AStepFollowsTheMainWindowMovingDuringTheAnimation) {
    panel().Image7Click();
    for (int tick = 0; tick < 10; ++tick) loop.advance(4);
    mainCorner += QPoint(40, 0);
    settle();
    expectThumbnail();
    EXPECT_EQ(seen.back().left, DockingSteps(300, 250, 100, 50).back().left + 40);
}

// A completed run docks the restored panel again without a click; the
// command that opens the panel then grows it back and ends docking.
TEST_F(PanelDocking, ARunDocksItAgainUntilThePanelCommandEndsDocking) {
    main().ShowSourcePicture(test::PatternPicture(30, 20));
    main().ShowResultPicture(test::PatternPicture(30, 20));
    main().RunPanel.effectIndex = [] { return 14; };
    panel().Image7Click();
    settle();
    panel().Image8MouseEnter();
    settle();
    main().LauncherTimer.setInterval(400);
    program->run.CancelRequested = false;
    loop.advance(400);
    EXPECT_TRUE(panel().DockTimer.armed());
    settle();
    expectThumbnail();

    main().Sketchit1Click();
    EXPECT_FALSE(panel().Docked);
    settle();
    expectFullPanelAt({300, 250});
    main().LauncherTimer.setInterval(400);
    loop.advance(400);
    settle();
    EXPECT_FALSE(panel().ThumbnailShown());  // no longer docked after runs
}

TEST_F(PanelDocking, DockingTheThumbnailAgainOpensThePanelAtItsCorner) {
    panel().Image7Click();
    settle();
    panel().Image7Click();  // a run ended with no restore in between
    settle();
    EXPECT_EQ(panel().SavedLeft, 111);
    EXPECT_EQ(panel().SavedWidth, 80);
    panel().Image8MouseEnter();
    settle();
    expectFullPanelAt({111, 162});
}

// Resizing the main window puts a docked thumbnail beside its corner (six
// pixels higher than the docking does); a full panel stays where it is.
TEST_F(PanelDocking, ResizingTheMainWindowKeepsTheThumbnailAtItsCorner) {
    panel().Image7Click();
    settle();
    panel().move(500, 500);
    main().show();
    main().resize(main().width() + 30, main().height());
    EXPECT_EQ(panel().pos(), main().frameGeometry().topLeft() + QPoint(11, 106));
    panel().Image8MouseEnter();
    settle();
    main().resize(main().width() - 30, main().height());
    EXPECT_EQ(panel().geometry().topLeft(), QPoint(300, 250));
}

}  // namespace
}  // namespace mq
