// A full run reads the settings panel as the user left it: the chosen row's
// effect, the slider positions, the finish, and the effect's name for the
// effect-name label, the undo history and the suggested file names. Each
// case works the panel's own controls and presses its draw button, and the
// launcher runs against the fake clock.
#include <gtest/gtest.h>

#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "panel/settings_panel.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/runs/drivers.h"
#include "languages/interface_language.h"
#include "mainwindow/main_window.h"
#include "imaging/codecs/png_codec.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/fake_file_chooser.h"
#include "support/program_fixture.h"
#include "support/run_fixture.h"
#include "support/small_photo.h"
#include "support/temp_folder.h"
#include "windows/text_repository.h"

namespace mq {
namespace {

struct SliderSet {
    int slider;  // 0..4 for P1..P5
    int position;
};

class PanelRun : public test::ProgramFixture {
public:
    PanelRun() {
        ApplyLanguageTexts(forms().textTables->EnglishText, *program);
        main().ShowSourcePicture(source);
        main().ShowResultPicture(source);
        panel().LeftButtonDown = [] { return false; };
        panel().PreviewTimer.OnTimer = [this] { panel().PreviewTimer.setInterval(0); };
        QObject::connect(&main(), &MainWindow::RunFinished, [this](RunEnd end) { ends.push_back(end); });
        panel().show();
        idle();
    }

    SettingsPanel& panel() { return *forms().panel; }

    // The user picks a row in the drop-down list.
    void choose(int row) {
        panel().SelectRow(row);
        panel().WriteRowText(row);
        idle();
    }
    void setSlider(const SliderSet& set) {
        panel().Sliders[set.slider]->setValue(set.position);
        idle();
    }
    // The draw button, the idle that clears the stop flag, and the launcher
    // 400 ms later.
    void draw() {
        program->random.setSeed(11);
        panel().DrawButtonClick();
        idle();
        loop.advance(400);
        idle();
    }
    void idle() {
        program->run.CancelRequested = false;
        program->run.PreviewEffect = 0;
    }

    const Bitmap source = test::SmallPhoto(48, 32);
    std::vector<RunEnd> ends;
};

// The driver run on its own with the given parameters and finish, on a
// result that starts as a copy of the source, as the launcher gives it.
Bitmap DriverResult(EffectDriver driver, const Bitmap& source, EffectParameters params,
                    FinishingOptions finish = {}) {
    test::RunFixture fixture;
    Bitmap result = source;
    driver(fixture.inputs(source, params, finish), result, fixture.env);
    return result;
}

constexpr int kSobelRow = 2;  // effect 1, which has no MAX mode

struct EffectCase {
    const char* name;
    int row;
    EffectDriver driver;
    SliderSet moved;
};

class ChosenEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(ChosenEffect, DrawsTheRowsEffectWithTheSlidersAsTheyStand) {
    const EffectCase& c = GetParam();
    PanelRun p;
    p.choose(c.row);
    p.draw();
    const EffectParameters defaults = runs::SliderValues(p.panel().Params);
    ASSERT_EQ(p.ends, std::vector<RunEnd>{RunEnd::Completed});
    EXPECT_EQ(p.main().ResultImage->Picture, DriverResult(c.driver, p.source, defaults));

    p.main().ShowResultPicture(p.source);
    p.setSlider(c.moved);
    p.draw();
    const EffectParameters moved = runs::SliderValues(p.panel().Params);
    ASSERT_NE(moved, defaults);
    const Bitmap expected = DriverResult(c.driver, p.source, moved);
    EXPECT_EQ(p.main().ResultImage->Picture, expected);
    EXPECT_NE(expected, DriverResult(c.driver, p.source, defaults));  // the slider mattered
    EXPECT_EQ(p.main().Label4->text(), p.panel().EffectNameEdit->text() + QStringLiteral("   "));
}

INSTANTIATE_TEST_SUITE_P(Rows, ChosenEffect,
                         ::testing::Values(EffectCase{"Sobel", 2, ProcessSobelFilter, {0, 40}},
                                           EffectCase{"PenAndInk", 8, ProcessPenandInkSketch, {1, 120}},
                                           EffectCase{"Median", 14, ProcessPainting4, {0, 2}}),
                         test::CaseName());

struct FinishCase {
    const char* name;
    bool soften;
    bool texture;
    int strength;
};

class ChosenFinish : public ::testing::TestWithParam<FinishCase> {};

// The row of the finish alone shows the finish ticked on the panel.
TEST_P(ChosenFinish, TheFinishOnlyRowAppliesTheTickedFinish) {
    const FinishCase& c = GetParam();
    PanelRun p;
    p.choose(runs::kFrameOnlyRow);
    p.panel().SoftenBox->setChecked(c.soften);
    p.panel().TextureBox->setChecked(c.texture);
    p.panel().TextureStrengthBox->setCurrentIndex(c.strength);
    p.draw();
    Bitmap expected;
    ApplySoftenAndTexture(p.source, expected, {c.soften, c.texture, c.strength, &p.panel().TextureTile});
    EXPECT_EQ(p.main().ResultImage->Picture, expected);
    EXPECT_EQ(p.main().ResultImage->Picture == p.source, !c.soften && !c.texture);
}

// A run before the panel's first activation (a batch's, a script's) cuts
// the texture tile only when it lays the texture.
TEST_P(ChosenFinish, ARunBeforeThePanelShowsCutsTheTextureTileOnlyForTheTexture) {
    const FinishCase& c = GetParam();
    test::ProgramFixture p;
    SettingsPanel& panel = *p.forms().panel;
    ASSERT_TRUE(panel.TextureTilePending);
    panel.SoftenBox->setChecked(c.soften);
    panel.TextureBox->setChecked(c.texture);
    const FinishingOptions finish = p.main().RunPanel.finish();
    EXPECT_EQ(finish.texture, c.texture);
    const bool uncut = panel.TextureTile == Bitmap(kTextureTileSize, kTextureTileSize);
    EXPECT_EQ(uncut, !c.texture);
}

INSTANTIATE_TEST_SUITE_P(Ticks, ChosenFinish,
                         ::testing::Values(FinishCase{"Nothing", false, false, 0},
                                           FinishCase{"Soften", true, false, 0},
                                           FinishCase{"StrongTexture", false, true, 2},
                                           FinishCase{"Both", true, true, 1}),
                         test::CaseName());

// A group header chosen by code (a parameter file stores any row): it shows
// the header's text, sets up the finish alone, and drawing it applies just
// the finish. The keys step over headers.
TEST(PanelRunKeys, AHeaderChosenByCodeDrawsTheFinishAlone) {
    PanelRun p;
    p.choose(1);
    for (int press = 0; press < 6; ++press) p.panel().FormKeyDown(Qt::Key_Down);
    EXPECT_EQ(p.panel().SelectedRow(), std::optional<int>(8));
    p.panel().SelectRow(7);
    p.panel().WriteRowText(7);
    ASSERT_EQ(p.panel().SelectedRow(), std::optional<int>(7));
    EXPECT_EQ(p.panel().EffectNameEdit->text(), p.panel().RowText(7));
    EXPECT_EQ(p.panel().EffectIndex(), runs::kFrameOnlyEffect);
    p.panel().SoftenBox->setChecked(true);
    p.draw();
    Bitmap expected;
    ApplySoftenAndTexture(p.source, expected, {true, false, 0, &p.panel().TextureTile});
    EXPECT_EQ(p.ends, std::vector<RunEnd>{RunEnd::Completed});
    EXPECT_EQ(p.main().ResultImage->Picture, expected);
    EXPECT_TRUE(p.asker.notices.isEmpty()) << p.asker.notices.join(QLatin1Char('\n')).toStdString();
}

// The random strokes take the smaller of P1 and P2 as their least size and
// move the P1 slider to it; the panel's slider and the effect's stored value
// follow.
TEST(PanelRunSliders, ARunThatCorrectsASliderMovesThePanelsSlider) {
    PanelRun p;
    p.choose(17);
    ASSERT_EQ(p.panel().EffectIndex(), 15);
    p.setSlider({1, 30});
    p.setSlider({0, 90});
    p.draw();
    EXPECT_EQ(p.panel().Sliders[0]->value(), 30);
    EXPECT_EQ(p.panel().Params.params[15][0], 30);
}

struct MaxCase {
    const char* name;
    int effect;
};

class PanelMaxMode : public ::testing::TestWithParam<MaxCase> {};

// A run reads the panel's MAX (its value label showing "MAX") only while it
// is on for the chosen effect.
TEST_P(PanelMaxMode, IsWhatTheRunReads) {
    PanelRun p;
    p.choose(runs::RowOfEffect(GetParam().effect));
    ASSERT_EQ(p.panel().EffectIndex(), GetParam().effect);
    EXPECT_FALSE(p.main().RunPanel.maxMode());
    p.panel().MaxClick();
    p.idle();
    EXPECT_TRUE(p.main().RunPanel.maxMode());
    p.choose(kSobelRow);
    EXPECT_FALSE(p.main().RunPanel.maxMode());
}

INSTANTIATE_TEST_SUITE_P(Effects, PanelMaxMode,
                         ::testing::Values(MaxCase{"RandomStrokes", 15}, MaxCase{"Emergence", 22},
                                           MaxCase{"Emergence2", 25}),
                         test::CaseName());

// The random strokes in MAX mode triple their stroke budget: the drawing is
// the driver's with MAX, which differs from the same sliders without it.
TEST(PanelMaxModeRun, DrawsTheRandomStrokesWithTheirTripledBudget) {
    PanelRun p;
    p.choose(runs::RowOfEffect(15));
    p.panel().MaxClick();
    p.idle();
    p.draw();
    ASSERT_EQ(p.ends, std::vector<RunEnd>{RunEnd::Completed});
    const EffectParameters params = runs::SliderValues(p.panel().Params);
    const auto drawn = [&](bool maxMode) {
        test::RunFixture fixture;
        RunInputs in = fixture.inputs(p.source, params);
        in.maxMode = maxMode;
        Bitmap result = p.source;
        ProcessRandomStrokes(in, result, fixture.env);
        return result;
    };
    const Bitmap withMax = drawn(true);
    EXPECT_EQ(p.main().ResultImage->Picture, withMax);
    EXPECT_NE(withMax, drawn(false));
}

class PanelNames : public ::testing::Test {
protected:
    PanelNames() {
        p.program->files = &chooser;
        p.main().SourceName = QStringLiteral("photo.png");
    }
    PanelRun p;
    test::FakeFileChooser chooser;
};

TEST_F(PanelNames, TheLongSuggestedNameCarriesTheEffectAndItsSliders) {
    p.choose(2);
    p.setSlider({0, 40});
    p.main().LongFileNames = true;
    p.main().Savepicture1Click();  // cancelled
    ASSERT_EQ(chooser.shown.size(), 1u);
    const EffectParameters s = runs::SliderValues(p.panel().Params);
    EXPECT_EQ(chooser.shown[0].suggested, QStringLiteral("Marbeloquint_photo_%1_%2_%3_%4_%5_%6.jpg")
                                              .arg(p.panel().EffectNameEdit->text())
                                              .arg(s.P1)
                                              .arg(s.P2)
                                              .arg(s.P3)
                                              .arg(s.P4)
                                              .arg(s.P5));
    EXPECT_EQ(s.P1, 40);
    EXPECT_FALSE(p.panel().EffectNameEdit->text().isEmpty());
}

// Each run's result step is named after the effect that drew it: undo
// after two runs shows the first one's name again, and a fresh source's
// step has none.
TEST_F(PanelNames, EveryRunStoresOneResultStepNamedAfterItsEffect) {
    p.main().FreshSource = true;
    const int before = p.main().History.stepCount();
    p.choose(2);
    const QString first = p.panel().EffectNameEdit->text();
    p.draw();
    p.choose(8);
    const QString second = p.panel().EffectNameEdit->text();
    ASSERT_NE(first, second);
    p.draw();
    EXPECT_EQ(p.main().History.stepCount(), before + 2);
    EXPECT_EQ(p.main().Label4->text(), second + QStringLiteral("   "));
    p.main().undo();
    EXPECT_EQ(p.main().Label4->text(), first + QStringLiteral("   "));
    p.main().undo();
    EXPECT_EQ(p.main().Label4->text(), QStringLiteral("   "));
}

// Effect 28's brush buttons. "Load custom brush" opens the picture dialog on
// transparent PNG files and paints the next runs with the chosen brush;
// "Reset brush" goes back to the built-in one; both show in the preview a
// second later. A cancelled dialog or a refused file keeps the brush.
class Brush3DButtons : public ::testing::Test {
protected:
    Brush3DButtons() {
        p.program->files = &chooser;
        p.choose(runs::RowOfEffect(28));
        // A 21 x 17 brush: colour and alpha vary, a quarter is nearly clear.
        test::PngPicture png(21, 17, PNG_COLOR_TYPE_RGB_ALPHA, 8);
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 21; ++x)
                for (const int v : {x * 12, y * 15, 40, x < 6 && y < 5 ? 10 : 255 - 3 * x * y / 4})
                    png.samples.push_back(static_cast<std::uint16_t>(v));
        brushFile = folder.file("brush.png");
        test::WriteBytes(brushFile, test::MakePng(png));
        junkFile = folder.file("junk.png");
        test::WriteBytes(junkFile, {'n', 'o', 't', ' ', 'p', 'n', 'g'});
    }

    // Brush3DButton with the dialog answering `answer` (empty: cancelled).
    void load(const std::string& answer) {
        chooser.openAnswers = {QString::fromStdString(answer)};
        p.panel().PreviewTimer.setInterval(0);
        p.panel().Brush3DButtonClick();
    }
    // The driver of effect 28 on the source with the panel's sliders.
    Bitmap expected(const BrushBitmap* brush, bool doubleSize = false) {
        test::RunFixture fixture;
        RunInputs in = fixture.inputs(p.source, runs::SliderValues(p.panel().Params));
        in.brush3D = brush;
        in.doubleSize = doubleSize;
        Bitmap result = p.source;
        ProcessPainting10(in, result, fixture.env);
        return result;
    }

    PanelRun p;
    test::FakeFileChooser chooser;
    test::TempFolder folder;
    std::string brushFile, junkFile;
};

TEST_F(Brush3DButtons, LoadCustomBrushPaintsWithTheChosenPngUntilReset) {
    const Bitmap builtIn = expected(nullptr);
    load(brushFile);
    ASSERT_EQ(chooser.shown.size(), 1u);
    EXPECT_EQ(chooser.shown.back().filter, QStringLiteral("Transparent .png files (*.png)|*.PNG"));
    EXPECT_EQ(p.panel().PreviewTimer.interval(), 1000);
    const BrushBitmap brush = DecodePngBrush(test::ReadBytes(brushFile), brushFile);
    ASSERT_NE(p.panel().Brush3D(), nullptr);
    EXPECT_EQ(*p.panel().Brush3D(), brush);
    p.draw();
    const Bitmap custom = expected(&brush);
    EXPECT_EQ(p.main().ResultImage->Picture, custom);
    EXPECT_NE(custom, builtIn);

    p.panel().PreviewTimer.setInterval(0);
    p.panel().Brush3DResetClick();
    EXPECT_EQ(p.panel().Brush3D(), nullptr);
    EXPECT_EQ(p.panel().PreviewTimer.interval(), 1000);
    p.main().ShowResultPicture(p.source);
    p.draw();
    EXPECT_EQ(p.main().ResultImage->Picture, builtIn);
}

TEST_F(Brush3DButtons, ACancelledDialogOrARefusedFileKeepsTheBrush) {
    load("");
    EXPECT_EQ(p.panel().Brush3D(), nullptr);
    load(brushFile);
    const BrushBitmap loaded = *p.panel().Brush3D();
    load("");
    ASSERT_NE(p.panel().Brush3D(), nullptr);
    EXPECT_EQ(*p.panel().Brush3D(), loaded);
    EXPECT_TRUE(p.asker.notices.isEmpty());
    load(junkFile);
    ASSERT_NE(p.panel().Brush3D(), nullptr);
    EXPECT_EQ(*p.panel().Brush3D(), loaded);
    ASSERT_EQ(p.asker.notices.size(), 1);
    EXPECT_TRUE(p.asker.notices.front().contains(QStringLiteral("junk.png"))) << p.asker.notices.front().toStdString();
}

// The run reads effect 28's own "X 2" box, not the random strokes' one.
TEST_F(Brush3DButtons, TheRunReadsTheBrushsOwnDoubleSizeBox) {
    p.panel().CheckBox6->setChecked(true);
    p.draw();
    EXPECT_EQ(p.main().ResultImage->Picture, expected(nullptr, false));
    p.panel().CheckBox6->setChecked(false);
    p.panel().CheckBox8->setChecked(true);
    p.main().ShowResultPicture(p.source);
    p.draw();
    const Bitmap doubled = expected(nullptr, true);
    EXPECT_EQ(p.main().ResultImage->Picture, doubled);
    EXPECT_NE(doubled, expected(nullptr, false));
}

}  // namespace
}  // namespace mq
