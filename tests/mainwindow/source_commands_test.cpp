// The main window's commands on the two pictures, driven as the menus and
// the mouse drive them.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

#include "imaging/ops/crop_resample.h"
#include "support/gradient_picture.h"
#include "support/program_fixture.h"
#include "tools/text_window.h"
#include "windows/print_preview_window.h"

namespace mq {
namespace {

using test::Gradient;

// CropBitmap cuts the copy in place. The right and bottom of the rectangle are one past the last
// kept pixel, as the crop cases show: a release at (60, 40) gives 61, 41.
Bitmap Cropped(Bitmap bmp, CropRect rect) {
    CropBitmap(bmp, rect.left, rect.top, rect.right, rect.bottom);
    return bmp;
}

class SourceCommandsTest : public testing::Test {
protected:
    // Every test starts from the 200 x 100 source and the 120 x 90 result, in a window shown at
    // 1000 x 700 so that the panes can be grabbed.
    SourceCommandsTest() {
        main.resize(1000, 700);
        main.show();
        main.ShowSourcePicture(source);
        main.ShowResultPicture(result);
    }

    void run(const char* command) {
        // Finds the action by its object name and triggers it, as a menu item or a shortcut would.
        main.findChild<QAction*>(QString::fromLatin1(command))->trigger();
    }

    // A press, moves and a release on a picture component, in its coordinates.
    void drag(PaneImage& image, QPoint from, QPoint to) {
        // Builds a mouse event at a component coordinate and hands it straight to that component's
        // handler rather than through Qt's event dispatch.
        auto send = [&image](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), QPointF(image.mapToGlobal(at)), Qt::LeftButton,
                              held, Qt::NoModifier);
            if (type == QEvent::MouseButtonPress) image.OnMouseDown(event);
            if (type == QEvent::MouseMove) image.OnMouseMove(event);
            if (type == QEvent::MouseButtonRelease) image.OnMouseUp(event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // Arms crop mode as the toolbar does; the next idle clears Busy.
    void armCrop() {
        run("CropStart");
        // CropStart leaves Busy set. Releasing every BusyGuard here does what the next idle would,
        // so the drag that follows is handled.
        BusyGuard::ReleaseAll(fixture.program->run);
    }

    test::ProgramFixture fixture;
    // main is a reference into fixture, so fixture must be declared above it.
    MainWindow& main = fixture.main();
    const Bitmap source = Gradient(200, 100, 1);
    const Bitmap result = Gradient(120, 90, 7);
};

TEST_F(SourceCommandsTest, CommandsCarryTheirShortcuts) {
    const std::pair<const char*, QKeySequence> rows[] = {
        {"Rotateleft1", QKeySequence(Qt::Key_L)},
        {"Rotateright1", QKeySequence(Qt::Key_R)},
        {"Invert1", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"Automaticcontrast1", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"Redimensionnerlimagesource1", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"Swap1", QKeySequence(Qt::Key_F12)},
        {"ModifySourceImage1", QKeySequence(Qt::Key_F9)},
        {"Ajoutdetexte1", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"Sketchit1", QKeySequence(Qt::Key_F10)},
        {"Imprimer1", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"Batchprocessing1", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"Script1", QKeySequence(Qt::Key_F5)},
        {"Unpetitcaf1", QKeySequence(Qt::Key_F2)},
        {"Aideenligne1", QKeySequence(Qt::Key_F1)},
        {"Quit1", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& [name, keys] : rows) {
        // The name is streamed with the check, so a failing row says which action it was.
        EXPECT_EQ(main.findChild<QAction*>(QString::fromLatin1(name))->shortcut(), keys) << name;
    }
}

// At zoom 50 the 200 x 100 source turns to 100 x 200 and is shown at 50 x 100; the 120 x 90 result
// turns to 90 x 120 and is shown at 45 x 60. Label1 reports the new source size.
TEST_F(SourceCommandsTest, QuarterTurnsTurnBothPicturesAndTheirSizes) {
    main.ZoomSlider.setPosition(50);
    run("Rotateright1");
    EXPECT_EQ(main.SourceImage->Picture.width(), 100);
    EXPECT_EQ(main.SourceImage->Picture.height(), 200);
    EXPECT_EQ(QSize(main.SourceWidth, main.SourceHeight), QSize(100, 200));
    EXPECT_EQ(QSize(main.ResultWidth, main.ResultHeight), QSize(90, 120));
    EXPECT_EQ(main.SourceImage->size(), QSize(50, 100));  // at the zoom
    EXPECT_EQ(main.ResultImage->size(), QSize(45, 60));
    EXPECT_TRUE(main.Label1->text().contains(QStringLiteral(" - 100x200 - "))) << main.Label1->text().toStdString();
    // The top-left pixel went to the top-right corner.
    EXPECT_EQ(GetRgb(main.SourceImage->Picture, 99, 0), GetRgb(source, 0, 0));
    // Turning left undoes the turn exactly on both pictures, pixel for pixel, and the zoom stays
    // at 50.
    run("Rotateleft1");
    EXPECT_EQ(main.SourceImage->Picture, source);
    EXPECT_EQ(main.ResultImage->Picture, result);
    EXPECT_EQ(main.ZoomSlider.Position(), 50);
}

// Both turns are refused while the text window is open. The result is compared with its state
// after the window was shown, not with the original picture.
TEST_F(SourceCommandsTest, QuarterTurnsWaitWhileTheTextWindowIsShown) {
    fixture.forms().text->show();
    const Bitmap withText = main.ResultImage->Picture;  // the live text is drawn on the result
    for (const char* command : {"Rotateright1", "Rotateleft1"}) {
        run(command);
        EXPECT_EQ(main.SourceImage->Picture, source) << command;
        EXPECT_EQ(main.ResultImage->Picture, withText) << command;
    }
    fixture.forms().text->hide();
}

// While the guard holds Busy, none of the listed commands changes either picture, the print
// preview stays hidden, and even online help asks no question.
TEST_F(SourceCommandsTest, PictureCommandsDoNothingWhileBusy) {
    const BusyGuard busy(fixture.program->run);
    for (const char* command : {"Rotateleft1", "Rotateright1", "Invert1", "Automaticcontrast1",
                                "Swap1", "Imprimer1", "Aideenligne1"}) {
        run(command);
        EXPECT_EQ(main.SourceImage->Picture, source) << command;
        EXPECT_EQ(main.ResultImage->Picture, result) << command;
    }
    EXPECT_FALSE(fixture.forms().printPreview->isVisible());
    EXPECT_TRUE(fixture.asker.questions.isEmpty());
}

TEST_F(SourceCommandsTest, InvertTurnsBothPicturesNegative) {
    // Invert makes the source exactly its per-channel negative and also changes the result;
    // NegativeImages applied once more brings both back.
    run("Invert1");
    Bitmap negative = source;
    InvertColours(negative);
    EXPECT_EQ(main.SourceImage->Picture, negative);
    EXPECT_NE(main.ResultImage->Picture, result);
    main.NegativeImages();
    EXPECT_EQ(main.SourceImage->Picture, source);
    EXPECT_EQ(main.ResultImage->Picture, result);
}

TEST_F(SourceCommandsTest, AutomaticContrastChangesOnlyTheSource) {
    run("Automaticcontrast1");
    EXPECT_NE(main.SourceImage->Picture, source);
    EXPECT_EQ(main.ResultImage->Picture, result);
    // Busy is cleared again once the contrast command has run.
    EXPECT_FALSE(main.Busy);
}

// The state set up first marks a source that was already worked on and a named effect. Swap resets
// all of it, because the old 120 x 90 result becomes a fresh source. A second swap restores both
// pictures.
TEST_F(SourceCommandsTest, SwapExchangesThePicturesAsANewSource) {
    main.FreshSource = false;
    main.ResultEffectName = QStringLiteral("Pencil sketch 1");
    main.Label4->setText(QStringLiteral("Pencil sketch 1   "));
    run("Swap1");
    EXPECT_EQ(main.SourceImage->Picture, result);
    EXPECT_EQ(main.ResultImage->Picture, source);
    EXPECT_EQ(QSize(main.SourceWidth, main.SourceHeight), QSize(120, 90));
    EXPECT_TRUE(main.FreshSource);
    EXPECT_TRUE(main.ResultEffectName.isEmpty());
    EXPECT_TRUE(main.Label4->text().isEmpty());
    EXPECT_TRUE(main.Label1->text().contains(QStringLiteral("120x90")));
    run("Swap1");
    EXPECT_EQ(main.SourceImage->Picture, source);
    EXPECT_EQ(main.ResultImage->Picture, result);
}

TEST_F(SourceCommandsTest, ResizingGivesBothPicturesTheNewSize) {
    // The 120 x 90 result is also brought to 50 x 30, whatever its shape, and ResultWidth and
    // ResultHeight follow.
    main.resizesource(50, 30);
    for (const Bitmap* picture : {&main.SourceImage->Picture, &main.ResultImage->Picture}) {
        EXPECT_EQ(picture->width(), 50);
        EXPECT_EQ(picture->height(), 30);
    }
    EXPECT_EQ(QSize(main.ResultWidth, main.ResultHeight), QSize(50, 30));
    EXPECT_TRUE(main.Label1->text().contains(QStringLiteral("50x30")));
}

// A width of 1 is dropped without a notice. A width of 40000 exceeds the picture limits and gives
// one notice naming the requested size, with both pictures unchanged.
TEST_F(SourceCommandsTest, ResizingRefusesSizesBelowTwoAndBeyondTheLimits) {
    main.resizesource(1, 30);
    EXPECT_EQ(main.SourceImage->Picture, source);
    EXPECT_TRUE(fixture.asker.notices.isEmpty());
    main.resizesource(40000, 30);
    EXPECT_EQ(main.SourceImage->Picture, source);
    EXPECT_EQ(main.ResultImage->Picture, result);
    ASSERT_EQ(fixture.asker.notices.size(), 1);
    EXPECT_TRUE(fixture.asker.notices[0].contains(QStringLiteral("40000 x 30")));
}

struct CropCase {
    const char* name;
    int zoom;
    // In the picture component's coordinates, which the zoom scales; cut is the expected rectangle
    // in picture pixels, with right and bottom exclusive.
    QPoint press, release;  // on the picture component
    CropRect cut;
};

// The corners are sorted: in Reverse, a press at (100, 50) and a release at (40, 10) cut 40, 10,
// 101, 51. PastTheRightEdge clamps the right side to the width of 200, and PastTheTopLeft clamps
// to 0, 0.
class CropTest : public SourceCommandsTest, public testing::WithParamInterface<CropCase> {};

TEST_P(CropTest, OkCutsTheSourceToTheDraggedPixels) {
    const CropCase& c = GetParam();
    main.ZoomSlider.setPosition(c.zoom);
    armCrop();
    drag(*main.SourceImage, c.press, c.release);
    // One question is asked, and the fixture's default answer lets the cut go ahead. Only the
    // source changes, and zoom, crop mode and Busy are back to normal afterwards.
    EXPECT_EQ(fixture.asker.questions.size(), 1);
    EXPECT_EQ(main.SourceImage->Picture, Cropped(source, c.cut));
    EXPECT_EQ(main.ResultImage->Picture, result);
    EXPECT_EQ(QSize(main.SourceWidth, main.SourceHeight), QSize(c.cut.width(), c.cut.height()));
    EXPECT_EQ(main.ZoomSlider.Position(), c.zoom);
    EXPECT_FALSE(main.CropMode);
    EXPECT_FALSE(main.Busy);
}

// The source is 200 x 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, CropTest,
    testing::Values(CropCase{"Forward", 100, {10, 10}, {60, 40}, {10, 10, 61, 41}},
                    CropCase{"Reverse", 100, {100, 50}, {40, 10}, {40, 10, 101, 51}},
                    // (30, 20) at 50 % is picture pixel (60, 40).
                    CropCase{"HalfZoom", 50, {30, 20}, {5, 5}, {10, 10, 61, 41}},
                    CropCase{"PastTheRightEdge", 100, {150, 10}, {900, 40}, {150, 10, 200, 41}},
                    CropCase{"PastTheTopLeft", 100, {20, 30}, {-50, -50}, {0, 0, 21, 31}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SourceCommandsTest, CancellingTheCropLeavesEverythingAsItWas) {
    main.ZoomSlider.setPosition(80);
    // Answering no ends crop mode and the drag without cutting anything, and the zoom set first is
    // kept.
    fixture.asker.answers = {false};
    armCrop();
    drag(*main.SourceImage, {10, 10}, {60, 40});
    EXPECT_EQ(fixture.asker.questions.size(), 1);
    EXPECT_EQ(main.SourceImage->Picture, source);
    EXPECT_EQ(main.ResultImage->Picture, result);
    EXPECT_EQ(main.ZoomSlider.Position(), 80);
    EXPECT_FALSE(main.CropMode);
    EXPECT_FALSE(main.CropDragging);
    EXPECT_FALSE(main.Busy);
}

// A drag on the result pane from (100, 80) back to (20, 30) cuts 81 x 51 out of the result and
// leaves the source alone.
TEST_F(SourceCommandsTest, ACropOnTheResultPaneCutsTheResult) {
    armCrop();
    drag(*main.ResultImage, {100, 80}, {20, 30});
    EXPECT_EQ(main.ResultImage->Picture, Cropped(result, {20, 30, 101, 81}));
    EXPECT_EQ(main.SourceImage->Picture, source);
    EXPECT_EQ(QSize(main.ResultWidth, main.ResultHeight), QSize(81, 51));
}

TEST_F(SourceCommandsTest, TheResultPaneTakesNoCropWhileBusy) {
    // Without the release that armCrop performs, the result pane ignores the drag, and crop mode
    // stays armed.
    run("CropStart");  // Busy stays set: no idle has run
    drag(*main.ResultImage, {100, 80}, {20, 30});
    EXPECT_TRUE(fixture.asker.questions.isEmpty());
    EXPECT_EQ(main.ResultImage->Picture, result);
    EXPECT_TRUE(main.CropMode);
}

// The source pane is grabbed during a drag from (20, 20) to (80, 60). The band raises red and blue
// at (50, 40) and leaves (150, 80) outside it untouched, while the Picture bitmap stays the
// original.
TEST_F(SourceCommandsTest, TheBandIsPaintedOverThePictureNotIntoIt) {
    const QImage before = main.SourcePane->grab().toImage();
    armCrop();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    main.SourceImageMouseDown(press);
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 60), QPointF(), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    main.SourceImageMouseMove(move);
    const QImage during = main.SourcePane->grab().toImage();
    EXPECT_EQ(main.SourceImage->Picture, source);

    const QPoint at = main.SourceImage->pos();
    const QColor inside(during.pixel(at + QPoint(50, 40))), was(before.pixel(at + QPoint(50, 40)));
    EXPECT_GT(inside.red(), was.red());
    EXPECT_GT(inside.blue(), was.blue());
    EXPECT_EQ(during.pixel(at + QPoint(150, 80)), before.pixel(at + QPoint(150, 80)));
    // A dotted outline down the band's left column.
    int dots = 0;
    // Column 20, rows 21 to 59, holds 39 pixels. Between 10 and 38 black pixels means an outline
    // that is neither missing nor solid.
    for (int y = 21; y < 60; ++y) dots += QColor(during.pixel(at + QPoint(20, y))) == Qt::black;
    EXPECT_GE(dots, 10);
    EXPECT_LT(dots, 39);
}

TEST_F(SourceCommandsTest, PrintShowsThePreviewOfTheResult) {
    run("Imprimer1");
    PrintPreviewWindow& preview = *fixture.forms().printPreview;
    EXPECT_TRUE(preview.isVisible());
    // The preview points at the result's own bitmap.
    EXPECT_EQ(preview.subject.picture(), &main.ResultImage->Picture);
    preview.hide();
}

// The first question is answered no and opens nothing; the second is answered yes and opens one
// https page. OpenWebPage is replaced, so nothing is really opened.
TEST_F(SourceCommandsTest, OnlineHelpOpensThePageOnlyAfterOk) {
    std::vector<QUrl> opened;
    main.OpenWebPage = [&opened](const QUrl& address) { opened.push_back(address); };
    fixture.asker.answers = {false, true};
    run("Aideenligne1");
    EXPECT_TRUE(opened.empty());
    run("Aideenligne1");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].scheme(), "https");
    EXPECT_EQ(fixture.asker.questions.size(), 2);
}

}  // namespace
}  // namespace mq
