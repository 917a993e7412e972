// The main window's panes at work: the zoom and its guards, the wheel, the
// typed and held zoom, the glide after a pan, the toolbar's zoom buttons and
// slots, the splitter, the keys and the full-screen view.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include "automation/batch_window.h"
#include "panel/settings_panel.h"
#include "support/case_name.h"
#include "support/program_fixture.h"
#include "support/uniform_picture.h"
#include "windows/full_screen_window.h"

namespace mq {
namespace {

// Every pane test starts with the main window shown at 981 x 642 and laid out for that size, so
// pane widths and splitter limits follow from those numbers.
class PaneTest : public ::testing::Test, public test::ProgramFixture {
protected:
    void SetUp() override {
        main().show();
        main().resize(981, 642);
        main().FormResize();
    }
    int zoom() { return main().ZoomSlider.Position(); }
    // Builds a key event and hands it straight to the window's handlers: KeyPress goes to
    // FormKeyDown, any other type to FormKeyUp.
    void key(QEvent::Type type, int which, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(type, which, modifiers);
        type == QEvent::KeyPress ? main().FormKeyDown(event) : main().FormKeyUp(event);
    }
    // The screen position carries the pointer and the local position stays at zero; button serves
    // both as the event's button and as the held buttons.
    QMouseEvent mouse(QEvent::Type type, Qt::MouseButton button, QPoint screen = {}) {
        return QMouseEvent(type, QPointF(), QPointF(screen), button, button, Qt::NoModifier);
    }
    // A client x over one of the three zoom buttons (15, 16, 17).
    int zoomButtonX(int index) { return main().icon[index - 1]->x() + 4 + 16; }
};

// Zoom 50 halves each picture, so 400 x 300 becomes 200 x 150 and 200 x 100 becomes 100 x 50. The
// source centre may move one pixel from rounding. A request for 4000 clamps to 1000, so the source
// grows tenfold to 4000 x 3000.
TEST_F(PaneTest, TheZoomResizesBothPicturesAroundTheirCentres) {
    main().ShowSourcePicture(test::Uniform(400, 300, 90));
    main().ShowResultPicture(test::Uniform(200, 100, 90));
    const QPoint sourceCentre = main().SourceImage->geometry().center();
    main().ZoomSlider.setPosition(50);
    EXPECT_EQ(main().SourceImage->size(), QSize(200, 150));
    EXPECT_EQ(main().ResultImage->size(), QSize(100, 50));
    EXPECT_LE((main().SourceImage->geometry().center() - sourceCentre).manhattanLength(), 1);
    EXPECT_EQ(main().Label2->text(), "50 %");
    main().ZoomSlider.setPosition(4000);
    EXPECT_EQ(zoom(), 1000);
    EXPECT_EQ(main().SourceImage->size(), QSize(4000, 3000));
}

// While busy, the label and the entry take 200 at once but the picture keeps 400 x 300. The next
// idle applies the pending zoom: 800 x 600.
TEST_F(PaneTest, AZoomChosenWhileBusyOnlyChangesTheLabelUntilBusyClears) {
    main().ShowSourcePicture(test::Uniform(400, 300, 90));
    const BusyGuard busy(program->run);
    main().ZoomSlider.setPosition(200);
    EXPECT_EQ(main().SourceImage->size(), QSize(400, 300));
    EXPECT_EQ(main().Label2->text(), "200 %");
    EXPECT_EQ(main().SkinEdit1->text(), "200");
    main().IdleHousekeeping();  // the idle clears Busy
    EXPECT_EQ(main().SourceImage->size(), QSize(800, 600));
}

// A notch of 120 steps the zoom by 5: 100 to 105, then two notches down to 95. A zero delta, a
// notch while busy and a notch in ManualBrushMode all leave 95.
TEST_F(PaneTest, TheWheelZoomsInFivesExceptWhileBusyOrRetouching) {
    main().FormMouseWheel(120);
    EXPECT_EQ(zoom(), 105);
    main().FormMouseWheel(-120);
    main().FormMouseWheel(-120);
    EXPECT_EQ(zoom(), 95);
    main().FormMouseWheel(0);
    BusyGuard busy(program->run);
    main().FormMouseWheel(120);
    busy.release();
    main().ManualBrushMode = true;
    main().FormMouseWheel(120);
    main().ManualBrushMode = false;
    EXPECT_EQ(zoom(), 95);
}

struct TypedCase {
    const char* name;
    const char* typed;
    int zoom;
};

class TypedZoomTest : public PaneTest, public ::testing::WithParamInterface<TypedCase> {};

// The entry opens showing 250. Return takes the typed text only if it is a whole number from 5 to
// 1000, then hides the entry. Empty text, 4, 1001 and a number beyond int keep 250 and leave the
// entry open.
TEST_P(TypedZoomTest, EnterTakesOnlyWholeNumbersFrom5To1000) {
    main().ZoomSlider.setPosition(250);
    main().Label2Click();
    EXPECT_TRUE(main().SkinEdit1->isVisibleTo(&main()));
    EXPECT_EQ(main().SkinEdit1->text(), "250");
    main().SkinEdit1->setText(QString::fromLatin1(GetParam().typed));
    main().SkinEdit1KeyPress(Qt::Key_Return);
    EXPECT_EQ(zoom(), GetParam().zoom);
    EXPECT_EQ(main().SkinEdit1->isVisibleTo(&main()), GetParam().zoom == 250);
}

INSTANTIATE_TEST_SUITE_P(Entry, TypedZoomTest,
                         ::testing::Values(TypedCase{"five", "5", 5}, TypedCase{"thousand", "1000", 1000},
                                           TypedCase{"too_large", "1001", 250},
                                           TypedCase{"too_small", "4", 250}, TypedCase{"empty", "", 250},
                                           TypedCase{"beyond_int", "99999999999", 250}),
                         test::CaseName());

TEST_F(PaneTest, EscapeHidesTheEntry) {
    main().Label2Click();
    main().SkinEdit1KeyPress(Qt::Key_Escape);
    EXPECT_FALSE(main().SkinEdit1->isVisibleTo(&main()));
    EXPECT_EQ(zoom(), 100);
}

// Keypad plus arms Timer3 at 25 ms. Each tick adds 3: 103, 106, 109. After release, 100 ms more
// change nothing, yet ZoomDirection and ZoomTicks (4) are kept for the next press.
TEST_F(PaneTest, AHeldZoomKeyAcceleratesUntilReleasedAndKeepsItsAcceleration) {
    key(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(main().ZoomKeyDown);
    EXPECT_EQ(main().Timer3.interval(), 25);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        loop.advance(25);
        seen.push_back(zoom());
    }
    EXPECT_EQ(seen, (std::vector<int>{103, 106, 109}));
    key(QEvent::KeyRelease, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_FALSE(main().ZoomKeyDown);
    loop.advance(100);
    EXPECT_EQ(zoom(), 109);
    EXPECT_EQ(main().ZoomDirection, kZoomIn);
    EXPECT_EQ(main().ZoomTicks, 4);
}

// While busy, 100 ms of held minus leave the zoom at 100 and ZoomTicks at 1. The release made
// while busy still counts: once busy ends, ZoomKeyDown is false and Timer3 disarmed, and a new
// plus press arms it again in the new direction.
TEST_F(PaneTest, TheHeldZoomWaitsWhileBusyAndAKeyReleasedThenDoesNotStick) {
    key(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier);
    BusyGuard busy(program->run);
    loop.advance(100);
    EXPECT_EQ(zoom(), 100);
    EXPECT_EQ(main().ZoomTicks, 1);
    key(QEvent::KeyRelease, Qt::Key_Minus, Qt::KeypadModifier);
    busy.release();
    EXPECT_FALSE(main().ZoomKeyDown);
    EXPECT_FALSE(main().Timer3.armed());
    key(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(main().ZoomDirection, kZoomIn);
    EXPECT_TRUE(main().Timer3.armed());
}

// A 20-pixel drag and release arm AccelTimer at 100 ms. The expected steps fit each step being 85
// % of the one before, cut to a whole number: 40, then 34, then 28.9 cut to 28, and so on down to
// 1. The next step would be 0, and the timer stops.
TEST_F(PaneTest, AFlingGlidesWithDecayingSpeedAndStops) {
    main().ShowSourcePicture(test::Uniform(4000, 3000, 90));
    main().ShowResultPicture(test::Uniform(4000, 3000, 90));
    QMouseEvent press = mouse(QEvent::MouseButtonPress, Qt::LeftButton, {100, 100});
    main().SourceImageMouseDown(press);
    QMouseEvent move = mouse(QEvent::MouseMove, Qt::LeftButton, {120, 120});
    main().SourceImageMouseMove(move);
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {120, 120});
    main().SourceImageMouseUp(release);
    EXPECT_EQ(main().AccelTimer.interval(), 100);
    const int resultOffset = main().ResultImage->x() - main().SourceImage->x();
    std::vector<int> moves;
    for (int x = main().SourceImage->x(); main().AccelTimer.armed(); x = main().SourceImage->x()) {
        loop.advance(100);
        moves.push_back(main().SourceImage->x() - x);
    }
    EXPECT_EQ(moves, (std::vector<int>{40, 34, 28, 23, 19, 16, 13, 11, 9, 7, 5, 4, 3, 2, 1}));
    EXPECT_EQ(main().ResultImage->x() - main().SourceImage->x(), resultOffset);  // both moved together
}

// A drag of 9000 to the right and down is clamped. The 4000 x 3000 source stops at 0,0, so no
// empty pane shows at its top left. The 100 x 80 result stops at the pane's bottom-right corner,
// pane width minus 100, still wholly inside.
TEST_F(PaneTest, APanNeverUncoversThePaneNorPushesASmallPictureOut) {
    main().ShowSourcePicture(test::Uniform(4000, 3000, 90));
    main().ShowResultPicture(test::Uniform(100, 80, 90));
    QMouseEvent press = mouse(QEvent::MouseButtonPress, Qt::LeftButton, {0, 0});
    main().ResultImageMouseDown(press);
    QMouseEvent move = mouse(QEvent::MouseMove, Qt::LeftButton, {9000, 9000});
    main().ResultImageMouseMove(move);
    EXPECT_EQ(main().SourceImage->pos(), QPoint(0, 0));
    EXPECT_EQ(main().ResultImage->x(), main().ScrollBox2->width() - 100);
    EXPECT_EQ(main().ResultImage->y(), main().ScrollBox2->height() - 80);
}

// The same release with velocity 40, 8 starts no glide while busy and starts one once busy has
// been released.
TEST_F(PaneTest, TheResultPaneGlidesFromEightButNotWhileBusy) {
    main().PanVelocityX = 40;
    main().PanVelocityY = 8;
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
    BusyGuard busy(program->run);
    main().ResultImageMouseUp(release);
    EXPECT_FALSE(main().AccelTimer.armed());
    busy.release();
    main().ResultImageMouseUp(release);
    EXPECT_TRUE(main().AccelTimer.armed());
}

// A right click on button 15 drops 105 to 5, and one on button 17 raises 900 to 1000. A left click
// on button 16 resets the zoom to 100.
TEST_F(PaneTest, RightClicksOnTheZoomButtonsStepTheZoom) {
    main().ZoomSlider.setPosition(105);
    main().highlightMouseUp(zoomButtonX(15), Qt::RightButton);
    EXPECT_EQ(zoom(), 5);
    main().ZoomSlider.setPosition(900);
    main().highlightMouseUp(zoomButtonX(17), Qt::RightButton);
    EXPECT_EQ(zoom(), 1000);
    main().highlightMouseUp(zoomButtonX(16), Qt::LeftButton);
    EXPECT_EQ(zoom(), 100);
}

// A height of 491 plus the menu bar and an offset of -107 give a 500 x 400 source pane. The fit of
// a 2000 x 1000 picture is 25 %, which makes it 500 x 250, placed at y = (400 - 250) / 2 = 75.
TEST_F(PaneTest, FitTakesTheWiderPaneAndItsPicture) {
    // A source pane of 500 x 400 beside a narrower result pane.
    main().resize(800, 491 + main().ActionMainMenuBar1->sizeHint().height());
    main().SplitterOffset = -107;
    main().FormResize();
    ASSERT_EQ(main().ScrollBox1->size(), QSize(500, 400));
    main().ShowSourcePicture(test::Uniform(2000, 1000, 90));
    main().highlightMouseUp(zoomButtonX(16), Qt::RightButton);
    EXPECT_EQ(zoom(), 25);
    EXPECT_EQ(main().SourceImage->pos(), QPoint(0, 75));
}

// Pressing button 17 arms Timer3 at 10 ms, and one tick gives 103. A release while busy still
// disarms the timer and clears the direction; a press while busy arms nothing.
TEST_F(PaneTest, AHeldToolbarZoomEndsOnReleaseEvenWhileBusy) {
    main().highlightMouseDown(zoomButtonX(17), Qt::LeftButton);
    EXPECT_EQ(main().Timer3.interval(), 10);
    loop.advance(10);
    EXPECT_EQ(zoom(), 103);
    const BusyGuard busy(program->run);
    main().highlightMouseUp(zoomButtonX(17), Qt::LeftButton);
    EXPECT_FALSE(main().Timer3.armed());
    EXPECT_EQ(main().ZoomDirection, kNoZoomDirection);
    EXPECT_EQ(main().ZoomTicks, 1);
    main().highlightMouseDown(zoomButtonX(17), Qt::LeftButton);  // a press while busy does nothing
    EXPECT_FALSE(main().Timer3.armed());
}

// The x of 155 + 4 + 10 lies over the undo icon. A press there triggers Annuler1 only after
// ShowHistoryIcon(5, true) shows its active icon.
TEST_F(PaneTest, TheUndoSlotRunsOnlyWhileItsActiveIconShows) {
    auto* undo = main().findChild<QAction*>(QStringLiteral("Annuler1"));
    undo->setEnabled(true);
    int runs = 0;
    QObject::connect(undo, &QAction::triggered, [&runs] { ++runs; });
    const int x = 155 + 4 + 10;
    main().highlightMouseDown(x, Qt::LeftButton);
    EXPECT_EQ(runs, 0);
    main().ShowHistoryIcon(5, true);
    main().highlightMouseDown(x, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
}

// icon[10] is enabled and disabled together with Imprimer1; a non-null pixmap on icon[0] shows the
// theme's pictures were loaded.
TEST_F(PaneTest, IconsFollowTheirCommandsBeingEnabled) {
    auto* print = main().findChild<QAction*>(QStringLiteral("Imprimer1"));
    print->setEnabled(false);
    EXPECT_FALSE(main().icon[10]->isEnabled());
    print->setEnabled(true);
    EXPECT_TRUE(main().icon[10]->isEnabled());
    EXPECT_FALSE(main().icon[0]->pixmap().isNull());  // the theme has the pictures
}

// From offset 200, a double-click followed by a release at 3 centres the splitter: offset 0, and
// the source pane gets half the width minus 7 (483 at width 981).
TEST_F(PaneTest, ASplitterDoubleClickCentresItWhateverItsPosition) {
    main().SplitterOffset = 200;
    main().FormResize();
    main().ResizeImageDblClick();
    main().ResizeImageMouseUp(3);
    EXPECT_EQ(main().SplitterOffset, 0);
    EXPECT_EQ(main().ScrollBox1->width(), main().width() / 2 - 7);
}

// A release far past the left edge clamps the offset to half the width minus 10 (480 at width
// 981), leaving a source pane 3 pixels wide.
TEST_F(PaneTest, ASplitterReleasedBeyondTheLeftEdgeLeavesTheSourcePaneThreePixelsWide) {
    main().ResizeImageMouseUp(-5000);
    EXPECT_EQ(main().SplitterOffset, main().width() / 2 - 10);
    EXPECT_EQ(main().ScrollBox1->width(), 3);
}

// Right sets the offset to minus the same limit, so the result pane keeps 2 pixels plus the
// width's odd one (3 at 981). Left gives the 3-pixel source pane, and Up centres the splitter
// again.
TEST_F(PaneTest, ArrowKeysSendTheSplitterToTheEdgesAndBack) {
    key(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(main().SplitterOffset, -(main().width() / 2 - 10));
    EXPECT_EQ(main().ScrollBox2->width(), 2 + main().width() % 2);
    key(QEvent::KeyRelease, Qt::Key_Left);
    EXPECT_EQ(main().ScrollBox1->width(), 3);
    key(QEvent::KeyRelease, Qt::Key_Up);
    EXPECT_EQ(main().SplitterOffset, 0);
}

// Two End releases switch long names on and then off, each with its own notice.
TEST_F(PaneTest, EndTogglesLongFileNames) {
    key(QEvent::KeyRelease, Qt::Key_End);
    key(QEvent::KeyRelease, Qt::Key_End);
    EXPECT_EQ(asker.notices, (QStringList{"Long filenames ON", "Long filenames OFF"}));
    EXPECT_FALSE(main().LongFileNames);
}

// Escape asks nothing when no run is under way, nor while the batch window shows. With the answers
// no then yes, the first question leaves CancelRequested false and the second sets it; the panel
// stays visible throughout.
TEST_F(PaneTest, EscapeAsksToStopOnlyARunOutsideBatchProcessing) {
    key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_TRUE(asker.questions.isEmpty());
    const BusyGuard busy(program->run);
    forms().batch->show();
    key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_TRUE(asker.questions.isEmpty());
    forms().batch->hide();
    program->run.CancelRequested = false;  // the settings panel stops its preview when windows come and go
    asker.answers = {false, true};
    key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_FALSE(program->run.CancelRequested);
    key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(asker.questions.size(), 2);
    EXPECT_TRUE(program->run.CancelRequested);
    EXPECT_TRUE(forms().panel->isVisible());
}

// closer fires every millisecond while the full-screen view waits. Once the view is shown, it
// records Image1's geometry and closes the view; that geometry must equal FullScreenFit for the
// primary screen. Afterwards a press does not start panning while FullScreenShown holds, and
// FullScreenShown clears within 300 ms of loop time.
TEST_F(PaneTest, ADoubleClickShowsThePictureFittedFullScreenAndGuardsThePanesAfterwards) {
    main().ShowSourcePicture(test::Uniform(300, 400, 90));
    FullScreenWindow& view = *forms().fullScreen;
    QRect shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!view.FullScreenShown()) return;
        shown = view.Image1->geometry();
        view.close();
    });
    closer.start(1);
    main().SourceImageDblClick();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const Box fit = FullScreenFit(screen.width(), screen.height(), 300, 400);
    EXPECT_EQ(shown, QRect(fit.left, fit.top, fit.width, fit.height));
    EXPECT_TRUE(main().FullScreenShown);
    QMouseEvent press = mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    main().SourceImageMouseDown(press);
    EXPECT_FALSE(main().Panning);
    loop.advance(300);
    EXPECT_FALSE(main().FullScreenShown);
}

// The black picture makes the inside pixel black, whatever the style. The pixel just below the
// picture is the shadow, whose red depends on the style and on whether a hatching line falls
// there.
TEST_F(PaneTest, APaneRenderedOffscreenShowsTheShadowInTheStyleColours) {
    main().ShowSourcePicture(test::Uniform(200, 150, 0));
    const QRect at = main().SourceImage->geometry();
    const auto below = [&] {
        const QImage pane = main().SourcePane->grab().toImage();
        return pane.pixelColor(at.center().x(), at.bottom() + 1);
    };
    const auto inside = [&] { return main().SourcePane->grab().toImage().pixelColor(at.center()); };
    main().CharcoalItemClick();
    EXPECT_EQ(inside(), QColor(0, 0, 0));
    // The fill (44) or a hatching line (50), darkened by 35 %.
    EXPECT_TRUE(below().red() == 29 || below().red() == 33) << below().red();
    main().SlateItemClick();
    EXPECT_TRUE(below().red() == 112 || below().red() == 101 || below().red() == 102) << below().red();
}

}  // namespace
}  // namespace mq
