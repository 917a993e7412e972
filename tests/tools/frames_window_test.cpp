// The frames window in the program: the digit test, the stored style in
// effect before the window was ever opened, the colour dialog confirmed and
// cancelled, the controls each style shows, Enter closing with the typed
// margin kept, the arrows' texts, and the frame step of a completed run for
// every style on a landscape and a portrait picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include "panel/settings_panel.h"
#include "imaging/finish/frames_preview.h"
#include "imaging/finish/picture_frame.h"
#include "imaging/runs/effect_catalogue.h"
#include "languages/interface_language.h"
#include "mainwindow/main_window.h"
#include "support/case_name.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"
#include "tools/frames_window.h"
#include "windows/text_repository.h"
#include "windows/colour_swatch.h"
#include "windows/preview_picture.h"

namespace mq {
namespace {

// The text is decoded from UTF-8 before IsNumber() sees it, and number is the expected answer.
struct NumberCase {
    const char* name;
    const char* text;
    bool number;
};

class IsNumberCases : public testing::TestWithParam<NumberCase> {};

// The cases accept the empty string and leading zeros, but refuse signs, blanks, a decimal point
// and the non-ASCII digit case, so only plain ASCII digits pass.
TEST_P(IsNumberCases, AcceptDigitsOnly) {
    EXPECT_EQ(FramesWindow::IsNumber(QString::fromUtf8(GetParam().text)), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsNumberCases,
                         testing::Values(NumberCase{"empty", "", true}, NumberCase{"twelve", "12", true},
                                         NumberCase{"zeros", "007", true}, NumberCase{"minus_three", "-3", false},
                                         NumberCase{"plus_four", "+4", false},
                                         NumberCase{"decimal", "1.5", false},
                                         NumberCase{"leading_blank", " 12", false},
                                         NumberCase{"trailing_blank", "12 ", false},
                                         NumberCase{"arabic_indic_digit", "\xd9\xa3", false}),
                         test::CaseName{});

class FramesWindowTest : public testing::Test, public test::ProgramFixture {
public:
    // English texts are applied so the list item labels checked below match. A 48x32 photo becomes
    // both the source and the result.
    FramesWindowTest() {
        ApplyLanguageTexts(forms().textTables->EnglishText, *program);
        show(test::SmallPhoto(48, 32));
    }
    FramesWindow& window() { return *forms().frames; }
    SettingsPanel& panel() { return *forms().panel; }
    void show(const Bitmap& photo) {
        main().ShowSourcePicture(photo);
        main().ShowResultPicture(photo);
    }
    // A completed run of the finish alone with "Add frame" ticked.
    Bitmap frameRun() {
        panel().AddFrameBox->setChecked(true);
        program->run.CancelRequested = false;
        main().RunEffect(runs::kFrameOnlyEffect);
        return main().ResultImage->Picture;
    }
    // The event goes straight to the target and is handled before sendEvent returns, whatever
    // widget has focus.
    void press(QWidget* target, int key, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &event);
    }
};

// Stored fill 0x302010 reads back as Rgb{0x10, 0x20, 0x30} at the corner, so the low byte is red.
// A margin of 20 turns 48x32 into 68x52.
TEST_F(FramesWindowTest, TheStoredStyleIsUsedBeforeTheWindowIsEverOpened) {
    SettingsRecord stored = main().CollectSettings();
    stored.frameStyle = 0;
    stored.frameMargin = 20;
    stored.frameFillColor = 0x302010;
    ASSERT_TRUE(storeSettings(stored));
    int l = 0, t = 0, w = 800, h = 600;
    main().LoadIniFile(l, t, w, h);
    // Something else in the list meanwhile: the run takes the main window's
    // stored style.
    window().StyleBox->blockSignals(true);
    window().StyleBox->setCurrentIndex(5);
    window().StyleBox->blockSignals(false);
    ASSERT_FALSE(window().isVisible());
    const Bitmap framed = frameRun();
    EXPECT_EQ(framed.width(), 68);
    EXPECT_EQ(framed.height(), 52);
    EXPECT_EQ(GetRgb(framed, 0, 0), (Rgb{0x10, 0x20, 0x30}));
    EXPECT_EQ(window().StyleBox->currentIndex(), 0);
}

// ChooseColour stands in for the colour dialog. Returning nullopt leaves the stored colour and the
// swatch as they were, and the hook is offered the current fill colour.
TEST_F(FramesWindowTest, ACancelledColourDialogChangesNothing) {
    panel().FrameFillColor = 0x112233;
    window().FillSwatch->setColour(0x112233);
    int offered = -1;
    window().ChooseColour = [&offered](int initial) -> std::optional<int> {
        offered = initial;
        return std::nullopt;
    };
    window().FillSwatchMouseDown();
    EXPECT_EQ(offered, 0x112233);
    EXPECT_EQ(window().FillSwatch->colour(), 0x112233);
    EXPECT_EQ(panel().FrameFillColor, 0x112233);
    EXPECT_EQ(window().Timer1.interval(), 200);
}

// The chosen colour lands in the panel's line colour, the line swatch and ColorDialogColor. The
// fill colour stays at its starting black.
TEST_F(FramesWindowTest, AConfirmedColourBecomesTheStoredColourAndTheSwatch) {
    window().ChooseColour = [](int) -> std::optional<int> { return 0x0000FF; };
    window().LineSwatchMouseDown();
    EXPECT_EQ(panel().FrameLineColor, 0x0000FF);
    EXPECT_EQ(window().LineSwatch->colour(), 0x0000FF);
    EXPECT_EQ(window().ColorDialogColor, 0x0000FF);
    EXPECT_EQ(panel().FrameFillColor, 0x000000);
}

// Swapping exchanges the stored colours and the swatches together and arms the preview timer with
// 50.
TEST_F(FramesWindowTest, TheSwapPictureExchangesTheColours) {
    panel().FrameFillColor = 0x000011;
    panel().FrameLineColor = 0x002200;
    window().FillSwatch->setColour(0x000011);
    window().LineSwatch->setColour(0x002200);
    window().Image2Click();
    EXPECT_EQ(panel().FrameFillColor, 0x002200);
    EXPECT_EQ(panel().FrameLineColor, 0x000011);
    EXPECT_EQ(window().FillSwatch->colour(), 0x002200);
    EXPECT_EQ(window().LineSwatch->colour(), 0x000011);
    EXPECT_EQ(window().Timer1.interval(), 50);
}

struct StyleControls {
    const char* name;
    int style;
    // The optional controls that must be visible for the style; every other optional control must
    // be hidden.
    std::vector<const char*> shown;
};

class ControlsOfStyle : public FramesWindowTest, public testing::WithParamInterface<StyleControls> {};

TEST_P(ControlsOfStyle, AreTheOnlyOnesShown) {
    window().show();
    // Choosing another style first makes the wanted index a real change, so the change handler
    // runs. With six styles, style 5 passes through 0.
    window().StyleBox->setCurrentIndex((GetParam().style + 1) % 6);
    window().StyleBox->setCurrentIndex(GetParam().style);
    EXPECT_EQ(main().FrameStyle, GetParam().style);
    EXPECT_EQ(window().Timer1.interval(), 200);
    // The window is shown first because isVisible() is false for every child of a hidden window.
    const std::vector<const char*> optional = {"Shape2", "Label4", "Image2", "UpDown2", "UpDown3",
                                               "TrackBar1", "TrackBar2", "TrackBar3", "Shape3",
                                               "Shape4", "Shape5", "Label5", "UpDown5", "UpDown4"};
    for (const char* name : optional) {
        QWidget* control = window().findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        const bool wanted = std::find_if(GetParam().shown.begin(), GetParam().shown.end(), [name](const char* s) {
                                return std::string(s) == name;
                            }) != GetParam().shown.end();
        EXPECT_EQ(control->isVisible(), wanted) << name;
    }
    for (const char* always : {"Shape1", "UpDown1", "ComboBox1", "Image1", "Button1"})
        EXPECT_TRUE(window().findChild<QWidget*>(QString::fromLatin1(always))->isVisible()) << always;
    // Closed so that the next case starts with a hidden window.
    window().close();
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ControlsOfStyle,
    testing::Values(StyleControls{"solid", 0, {}}, StyleControls{"lined", 1, {"Shape2", "Label4", "Image2"}},
                    StyleControls{"realistic", 2, {"UpDown2"}},
                    StyleControls{"coloured", 3,
                                  {"UpDown3", "TrackBar1", "TrackBar2", "TrackBar3", "Shape3", "Shape4", "Shape5"}},
                    StyleControls{"triptych", 4, {"Label5", "UpDown5"}}, StyleControls{"brushstrokes", 5, {}}),
    test::CaseName{});

// selectAll makes the typed "4" and "0" replace the margin text. Typing arms the timer with 500.
// Return then closes the window and keeps 40, so the run gives 48+40 by 32+40, that is 88x72.
TEST_F(FramesWindowTest, EnterInTheMarginFieldClosesTheWindowAndTheTypedMarginIsUsed) {
    window().show();
    window().StyleBox->setCurrentIndex(0);
    window().Edit1->selectAll();
    press(window().MarginSpin, Qt::Key_4, QStringLiteral("4"));
    press(window().MarginSpin, Qt::Key_0, QStringLiteral("0"));
    EXPECT_EQ(window().Timer1.interval(), 500);
    press(window().MarginSpin, Qt::Key_Return);
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(window().FrameDialogClosing);
    EXPECT_EQ(window().MarginSpin->value(), 40);
    const Bitmap framed = frameRun();
    EXPECT_EQ(framed.width(), 88);
    EXPECT_EQ(framed.height(), 72);
}

// In the brush-stroke style a step updates the text at once but leaves the timer at 0, and only
// the release arms it with 100. In style 0 the step itself arms it with 300.
TEST_F(FramesWindowTest, MarginArrowsWaitForTheReleaseInTheBrushStrokeStyle) {
    window().StyleBox->setCurrentIndex(5);
    window().Timer1.setInterval(0);
    window().MarginSpin->stepUp();
    EXPECT_EQ(window().Timer1.interval(), 0);
    EXPECT_EQ(window().Edit1->text(), QStringLiteral("151"));
    window().MarginSpinMouseUp();
    EXPECT_EQ(window().Timer1.interval(), 100);
    window().StyleBox->setCurrentIndex(0);
    window().MarginSpin->stepUp();
    EXPECT_EQ(window().Timer1.interval(), 300);
}

// Releasing the realistic spin renames item 2 with two spaces before the number. The coloured spin
// renames item 3 only while style 3 is the current item.
TEST_F(FramesWindowTest, ReleasedFrameArrowsNameTheFrameInTheList) {
    window().StyleBox->setCurrentIndex(2);
    window().PictureFrameSpin->setValue(9);
    window().PictureFrameSpinMouseUp();
    EXPECT_EQ(window().StyleBox->itemText(2), QStringLiteral("Realistic frame  9"));
    EXPECT_EQ(window().StyleBox->currentIndex(), 2);
    window().ColourFrameSpin->setValue(4);
    window().ColourFrameSpinMouseUp();  // not the coloured style: the list stays
    EXPECT_EQ(window().StyleBox->itemText(3), QStringLiteral("Colored frame"));
    window().StyleBox->setCurrentIndex(3);
    window().ColourFrameSpinMouseUp();
    EXPECT_EQ(window().StyleBox->itemText(3), QStringLiteral("Colored frame 4"));
}

// The tooltip carries the sign, and moving the slider arms the preview timer with 200.
TEST_F(FramesWindowTest, AnOffsetSliderShowsItsValueAsItsHint) {
    window().GreenSlider->setValue(-40);
    EXPECT_EQ(window().GreenSlider->toolTip(), QStringLiteral("-40"));
    EXPECT_EQ(window().Timer1.interval(), 200);
}

// ---- the frame step of a completed run ---------------------------------------

struct RunCase {
    const char* name;
    // style indexes the style list 0 to 5, and margin is set through MarginSpin.
    int style, margin;
    int width, height;        // the photograph
    int framedW, framedH;     // the result; 0: larger than the photograph plus the margin
};

class FrameStep : public FramesWindowTest, public testing::WithParamInterface<RunCase> {};

TEST_P(FrameStep, GivesTheFramedResult) {
    const RunCase& c = GetParam();
    const Bitmap photo = test::SmallPhoto(c.width, c.height);
    show(photo);
    window().StyleBox->setCurrentIndex(c.style);
    // FrameStyle is set too, since the run reads the main window's style. Seed 5 makes every run
    // of the random styles the same.
    main().FrameStyle = c.style;
    window().MarginSpin->setValue(c.margin);
    // This distance is the D in the triptych formula below. For example, 48 + 2*4 + 20 - 1 = 75
    // and 32 + 20 = 52, while margin 0 on 32x48 gives 39x48.
    window().PanelDistanceSpin->setValue(4);
    program->random.setSeed(5);
    const Bitmap framed = frameRun();
    if (c.framedW) {
        EXPECT_EQ(framed.width(), c.framedW);
        EXPECT_EQ(framed.height(), c.framedH);
    } else {
        EXPECT_GT(framed.width(), c.width + c.margin);
        EXPECT_GT(framed.height(), c.height + c.margin);
    }
    // The stored result size has to follow the framed picture, and both run flags must be clear
    // once the run has finished.
    EXPECT_EQ(main().ResultWidth, framed.width());
    EXPECT_EQ(main().ResultHeight, framed.height());
    EXPECT_FALSE(program->run.Busy);
    EXPECT_FALSE(program->run.PaintingFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, FrameStep,
    testing::Values(RunCase{"solid_landscape", 0, 20, 48, 32, 68, 52}, RunCase{"lined_portrait", 1, 4, 32, 48, 36, 52},
                    RunCase{"realistic_landscape", 2, 20, 48, 32, 0, 0},
                    RunCase{"realistic_portrait", 2, 20, 32, 48, 0, 0},
                    RunCase{"coloured_landscape", 3, 0, 48, 32, 0, 0},
                    RunCase{"coloured_portrait", 3, 10, 32, 48, 0, 0},
                    // (BW + 2 D + M - 1) x (BH + M) with D = 4
                    RunCase{"triptych_landscape", 4, 20, 48, 32, 75, 52},
                    RunCase{"triptych_margin_0", 4, 0, 32, 48, 39, 48},
                    RunCase{"brushstrokes_landscape", 5, 30, 48, 32, 78, 62},
                    RunCase{"brushstrokes_margin_below_10", 5, 4, 32, 48, 36, 52}),
    test::CaseName{});

// A realistic frame turned for a portrait picture: taller than wide, the
// picture (with its shadow, given before and after the absent margin)
// unscaled inside it; without a margin the frame fits the picture.
TEST_F(FramesWindowTest, APortraitPictureGetsTheFrameTurnedAndKeepsItsSize) {
    // The expected picture is built by hand: the shadow twice, as the comment above says, then
    // frame 3 put around it.
    const Bitmap photo = test::SmallPhoto(60, 90);
    show(photo);
    window().StyleBox->setCurrentIndex(2);
    window().MarginSpin->setValue(0);
    window().PictureFrameSpin->setValue(3);
    Bitmap expected = photo;
    ShadeTopLeftEdges(expected);
    ShadeTopLeftEdges(expected);
    PutIntoFrame(expected, RealisticFramePicture(3));
    const Bitmap framed = frameRun();
    EXPECT_EQ(framed, expected);
    EXPECT_GT(framed.height(), framed.width());
}

// Both spins choose the same frame, and the colour sliders are left untouched. Each run starts
// from a freshly shown 48x32 photo, so the results must match byte for byte.
TEST_F(FramesWindowTest, ZeroOffsetsGiveTheColouredFrameAsTheRealisticOne) {
    window().MarginSpin->setValue(16);
    window().PictureFrameSpin->setValue(2);
    window().ColourFrameSpin->setValue(2);  // both Frame2
    window().StyleBox->setCurrentIndex(2);
    const Bitmap realistic = frameRun();
    show(test::SmallPhoto(48, 32));
    window().StyleBox->setCurrentIndex(3);
    EXPECT_EQ(frameRun(), realistic);
}

// ---- the corner preview --------------------------------------------------------

TEST_F(FramesWindowTest, ThePreviewDrawsTheChosenStyleWithItsBorder) {
    // Drawing the preview disarms the timer (interval 0). The corner and the fill at (5, 100) are
    // black, (150, 150) is grey 128, and (10, 10) shows the source's top-left pixel.
    window().show();
    window().StyleBox->setCurrentIndex(0);
    window().MarginSpin->setValue(20);
    window().Timer1Timer();
    EXPECT_EQ(window().Timer1.interval(), 0);
    const Bitmap& p = window().Image1->Picture;
    EXPECT_EQ(GetRgb(p, 0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(GetRgb(p, 5, 100), (Rgb{0, 0, 0}));  // the fill colour
    EXPECT_EQ(GetRgb(p, 150, 150), (Rgb{128, 128, 128}));
    EXPECT_EQ(GetRgb(p, 10, 10), GetRgb(main().SourceImage->Picture, 0, 0));
}

// While a run owns the pictures the timer stays armed for later; a hidden
// window draws nothing.
TEST_F(FramesWindowTest, ThePreviewSkipsWhileARunOwnsThePicturesAndWhileHidden) {
    // Hidden: nothing is drawn, yet the interval drops to 0. Shown but busy: the guard holds Busy,
    // and the interval stays at 200, so the preview is tried again later.
    const Bitmap before = window().Image1->Picture;
    window().StyleBox->setCurrentIndex(0);
    window().Timer1Timer();
    EXPECT_EQ(window().Image1->Picture, before);
    EXPECT_EQ(window().Timer1.interval(), 0);
    window().show();
    const BusyGuard busy(program->run);
    window().Timer1.setInterval(200);
    window().Timer1Timer();
    EXPECT_EQ(window().Image1->Picture, before);
    EXPECT_EQ(window().Timer1.interval(), 200);
    EXPECT_TRUE(program->run.Busy);
}

// The brush-stroke preview sets the flags only while it paints and leaves
// the generator where the runs left it.
TEST_F(FramesWindowTest, TheBrushStrokePreviewGivesBackTheFlagsAndTheGenerator) {
    // After a preview the flags are clear and the generator seed is unchanged. Stroke paint is
    // detected by comparing row 3, columns 2 to 197, with a preview drawn without strokes.
    panel().hide();
    window().show();
    window().StyleBox->setCurrentIndex(5);
    window().MarginSpin->setValue(10);
    program->random.setSeed(77);
    program->run.PaintingFrame = false;
    program->run.CancelRequested = false;  // as the idle before leaves it
    window().Timer1Timer();
    EXPECT_FALSE(program->run.Busy);
    EXPECT_FALSE(program->run.PaintingFrame);
    EXPECT_EQ(program->random.seed(), 77u);
    // Strokes were painted over the black corner's top rows.
    const Bitmap& p = window().Image1->Picture;
    Bitmap plain;
    FramesPreviewValues v;
    v.style = 5;
    v.margin = 10;
    DrawFramesPreview(plain, main().SourceImage->Picture, v);
    bool painted = false;
    for (int x = 2; x < 198 && !painted; ++x) painted = GetRgb(p, x, 3) != GetRgb(plain, x, 3);
    EXPECT_TRUE(painted);
}

// At margin 350 the preview equals the plain style-5 preview plus its border, with no strokes, and
// seed 3 is left as it was.
TEST_F(FramesWindowTest, AWideMarginShowsTheBrushStrokeBorderWithoutStrokes) {
    panel().hide();
    window().show();
    window().StyleBox->setCurrentIndex(5);
    window().MarginSpin->setValue(350);
    program->random.setSeed(3);
    window().Timer1Timer();
    Bitmap expected;
    FramesPreviewValues v;
    v.style = 5;
    v.margin = 350;
    DrawFramesPreview(expected, main().SourceImage->Picture, v);
    DrawPreviewBorder(expected);
    EXPECT_EQ(window().Image1->Picture, expected);
    EXPECT_EQ(program->random.seed(), 3u);
}

TEST_F(FramesWindowTest, AClosedWindowStopsTheBrushStrokePreviewAndClearsItsFlags) {
    panel().hide();
    window().show();
    window().StyleBox->setCurrentIndex(5);
    window().MarginSpin->setValue(10);
    // Set as when the window is closing. The preview then draws the plain picture, with no stroke
    // strip and no border, and leaves both run flags false.
    window().FrameDialogClosing = true;
    window().Timer1Timer();
    EXPECT_FALSE(program->run.Busy);
    EXPECT_FALSE(program->run.PaintingFrame);
    Bitmap plain;
    FramesPreviewValues v;
    v.style = 5;
    v.margin = 10;
    DrawFramesPreview(plain, main().SourceImage->Picture, v);
    EXPECT_EQ(window().Image1->Picture, plain);  // no strip, no border
}

}  // namespace
}  // namespace mq
