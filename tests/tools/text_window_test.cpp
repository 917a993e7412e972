// The text window in the program: live text over a saved area that Cancel
// puts back exactly, the shadow one pixel right and down, typed positions,
// presets inside a framed picture, the trailing blank, OK with its undo
// step, the font and colour dialogs, the key hand-over, and replacements of
// the result picture that never get an old area pasted into them, a text
// far wider than the picture drawn at the picture's cost, and a text too long
// to be drawn taken away with the reason shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "panel/settings_panel.h"
#include "mainwindow/main_window.h"
#include "support/peak_memory.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"
#include "support/uniform_picture.h"
#include "tools/text_window.h"
#include "textdraw/anti_alias_text.h"

namespace mq {
namespace {

// One uniform colour, so every pixel that differs from it is ink of the text or its shadow.
constexpr Rgb kPictureGround{60, 110, 150};

Bitmap PictureGround(int width, int height) { return test::Uniform(width, height, kPictureGround); }

// The bounding box of the pixels that differ between two pictures.
QRect Changed(const Bitmap& before, const Bitmap& after) {
    // Starts as an empty QRect and unites a 1 x 1 rectangle per differing pixel; the loops use the
    // second picture's size, so the first must be at least as large.
    QRect box;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (GetRgb(before, x, y) != GetRgb(after, x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

class TextWindowTest : public ::testing::Test {
protected:
    // Each test starts on a plain 300 x 200 ground as both source and result.
    TextWindowTest() { showPictures(PictureGround(300, 200)); }
    void showPictures(const Bitmap& picture) {
        main().ShowSourcePicture(picture);
        main().ShowResultPicture(picture);
    }
    MainWindow& main() { return p.main(); }
    TextWindow& window() { return *p.forms().text; }
    Bitmap& result() { return main().ResultImage->Picture; }
    void usePosition(int x, int y) {
        // Position 0 means the user's own X and Y; they must be set before show for the first
        // drawing to use them.
        window().TextPosition = 0;
        window().UserTextX = x;
        window().UserTextY = y;
    }

    test::ProgramFixture p;
};

TEST_F(TextWindowTest, CancelLeavesTheResultExactlyAsBefore) {
    showPictures(test::SmallPhoto(300, 200));
    const Bitmap before = result();
    const int steps = main().History.stepCount();
    window().show();
    EXPECT_TRUE(window().TextShown);
    EXPECT_NE(result(), before);
    // Moving the text and the X bar first makes Cancel put back the area saved at the latest
    // place, not the first one.
    window().PositionBoxChange(1);  // moved to another place first
    window().XScroll->setValue(window().XScroll->minimum());
    window().Button3Click();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(window().TextShown);
    EXPECT_EQ(result(), before);
    EXPECT_EQ(main().History.stepCount(), steps);
}

TEST_F(TextWindowTest, TheShadowIsBlackOnePixelRightAndDownUnderTheText) {
    usePosition(40, 60);
    window().show();
    const int x = window().TextX, y = window().TextY;
    // The text is drawn 1 left and 5 above the chosen position: (40, 60) gives (39, 55).
    EXPECT_EQ(QPoint(x, y), QPoint(39, 55));
    const QString text = window().TextEdit->text() + QStringLiteral(" ");
    Bitmap expected = PictureGround(300, 200);
    // Black at (x + 1, y + 1) first, then white at (x, y), so the white letters lie over the
    // shadow.
    WriteAntiAlias(expected, window().CanvasFont, Qt::black, x + 1, y + 1, text);
    WriteAntiAlias(expected, window().CanvasFont, Qt::white, x, y, text);
    EXPECT_EQ(result(), expected);

    window().CheckBox1->setChecked(false);
    // Unchecking the box and running its handler redraws the text without the shadow.
    window().CheckBox1Click();
    Bitmap plain = PictureGround(300, 200);
    WriteAntiAlias(plain, window().CanvasFont, Qt::white, x, y, text);
    EXPECT_EQ(result(), plain);
}

struct TypedCase {
    const char* typed;
    int position;  // of XScroll afterwards
    const char* shown;
};

TEST_F(TextWindowTest, ATypedXIsTakenOnlyAsDigitsWithinThePicture) {
    usePosition(40, 60);
    window().show();
    // Applied in order, so a refused entry shows the last good value: "12a", "−5" and "301" keep
    // 120, "300" is taken as the picture's width, eleven digits are cut to 300, and an empty field
    // shows the current 40 again.
    const TypedCase cases[] = {
        {"", 40, "40"}, {"120", 120, "120"}, {"12a", 120, "120"}, {"-5", 120, "120"},
        {"301", 120, "120"}, {"300", 300, "300"}, {"99999999999", 300, "300"}, {"0", 0, "0"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        window().XEdit->setText(QString::fromLatin1(c.typed));
        window().XEditChange();
        EXPECT_EQ(window().XScroll->value(), c.position);
        EXPECT_EQ(window().XEdit->text(), QString::fromLatin1(c.shown));
    }
    // The last accepted X, 0, is drawn one pixel left of it.
    EXPECT_EQ(window().TextX, -1);  // the text followed the last position
}

TEST_F(TextWindowTest, PresetsOfAFramedResultPlaceTheTextInsideThePicture) {
    // A 240 x 140 picture with a frame of 30 on every side.
    main().ShowSourcePicture(PictureGround(240, 140));
    main().ShowResultPicture(PictureGround(300, 200));
    p.forms().panel->AddFrameBox->setChecked(true);
    window().show();
    const QSize text = window().MeasuredText();
    const int W = text.width(), H = text.height();
    // Columns are 33 from either side and centred; rows are 33 from the top, centred, and 30 − 3
    // from the bottom; preset 1 to 9 runs along the rows, so column (preset − 1) % 3 and row
    // (preset − 1) / 3.
    const int xs[] = {33, (300 - W) / 2, 300 - 33 - W};
    const int ys[] = {33, (200 - H) / 2, 200 - 30 + 3 - H};
    for (int preset = 1; preset <= 9; ++preset) {
        SCOPED_TRACE(preset);
        window().PositionBox->setCurrentIndex(preset);
        window().PositionBoxChange(preset);
        EXPECT_EQ(window().XScroll->value(), xs[(preset - 1) % 3]);
        EXPECT_EQ(window().YScroll->value(), ys[(preset - 1) / 3]);
        const QRect ink = Changed(PictureGround(300, 200), result());
        ASSERT_FALSE(ink.isEmpty());
        // The frame is 30 on every side, so all ink must fall inside the 240 x 140 picture at (30,
        // 30).
        EXPECT_TRUE(QRect(30, 30, 240, 140).contains(ink)) << ink.x() << "," << ink.y() << " "
                                                           << ink.width() << "x" << ink.height();
    }
    EXPECT_EQ(window().TextPosition, 9);
}

TEST_F(TextWindowTest, AnItalicTextAtTheRightKeepsRoomForItsBlank) {
    window().DialogFont.setItalic(true);
    window().CanvasFont.setItalic(true);
    window().show();
    // The width is measured with the trailing blank, so the right-hand place is 3 from the edge
    // plus that whole width.
    const int blankWidth =
        TextExtent(window().CanvasFont, window().TextEdit->text() + QStringLiteral(" ")).width();
    // The window opens at the right-hand place here, leaving the italic overhang room within the
    // picture.
    EXPECT_EQ(window().XScroll->value(), 300 - 3 - blankWidth);
}

TEST_F(TextWindowTest, TheTextIsDrawnWithOneTrailingBlank) {
    // An underline shows the blank: it runs on beyond the letters.
    window().DialogFont.setUnderline(true);
    // Shadow off, so all ink is the white text and its underline.
    window().CheckBox1->setChecked(false);
    usePosition(20, 40);
    window().show();
    const QString text = window().TextEdit->text();
    const int letters = TextExtent(window().CanvasFont, text).width();
    const int withBlank = TextExtent(window().CanvasFont, text + QStringLiteral(" ")).width();
    ASSERT_GT(withBlank, letters + 2);
    const QRect ink = Changed(PictureGround(300, 200), result());
    // The underline runs past the letters, proving the blank is drawn, but ends within the blank,
    // allowing one pixel.
    EXPECT_GT(ink.right(), window().TextX + letters);
    EXPECT_LE(ink.right(), window().TextX + withBlank + 1);
    // The saved area is 50 wider than the text with its blank.
    EXPECT_EQ(window().SavedTextArea.width(), withBlank + 50);
}

TEST_F(TextWindowTest, OkKeepsTheTextAndStoresOneUndoStep) {
    usePosition(50, 50);
    window().show();
    const Bitmap live = result();
    const int steps = main().History.stepCount();
    window().Button1Click();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(window().TextShown);
    // OK leaves the drawn text in the result and stores one undo step.
    EXPECT_EQ(result(), live);
    EXPECT_EQ(main().History.stepCount(), steps + 1);
}

TEST_F(TextWindowTest, MovingTheTextRestoresTheOldPlaceFirst) {
    usePosition(20, 20);
    window().show();
    // Moving the bar to 120 draws at 115, five above; no ink above that shows the old place at 20
    // was put back first.
    window().YScroll->setValue(120);
    const QRect ink = Changed(PictureGround(300, 200), result());
    EXPECT_GE(ink.top(), 115);
    EXPECT_EQ(window().YEdit->text(), QStringLiteral("120"));
    EXPECT_EQ(window().UserTextY, 120);
}

TEST_F(TextWindowTest, AReplacedResultNeverGetsTheOldAreaPastedIn) {
    showPictures(test::SmallPhoto(300, 200));
    window().show();
    const Bitmap replacement = PictureGround(300, 200);
    main().ShowResultPicture(replacement);
    // Showing another result picture drops the shown text, and later moves or closing paste
    // nothing into the new picture.
    EXPECT_FALSE(window().TextShown);
    window().XScroll->setValue(10);  // no redraw over the new picture
    EXPECT_EQ(result(), replacement);
    window().close();
    EXPECT_EQ(result(), replacement);
}

TEST_F(TextWindowTest, ARunWithTheWindowOpenLeavesNoStaleArea) {
    showPictures(test::SmallPhoto(300, 200));
    window().show();
    // A run with effect 14 over the ground: the cancel flag cleared and the launcher timer at 400
    // ms, so advancing 400 ms starts it.
    main().RunPanel.effectIndex = [] { return 14; };
    main().RunPanel.effectText = [] { return QStringLiteral("No effect"); };
    main().ShowSourcePicture(PictureGround(300, 200));
    p.program->run.CancelRequested = false;
    p.program->run.PreviewEffect = 0;
    main().LauncherTimer.setInterval(400);
    p.loop.advance(400);
    ASSERT_FALSE(main().Busy);
    // The run's result holds neither the photo nor any area saved from it, before or after the
    // window closes.
    EXPECT_EQ(result(), PictureGround(300, 200));
    window().close();
    EXPECT_EQ(result(), PictureGround(300, 200));
}

TEST_F(TextWindowTest, AResizeWithTheWindowOpenShowsItAgainAtTheCorner) {
    showPictures(test::SmallPhoto(300, 200));
    usePosition(120, 90);
    window().show();
    // After the resize the bars span 150 x 100, and the text starts again at (0, 0), drawn at (−1,
    // −5).
    ASSERT_TRUE(main().resizesource(150, 100));
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().XScroll->maximum(), 150);
    EXPECT_EQ(window().YScroll->maximum(), 100);
    EXPECT_EQ(QPoint(window().XScroll->value(), window().YScroll->value()), QPoint(0, 0));
    EXPECT_EQ(QPoint(window().TextX, window().TextY), QPoint(-1, -5));
    window().close();
    EXPECT_EQ(result().width(), 150);
    // Closing takes the text away, so the result matches the resampled source pixel for pixel.
    EXPECT_TRUE(Changed(main().SourceImage->Picture, result()).isEmpty());  // both resampled alike, no text left
}

TEST_F(TextWindowTest, TheLastStepOfARunWritesTheStoredText) {
    main().RunPanel.effectIndex = [] { return 14; };
    main().RunPanel.effectText = [] { return QStringLiteral("No effect"); };
    main().RunPanel.addText = [] { return true; };
    // Preset 1 with the stored colour; the run's last step draws the text with the window never
    // shown.
    window().TextPosition = 1;
    window().TextColor = 0x0000FF;  // red
    p.program->run.CancelRequested = false;
    main().LauncherTimer.setInterval(400);
    p.loop.advance(400);
    ASSERT_FALSE(main().Busy);
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(window().TextShown);
    const QRect ink = Changed(PictureGround(300, 200), result());
    ASSERT_FALSE(ink.isEmpty());
    // Preset 1 puts the ink near the top left corner.
    EXPECT_LT(ink.left(), 10);
    EXPECT_LT(ink.top(), 20);
    bool red = false;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) red = red || GetRgb(result(), x, y) == Rgb{255, 0, 0};
    EXPECT_TRUE(red);
}

TEST_F(TextWindowTest, TheColourDialogColoursTheTextAndIsStored) {
    usePosition(30, 30);
    window().show();
    // Stands in for the colour dialog; a chosen colour is stored and redraws the text at once
    // while the window stays open.
    window().ChooseColour = [](const QColor&) { return std::optional<QColor>(QColor(0, 255, 0)); };
    window().BitBtn2Click();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().TextColor, 0x00FF00);
    const Bitmap green = result();
    bool found = false;
    for (int y = 0; y < green.height(); ++y)
        for (int x = 0; x < green.width(); ++x) found = found || GetRgb(green, x, y) == Rgb{0, 255, 0};
    EXPECT_TRUE(found);

    // An empty optional is a cancelled dialog: colour and picture stay as they were.
    window().ChooseColour = [](const QColor&) { return std::optional<QColor>(); };
    window().BitBtn2Click();
    EXPECT_EQ(window().TextColor, 0x00FF00);
    EXPECT_EQ(result(), green);
}

TEST_F(TextWindowTest, TheFontDialogChangesTheCanvasFontAndTheStoredSize) {
    usePosition(30, 30);
    window().show();
    const QRect small = Changed(PictureGround(300, 200), result());
    // Stands in for the font dialog, returning the given font at 24 points and bold.
    window().ChooseFont = [](const QFont& font) {
        QFont chosen = font;
        chosen.setPointSize(24);
        chosen.setBold(true);
        return std::optional<QFont>(chosen);
    };
    window().BitBtn1Click();
    EXPECT_TRUE(window().CanvasFont.bold());
    EXPECT_EQ(window().TextSize, 24);
    // The colour stays white, and the taller ink shows the redraw used the new size.
    EXPECT_EQ(window().TextColor, 0xFFFFFF);
    EXPECT_GT(Changed(PictureGround(300, 200), result()).height(), small.height());
    // Cancel after a font change still restores the untouched ground.
    window().Button3Click();
    EXPECT_EQ(result(), PictureGround(300, 200));
}

TEST_F(TextWindowTest, WhileShownTheRotateCopyAndPasteKeysGoToTheTextField) {
    auto shortcut = [&](const char* name) {
        return main().findChild<QAction*>(QString::fromLatin1(name))->shortcut();
    };
    window().show();
    // While the window is shown these actions lose their shortcuts, so L, R and Ctrl+V reach the
    // text field.
    EXPECT_TRUE(shortcut("Rotateleft1").isEmpty());
    EXPECT_TRUE(shortcut("Rotateright1").isEmpty());
    EXPECT_TRUE(shortcut("Colleruneimagedepuislepressepapier1").isEmpty());
    EXPECT_TRUE(shortcut("Copierledessindanslepressepapier1").isEmpty());
    window().close();
    // Closing gives back L, R and Ctrl+V.
    EXPECT_EQ(shortcut("Rotateleft1"), QKeySequence(Qt::Key_L));
    EXPECT_EQ(shortcut("Rotateright1"), QKeySequence(Qt::Key_R));
    EXPECT_EQ(shortcut("Colleruneimagedepuislepressepapier1"), QKeySequence(Qt::CTRL | Qt::Key_V));
}

TEST_F(TextWindowTest, TheLettersLAndRAreTypedOnceWhateverTheModifiers) {
    window().show();
    QLineEdit& field = *window().TextEdit;
    field.setText(QStringLiteral("ab"));
    field.setCursorPosition(1);
    auto key = [&](QEvent::Type type, Qt::Key k, Qt::KeyboardModifiers mods, const QString& text) {
        QKeyEvent event(type, k, mods, text);
        QCoreApplication::sendEvent(&field, &event);
    };
    key(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    key(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    EXPECT_EQ(field.text(), QStringLiteral("arb"));
    // A release without its press still types the letter once.
    key(QEvent::KeyRelease, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));  // its press went elsewhere
    EXPECT_EQ(field.text(), QStringLiteral("arlb"));
    key(QEvent::KeyPress, Qt::Key_L, Qt::ShiftModifier, QStringLiteral("L"));
    key(QEvent::KeyRelease, Qt::Key_L, Qt::ShiftModifier, QStringLiteral("L"));
    EXPECT_EQ(field.text(), QStringLiteral("arlLb"));
    // Shift let go before the key comes up.
    key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString());
    key(QEvent::KeyPress, Qt::Key_R, Qt::ShiftModifier, QStringLiteral("R"));
    key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, QString());
    key(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    EXPECT_EQ(field.text(), QStringLiteral("arlLRb"));
    // Ctrl+R carries no text, yet a lower-case r is typed once.
    key(QEvent::KeyPress, Qt::Key_R, Qt::ControlModifier, QString());
    key(QEvent::KeyRelease, Qt::Key_R, Qt::ControlModifier, QString());
    EXPECT_EQ(field.text(), QStringLiteral("arlLRrb"));
    // Five letters typed after the first, each moving the cursor on one.
    EXPECT_EQ(field.cursorPosition(), 6);
}

TEST_F(TextWindowTest, AStoredTextOutsideOneCodePageSurvivesTheSettingsFile) {
    const QString text = QStringLiteral("Grüße – 日本 ✓");
    SettingsRecord record = main().CollectSettings();
    record.text = text;
    // Text with characters from several scripts is written into the settings and read back through
    // LoadIniFile.
    ASSERT_TRUE(p.storeSettings(record));
    // Position and size passed in and out of LoadIniFile.
    int L = 0, T = 0, W = 800, H = 600;
    main().LoadIniFile(L, T, W, H);
    EXPECT_EQ(window().TextEdit->text(), text);
}

TEST_F(TextWindowTest, ATextFarWiderThanThePictureCostsWhatThePictureCosts) {
    // The longest text the field holds, at 72 points from the top left on.
    const QString text(32767, QChar(u'W'));
    window().TextEdit->setText(text);
    window().TextSize = 72;
    window().TextPosition = 1;
    const long before = test::PeakMegabytes();
    window().show();
    // Peak memory grows by under 100 MB, and the too-long label stays hidden.
    EXPECT_LT(test::PeakMegabytes() - before, 100);
    EXPECT_FALSE(window().TooLongLabel->isVisible());
    // Only the part of the area on the picture is saved.
    EXPECT_LE(window().SavedTextArea.width(), 300 - window().TextX);
    EXPECT_LE(window().SavedTextArea.height(), 200);
    Bitmap expected = PictureGround(300, 200);
    WriteAntiAlias(expected, window().CanvasFont, Qt::black, window().TextX + 1, window().TextY + 1, text + u' ');
    WriteAntiAlias(expected, window().CanvasFont, Qt::white, window().TextX, window().TextY, text + u' ');
    // The result still matches the whole text drawn with its shadow and blank, clipped by the
    // picture.
    EXPECT_EQ(result(), expected);
    window().Button3Click();
    EXPECT_EQ(result(), PictureGround(300, 200));
}

TEST_F(TextWindowTest, ATextTooLongToBeDrawnIsTakenAwayAndOkSaysWhy) {
    const QString tooLong =
        QStringLiteral("The text is too long to be drawn at 999 points: shorten it or choose a smaller size.");
    usePosition(20, 20);
    window().show();
    const int steps = main().History.stepCount();
    window().DialogFont.setPointSize(999);
    // At 999 points 20000 letters cannot be drawn: the text is removed, the label gives the reason
    // and the measured size is empty.
    window().TextEdit->setText(QString(20000, QChar(u'W')));
    EXPECT_EQ(result(), PictureGround(300, 200));
    EXPECT_TRUE(window().TooLongLabel->isVisible());
    EXPECT_EQ(window().TooLongLabel->text(), tooLong);
    EXPECT_TRUE(window().MeasuredText().isEmpty());

    // OK shows the label's own text as a notice, stays open and stores no step.
    window().Button1Click();
    EXPECT_EQ(p.asker.notices, QStringList{tooLong});
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(main().History.stepCount(), steps);
    EXPECT_EQ(result(), PictureGround(300, 200));

    window().DialogFont.setPointSize(12);
    // A short text at 12 points is drawn again and hides the label; Cancel then restores the
    // ground.
    window().TextEdit->setText(QStringLiteral("Short"));
    EXPECT_FALSE(window().TooLongLabel->isVisible());
    EXPECT_NE(result(), PictureGround(300, 200));
    window().Button3Click();
    EXPECT_EQ(result(), PictureGround(300, 200));
}

TEST_F(TextWindowTest, TheLastStepOfARunSaysWhenTheStoredTextIsTooLongToBeDrawn) {
    main().RunPanel.effectIndex = [] { return 14; };
    main().RunPanel.effectText = [] { return QStringLiteral("No effect"); };
    main().RunPanel.addText = [] { return true; };
    window().TextEdit->setText(QString(20000, QChar(u'W')));
    // The stored text is too long to draw, so the run's last step gives one notice and leaves the
    // picture as it was.
    window().TextSize = 999;
    window().DialogFont.setPointSize(999);
    p.program->run.CancelRequested = false;
    main().LauncherTimer.setInterval(400);
    p.loop.advance(400);
    ASSERT_FALSE(main().Busy);
    EXPECT_EQ(p.asker.notices.size(), 1);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(result(), PictureGround(300, 200));
}

class TextDrag : public TextWindowTest {
protected:
    TextDrag() {
        // At zoom 100 pointer positions map one to one onto picture pixels, which the expected
        // positions below rely on.
        main().ZoomSlider.setPosition(100);
        showPictures(PictureGround(300, 200));
        usePosition(100, 80);
        window().show();
    }
    // Buttons are held during press and move but not on release; events go straight to the main
    // window's image handlers.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(type, QPointF(at), QPointF(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                          Qt::NoModifier);
        if (type == QEvent::MouseButtonPress) main().ResultImageMouseDown(event);
        else if (type == QEvent::MouseMove) main().ResultImageMouseMove(event);
        else main().ResultImageMouseUp(event);
    }
    // The measured box's centre, from the drawn X and Y.
    QPoint textCentre() {
        const QSize box = window().MeasuredText();
        return {window().TextX + box.width() / 2, window().TextY + box.height() / 2};
    }
};

TEST_F(TextDrag, APressOnTheTextDragsItsCentreWithThePointer) {
    window().PositionBox->setCurrentIndex(5);
    window().TextPosition = 5;
    // A press on the text drags it rather than panning, and switches to the user position, 0.
    mouse(QEvent::MouseButtonPress, textCentre());
    EXPECT_TRUE(main().TextDragging);
    EXPECT_FALSE(main().Panning);
    EXPECT_EQ(window().PositionBox->currentIndex(), 0);
    EXPECT_EQ(window().TextPosition, 0);

    mouse(QEvent::MouseMove, QPoint(150, 120));
    const QSize box = window().MeasuredText();
    // After the move the text's centre is under the pointer: the bars and fields hold the pointer
    // less half the box.
    EXPECT_EQ(window().XScroll->value(), 150 - box.width() / 2);
    EXPECT_EQ(window().YScroll->value(), 120 - box.height() / 2);
    EXPECT_EQ(window().XEdit->text(), QString::number(150 - box.width() / 2));
    EXPECT_EQ(window().YEdit->text(), QString::number(120 - box.height() / 2));
    const QRect ink = Changed(PictureGround(300, 200), result());
    // The drawn ink centre is within a quarter of the text's width of the pointer.
    EXPECT_NEAR(ink.center().x(), 150, box.width() / 4);

    mouse(QEvent::MouseButtonRelease, QPoint(150, 120));
    EXPECT_FALSE(main().TextDragging);
}

TEST_F(TextDrag, APressBesideTheTextPans) {
    // A press away from the text pans instead, and keeps the user position.
    mouse(QEvent::MouseButtonPress, QPoint(5, 190));
    EXPECT_TRUE(main().Panning);
    EXPECT_FALSE(main().TextDragging);
    EXPECT_EQ(window().PositionBox->currentIndex(), 0);  // the user position stays chosen
    mouse(QEvent::MouseButtonRelease, QPoint(5, 190));
}

TEST_F(TextDrag, TheCursorShowsWhereADragCanStart) {
    mouse(QEvent::MouseMove, textCentre(), Qt::NoButton);
    // Over the text the cursor shows a drag can start, elsewhere an open hand.
    EXPECT_EQ(main().ResultImage->cursor().shape(), Qt::SizeAllCursor);
    mouse(QEvent::MouseMove, QPoint(5, 190), Qt::NoButton);
    EXPECT_EQ(main().ResultImage->cursor().shape(), Qt::OpenHandCursor);
    window().close();
    // With the window closed a press where the text was starts no drag.
    mouse(QEvent::MouseButtonPress, QPoint(100, 80));
    EXPECT_FALSE(main().TextDragging);
}

}  // namespace
}  // namespace mq
