// The retouch brush in the program: the panel's switch, strokes on the
// result pane rendered with the chosen effect and stored as history steps,
// and the stroke's own flag keeping the launcher, the live preview and a
// second stroke out.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QMouseEvent>
#include <QSlider>

#include "panel/settings_panel.h"
#include "imaging/runs/effect_catalogue.h"
#include "mainwindow/main_window.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"
#include "support/uniform_picture.h"
#include "tools/retouch_brush_window.h"
#include "tools/text_window.h"

namespace mq {
namespace {

// Each test starts from a 96 x 64 photo as the source and a flat grey result of value 30, so any
// pixel a stroke touches shows up against 30, 30, 30.
class RetouchBrush : public ::testing::Test, public test::ProgramFixture {
public:
    // The zoom is set to 100 so that a point on the result pane is the same pixel of the result
    // picture, and the tests can press at (30, 20) and read pixel (30, 20). The frame-only row and
    // brush size 20 are the defaults that the tests change.
    RetouchBrush() {
        main().ShowSourcePicture(source);
        main().ShowResultPicture(test::Uniform(96, 64, 30));
        main().ZoomSlider.setPosition(100);
        panel().LeftButtonDown = [] { return false; };
        choose(runs::kFrameOnlyRow);
        brush().SizeSlider->setValue(20);
    }

    SettingsPanel& panel() { return *forms().panel; }
    RetouchBrushWindow& brush() { return *forms().retouchBrush; }
    const Bitmap& result() { return main().ResultImage->Picture; }

    // Selecting and writing a row is followed by idle(), because changing the row can leave the
    // stop flag or a preview effect raised, and either one holds a stroke or the launcher off.
    void choose(int row) {
        panel().SelectRow(row);
        panel().WriteRowText(row);
        idle();
    }
    // Does what the program's idle handler does between events: it lowers the stop flag and clears
    // the running preview's effect number.
    void idle() {
        program->run.CancelRequested = false;
        program->run.PreviewEffect = 0;
    }
    // The left button is always the button that changed; `held` is the set still down after the
    // event, which is why release passes Qt::NoButton.
    static QMouseEvent mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        return QMouseEvent(type, QPointF(at), QPointF(at), Qt::LeftButton, held, Qt::NoModifier);
    }
    void press(QPoint at) {
        QMouseEvent e = mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        main().ResultImageMouseDown(e);
    }
    void drag(QPoint at) {
        QMouseEvent e = mouse(QEvent::MouseMove, at, Qt::LeftButton);
        main().ResultImageMouseMove(e);
    }
    void release(QPoint at) {
        QMouseEvent e = mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
        main().ResultImageMouseUp(e);
    }
    // The first drag is at the press point so that a stamp lands there before the single move to
    // the end point. Each move stamps once, so the stroke leaves a stamp at each end.
    void stroke(QPoint from, QPoint to) {
        press(from);
        drag(from);
        drag(to);
        release(to);
    }

    // This member is initialised before the constructor body runs, so ShowSourcePicture already
    // sees the photo.
    const Bitmap source = test::SmallPhoto(96, 64);
};

// Switching the mode on stores one history step and sizes the mask to the 96 x 64 result. The
// cursor width follows zoom x size div 120, plus one: size 60 at 100 % gives 50 + 1 = 51, doubling
// gives 102, and zoom 200 gives 100 + 1 = 101, doubled to 202.
TEST_F(RetouchBrush, TheSwitchTurnsTheModeOnWithTheBrushCursorAndOffAgain) {
    const int steps = main().History.stepCount();
    panel().RetouchButtonClick();
    EXPECT_TRUE(main().ManualBrushMode);
    EXPECT_TRUE(brush().isVisible());
    EXPECT_EQ(main().History.stepCount(), steps + 1);
    EXPECT_EQ(main().Retouch.mask.width(), 96);
    EXPECT_EQ(main().Retouch.mask.height(), 64);
    ASSERT_EQ(main().ResultImage->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(main().ResultImage->cursor().pixmap().width(), 17) << "100 % x 20 div 120 is clamped to 16, plus one";
    brush().SizeSlider->setValue(60);
    EXPECT_EQ(main().ResultImage->cursor().pixmap().width(), 51);
    brush().DoubleBox->click();
    EXPECT_EQ(main().ResultImage->cursor().pixmap().width(), 102);
    main().ZoomSlider.setPosition(200);
    EXPECT_EQ(main().ResultImage->cursor().pixmap().width(), 2 * 101) << "the zoom rebuilds the cursor";

    // The second click turns the mode off, empties the mask and puts the open-hand cursor back.
    panel().RetouchButtonClick();
    EXPECT_FALSE(main().ManualBrushMode);
    EXPECT_FALSE(brush().isVisible());
    EXPECT_TRUE(main().Retouch.mask.empty());
    EXPECT_EQ(main().ResultImage->cursor().shape(), Qt::OpenHandCursor);
}

// With frame-only chosen, both end stamps paint the source's own pixels back. The whole stroke
// adds one history step, and afterwards Busy, the stroke flag and the tip are all down again.
TEST_F(RetouchBrush, AStrokeOfFrameOnlyPaintsTheSourceBackAndCanBeUndone) {
    panel().RetouchButtonClick();
    const int steps = main().History.stepCount();
    press({30, 20});
    drag({30, 20});
    EXPECT_EQ(GetRgb(result(), 30, 20), (Rgb{150, 0, 150})) << "the trace shows while dragging";
    drag({50, 20});
    release({50, 20});
    EXPECT_EQ(GetRgb(result(), 30, 20), GetRgb(source, 30, 20));
    EXPECT_EQ(GetRgb(result(), 50, 20), GetRgb(source, 50, 20));
    EXPECT_NE(GetRgb(result(), 40, 20), GetRgb(source, 40, 20)) << "each move stamps once: between the stamps the tip fades out";
    EXPECT_EQ(GetRgb(result(), 40, 50), (Rgb{30, 30, 30})) << "away from the stroke the result stays";
    EXPECT_EQ(main().History.stepCount(), steps + 1);
    EXPECT_FALSE(main().Busy);
    EXPECT_FALSE(program->run.StrokeRendering);
    EXPECT_FALSE(main().Retouch.tip);
    EXPECT_FALSE(panel().isVisible()) << "the panel is hidden while a stroke renders";

    // Undo takes the stroke back: the green channel at (40, 20) returns to within 2 of 30.
    main().UndoClick();
    EXPECT_NEAR(GetRgb(result(), 40, 20).g, 30, 2) << "undo takes the stroke back";
}

// The bound (|aim - was| x 13 + 254) div 255 is about 5 % of the distance, rounded up. If the
// source's green is 230, the distance from 30 is 200, so the change may be at most (2600 + 254)
// div 255 = 11.
TEST_F(RetouchBrush, AtOpacityFiveAStrokeChangesTheResultByAFewPerCent) {
    panel().RetouchButtonClick();
    brush().OpacitySlider->setValue(5);
    stroke({40, 30}, {40, 30});
    const Rgb was{30, 30, 30}, now = GetRgb(result(), 40, 30), aim = GetRgb(source, 40, 30);
    EXPECT_NE(now, was);
    EXPECT_LE(std::abs(now.g - was.g), (std::abs(aim.g - was.g) * 13 + 254) / 255);
}

// A press on the picture followed by a release far outside it renders nothing and adds no history
// step, yet it still lowers Busy and clears the tip.
TEST_F(RetouchBrush, AReleaseOffThePictureRendersNothing) {
    panel().RetouchButtonClick();
    const int steps = main().History.stepCount();
    press({10, 10});
    release({-400, -300});
    EXPECT_EQ(result(), test::Uniform(96, 64, 30));
    EXPECT_EQ(main().History.stepCount(), steps);
    EXPECT_FALSE(main().Busy);
    EXPECT_FALSE(main().Retouch.tip);
}

// The text window is marked as showing by hand, so the only thing that lowers TextShown is the
// stroke itself.
TEST_F(RetouchBrush, AStrokeForgetsTheLiveTextSoItsSavedAreaIsNeverPastedBack) {
    ASSERT_NE(forms().text, nullptr);
    panel().RetouchButtonClick();
    forms().text->TextShown = true;
    stroke({40, 30}, {40, 30});
    EXPECT_FALSE(forms().text->TextShown);
}

// Effect 0 would leave PreviewEffect at 0; the stroke's own flag holds for
// every effect.
TEST_F(RetouchBrush, WhileAStrokeRendersTheLauncherThePreviewAndAnotherStrokeWait) {
    // A pencil-sketch row is used so that PreviewEffect alone could not explain the waiting. The
    // stroke flag is raised by hand, without any stroke, so the test has to lower it again itself.
    choose(runs::kFirstEffectRow);
    panel().RetouchButtonClick();
    program->run.StrokeRendering = true;
    press({30, 20});
    EXPECT_FALSE(main().Retouch.tip) << "no second stroke";
    main().LauncherTimer.setInterval(400);
    main().LauncherTimerTimer();
    EXPECT_TRUE(main().LauncherTimer.armed()) << "the launcher tries again later";
    panel().show();
    panel().PreviewResult = Bitmap(3, 3);
    panel().PreviewTimerTimer();
    EXPECT_EQ(panel().PreviewResult.width(), 3) << "no preview renders";
    program->run.StrokeRendering = false;
}

// The stroke runs along y = 30, so (60, 60), 30 pixels below it, keeps its grey. The stroke
// renders without setting PreviewEffect.
TEST_F(RetouchBrush, AStrokeOfPencilSketchOneRendersTheSketchUnderTheBrush) {
    choose(runs::kFirstEffectRow);
    panel().RetouchButtonClick();
    stroke({30, 30}, {60, 30});
    EXPECT_NE(GetRgb(result(), 60, 30), (Rgb{30, 30, 30}));
    EXPECT_EQ(GetRgb(result(), 60, 60), (Rgb{30, 30, 30}));
    EXPECT_EQ(program->run.PreviewEffect, 0);
    EXPECT_FALSE(main().Busy);
}

// Pencil sketch 1 turns the stroke's area by 40 degrees: across a panorama
// that turned area would be higher than the limit.
TEST_F(RetouchBrush, AStrokeWhoseWorkPictureIsBeyondTheLimitsSaysSoNamingThePhotograph) {
    // A 24000-pixel-wide panorama makes the work picture too large. The refusal quotes the
    // photograph's 24000 x 40, not the work picture's size, and both the result and the history
    // are left unchanged.
    main().ShowSourcePicture(test::SmallPhoto(24000, 40));
    main().ShowResultPicture(test::Uniform(24000, 40, 30));
    choose(runs::kFirstEffectRow);
    panel().RetouchButtonClick();
    const int steps = main().History.stepCount();
    stroke({10, 20}, {23990, 20});
    EXPECT_EQ(asker.notices, QStringList{QStringLiteral("The effect's work picture for this photograph (24000 x 40) "
                                                        "would exceed the limit of 32768 x 15001 pixels.")});
    EXPECT_EQ(result(), test::Uniform(24000, 40, 30));
    EXPECT_EQ(main().History.stepCount(), steps);
}

// isVisibleTo(&main()) checks visibility against the window, so these checks hold even though the
// window is never shown. After the stroke the bar is hidden again, while the label and the menu
// bar are visible.
TEST_F(RetouchBrush, TheProgressDisplayAnEngineOpenedDuringAStrokeIsClosed) {
    // "Pencil sketch 2 (b&w)", whose engine reports its rows from the first
    // of a box over 99 rows high, up to 99 % of them.
    main().ShowSourcePicture(test::SmallPhoto(240, 160));
    main().ShowResultPicture(test::Uniform(240, 160, 30));
    choose(2);
    panel().RetouchButtonClick();
    brush().SizeSlider->setValue(150);
    stroke({120, 80}, {120, 80});
    EXPECT_NE(GetRgb(result(), 120, 80), (Rgb{30, 30, 30}));
    EXPECT_FALSE(main().ProgressBar1->isVisibleTo(&main()));
    EXPECT_TRUE(main().Label1->isVisibleTo(&main()));
    EXPECT_TRUE(main().ActionMainMenuBar1->isVisibleTo(&main()));
}

// Closing the brush window ends the mode, empties the mask, shows the panel again and raises the
// stop flag.
TEST_F(RetouchBrush, ClosingTheBrushWindowEndsRetouchModeAndShowsThePanel) {
    panel().RetouchButtonClick();
    panel().hide();
    brush().close();
    EXPECT_FALSE(main().ManualBrushMode);
    EXPECT_TRUE(main().Retouch.mask.empty());
    EXPECT_TRUE(panel().isVisible());
    EXPECT_TRUE(program->run.CancelRequested);
}

// Near a pane edge beyond which the picture reaches, the pictures scroll by
// a step that grows by one for every 3 pixels nearer the edge.
TEST_F(RetouchBrush, TheEdgeScrollMovesBothPicturesTowardTheHiddenPart) {
    // The source, 900 x 700, is 100 pixels smaller each way than the 1000 x 800 result, so keeping
    // it centred puts it 50 pixels right of and below the result.
    main().ShowSourcePicture(test::SmallPhoto(900, 700));
    main().ShowResultPicture(test::Uniform(1000, 800, 30));
    QWidget& pane = *main().ResultImage->parentWidget();
    pane.resize(600, 400);
    const int bw = pane.width(), bh = pane.height();
    main().ResultImage->move(-100, -60);
    // From (-100, -60): the x step is (50 - 20) div 3 + 1 = 11 and the y step is (50 - 44) div 3 +
    // 1 = 3, giving (-89, -57).
    main().RetouchEdgeScroll({20, 44});  // steps (50 - 20) div 3 + 1 and (50 - 44) div 3 + 1
    EXPECT_EQ(main().ResultImage->pos(), QPoint(-89, -57));
    EXPECT_EQ(main().SourceImage->pos(), QPoint(-89 + 50, -57 + 50)) << "the source stays centred on the result";

    main().ResultImage->move(bw - 1000 + 5, bh - 800 + 5);
    // At the bottom-right, bw - 50 - (bw - 1) = -49 and -49 div 3 = -16, so the step is 17. For y,
    // -20 div 3 = -6, so the step is 7. The result moves up and left by these steps.
    main().RetouchEdgeScroll({bw - 1, bh - 30});  // |(bw - 50 - cx) div 3| + 1 = 17, then 7
    EXPECT_EQ(main().ResultImage->pos(), QPoint(bw - 1000 + 5 - 17, bh - 800 + 5 - 7));

    // With the picture's top-left corner at the pane's corner, nothing lies hidden to the top or
    // left, so a point near that corner scrolls nothing.
    main().ResultImage->move(0, 0);
    main().RetouchEdgeScroll({10, 10});
    EXPECT_EQ(main().ResultImage->pos(), QPoint(0, 0)) << "nothing lies beyond the top-left edges";
}

}  // namespace
}  // namespace mq
