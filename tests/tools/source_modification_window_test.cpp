// The source modification window in the program: the preview of a part of
// the source with its border, re-rendered 200 ms after a slider moves, the
// drag kept inside the source, and OK changing the source with one undo
// step while Cancel changes nothing.
#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QSlider>

#include "panel/settings_panel.h"
#include "imaging/canvas24.h"
#include "imaging/headless_host.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"
#include "tools/source_modification_window.h"
#include "windows/preview_picture.h"

namespace mq {
namespace {

class SourceModification : public ::testing::Test {
protected:
    // The same bitmap is shown as source and result, so later checks can tell which of the two
    // changed.
    explicit SourceModification(int width = 400, int height = 300) : source(test::SmallPhoto(width, height)) {
        p.main().ShowSourcePicture(source);
        p.main().ShowResultPicture(source);
        p.main().show();
        window().show();
        QApplication::processEvents();  // the window's own activation, if the platform sends one
        // Called explicitly so that each test starts from one activation whatever the platform did
        // in processEvents.
        window().FormActivate();
    }
    SourceModificationWindow& window() { return *p.forms().sourceModification; }
    SettingsPanel& panel() { return *p.forms().panel; }
    const Bitmap& previewed() { return window().Image1->Picture; }

    // The source's 150 x 150 area at (left, top), white beyond the source,
    // adjusted when asked, inside the two-pixel black border.
    Bitmap Expected(int left, int top, const SourceAdjustments& a = {}) {
        // The block copy fills with white where the 150 x 150 area runs past the source, as on the
        // small source below.
        Bitmap area(150, 150);
        Canvas24(area).copyBlock(0, 0, source, BlockAt(left, top, 150, 150));
        // The border goes on before AdjustSource so the filters see the bordered area as the
        // window's preview does, and again after so it stays black whatever the adjustment
        // changed.
        DrawOutline(area, 0, 0, 149, 149, 1);
        DrawOutline(area, 1, 1, 148, 148, 1);
        HeadlessHost host;
        AdjustSource(area, a, p.main().Means, host);
        DrawOutline(area, 0, 0, 149, 149, 1);
        DrawOutline(area, 1, 1, 148, 148, 1);
        return area;
    }

    test::ProgramFixture p;
    const Bitmap source;
};

TEST_F(SourceModification, ShowsItsPartOfTheSourceAndHidesThePanel) {
    // For a 400 x 300 source the area opens at (110, 0); the panel is hidden while the window is
    // open and shown again on close.
    EXPECT_EQ(QPoint(window().PreviewLeft, window().PreviewTop), QPoint(110, 0));
    EXPECT_EQ(previewed(), Expected(110, 0));
    EXPECT_FALSE(panel().isVisible());
    EXPECT_TRUE(p.program->run.CancelRequested);
    window().close();
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(SourceModification, RendersThePreview200msAfterASliderMoves) {
    // The label follows the slider at once, but the preview waits for the 200 ms timer: unchanged
    // at 199 ms, re-rendered at 200.
    window().TrackBars[1]->setValue(-100);
    EXPECT_EQ(window().ValueLabels[1]->text(), QStringLiteral("-100"));
    p.loop.advance(199);
    EXPECT_EQ(previewed(), Expected(110, 0));
    p.loop.advance(1);
    // Adjustments are listed brightness, contrast, saturation, sharpness, median, so this is
    // contrast −100.
    EXPECT_EQ(previewed(), Expected(110, 0, {0, -100, 0, 0, 0}));
    EXPECT_EQ(p.main().SourceImage->Picture, source);  // only the preview changed
    EXPECT_FALSE(p.program->run.Busy);
}

TEST_F(SourceModification, DraggingStopsAtTheSourcesLastColumnsAndRows) {
    window().Image1MouseDown(100, 100);
    // The area moves against the pointer and stops at source minus area: 400 − 150 = 250 and 300 −
    // 150 = 150; moving the other way stops at (0, 0).
    window().Image1MouseMove(-900, -900);
    EXPECT_EQ(QPoint(window().PreviewLeft, window().PreviewTop), QPoint(250, 150));
    EXPECT_EQ(previewed(), Expected(250, 150));
    window().Image1MouseMove(2000, 2000);
    EXPECT_EQ(QPoint(window().PreviewLeft, window().PreviewTop), QPoint(0, 0));
    window().Image1MouseUp();
    // Releasing the mouse leaves the preview timer at its 200 ms interval.
    EXPECT_EQ(window().Timer1.interval(), 200);
}

TEST_F(SourceModification, OkAppliesTheSlidersToTheSourceWithOneUndoStep) {
    const SourceAdjustments a{30, -40, 20, -2, 1};
    for (int n = 0; n < 5; ++n)
        window().TrackBars[n]->setValue(std::array{a.brightness, a.contrast, a.saturation, a.sharpness, a.median}[n]);
    const int steps = p.main().History.stepCount();
    window().Button2Click();
    Bitmap expected = source;
    HeadlessHost host;
    // The expected source is the whole picture passed through the same adjustment; the result
    // picture is left as it was.
    AdjustSource(expected, a, p.main().Means, host);
    EXPECT_EQ(p.main().SourceImage->Picture, expected);
    EXPECT_EQ(p.main().ResultImage->Picture, source);
    EXPECT_EQ(p.main().History.stepCount(), steps + 1);
    // The one new step is stored as kind 1.
    EXPECT_EQ(p.main().History.HistoryKind(steps + 1), 1);
    EXPECT_FALSE(window().isVisible());
}

// The live preview follows the changed source soon.
TEST_F(SourceModification, ApplyingToTheSourceReArmsThePanelsPreview) {
    window().TrackBars[2]->setValue(50);
    // Applying resets the last slider to −1 and sets the panel's preview timer to 100 ms.
    window().Proceed(true);
    EXPECT_EQ(window().LastSlider, -1);
    EXPECT_EQ(panel().PreviewTimer.interval(), 100);
    EXPECT_NE(p.main().SourceImage->Picture, source);
}

TEST_F(SourceModification, OkWithNothingMovedKeepsTheSourceAndStillStoresAStep) {
    const int steps = p.main().History.stepCount();
    // Even with no slider moved, OK stores a step while the source stays the same.
    window().Button2Click();
    EXPECT_EQ(p.main().SourceImage->Picture, source);
    EXPECT_EQ(p.main().History.stepCount(), steps + 1);
}

TEST_F(SourceModification, CancelChangesNothing) {
    window().TrackBars[0]->setValue(80);
    const int steps = p.main().History.stepCount();
    window().Button1Click();
    // Well past the 200 ms timer, so a preview still pending after Cancel would have fired by now.
    p.loop.advance(1000);
    EXPECT_EQ(p.main().SourceImage->Picture, source);
    EXPECT_EQ(p.main().History.stepCount(), steps);
}

TEST(SourceModificationCommand, OpensTheWindowUnlessBusy) {
    test::ProgramFixture p;
    p.main().ShowSourcePicture(test::SmallPhoto(200, 200));
    // While the guard holds the program busy the command opens nothing; once it is released, the
    // window shows.
    BusyGuard busy(p.program->run);
    p.main().ModifySourceImage1Click();
    EXPECT_FALSE(p.forms().sourceModification->isVisible());
    busy.release();
    p.main().ModifySourceImage1Click();
    EXPECT_TRUE(p.forms().sourceModification->isVisible());
    // It opens in the middle of the screen, not in a corner.
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint centre = p.forms().sourceModification->geometry().center();
    // Allows up to 4 pixels of Manhattan distance between the window's centre and the available
    // screen's centre.
    EXPECT_LE((centre - middle).manhattanLength(), 4) << centre.x() << "," << centre.y();
}

class SmallSourceModification : public SourceModification {
protected:
    // A 100 x 80 source is smaller than the 150 x 150 area, so the area cannot move from (0, 0)
    // and is white beyond the source.
    SmallSourceModification() : SourceModification(100, 80) {}
};

TEST_F(SmallSourceModification, KeepsTheAreaAtTheTopLeftCorner) {
    EXPECT_EQ(QPoint(window().PreviewLeft, window().PreviewTop), QPoint(0, 0));
    EXPECT_EQ(previewed(), Expected(0, 0));
    window().Image1MouseDown(10, 10);
    window().Image1MouseMove(0, 0);
    EXPECT_EQ(QPoint(window().PreviewLeft, window().PreviewTop), QPoint(0, 0));
}

}  // namespace
}  // namespace mq
