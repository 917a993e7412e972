#include "panel/settings_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QSlider>

#include "panel/parameter_file.h"
#include "windows/preview_picture.h"
#include "panel/up_down_arrows.h"
#include "languages/interface_language.h"
#include "mainwindow/main_window.h"
#include "runtime/text_format.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"
#include "windows/text_repository.h"

namespace mq {
namespace {

class SettingsPanelTest : public testing::Test {
protected:
    SettingsPanelTest() {
        // The English texts are needed because later checks compare captions and row texts with
        // fixed English strings such as "Edge threshold".
        ApplyLanguageTexts(fixture.forms().textTables->EnglishText, *fixture.program);
        // Tests play a held or released mouse button by setting leftButton; no real input is read.
        panel().LeftButtonDown = [this] { return leftButton; };
        // Each firing records the loop time and sets the interval back to 0. Each arming therefore
        // fires once, and a list with one entry means exactly one preview.
        panel().PreviewTimer.OnTimer = [this] {
            previews.push_back(fixture.loop.nowMs());
            panel().PreviewTimer.setInterval(0);
        };
    }

    SettingsPanel& panel() { return *fixture.forms().panel; }
    RunState& run() { return fixture.program->run; }

    // Shows the panel and lets its own arming pass, so a case starts from
    // an idle preview timer and a clear stop flag.
    void showIdle() {
        panel().show();
        settle();
    }
    // Advancing 2000 ms lets any pending arming fire, since every interval in the table is at most
    // 1500 ms. Then the record and the stop flag are cleared, so nothing from earlier leaks into a
    // case.
    void settle() {
        fixture.loop.advance(2000);
        previews.clear();
        run().CancelRequested = false;
    }

    // Owns the program, its forms, the fake loop and the asker whose notices the file tests read.
    test::ProgramFixture fixture;
    bool leftButton = false;
    std::vector<std::int64_t> previews;  // when the preview timer fired
};

// How each change arms the preview timer and whether it raises the stop
// flag: the interval it leaves, from the interval it found.
struct TimerCase {
    // Also becomes the name of the test instance, through the generator at the end of the table.
    std::string name;
    int before;  // the preview timer's interval just before
    // Gets the panel, the fixture's leftButton by reference so it can play a held button, and the
    // run state so it can hold a BusyGuard or clear the stop flag.
    std::function<void(SettingsPanel&, bool& leftButton, RunState&)> change;
    // The CancelRequested value expected once the change has run.
    bool raised;
    // The interval expected after the change; 0 means nothing is armed and the firing check is
    // skipped.
    int interval;
    // When false, the timer is expected to stay off, and the firing check is skipped even though
    // an interval is set.
    bool enabled = true;
};

// Combines the panel fixture with one TimerCase per instance.
class PreviewTimerTable : public SettingsPanelTest, public testing::WithParamInterface<TimerCase> {};

TEST_P(PreviewTimerTable, ArmsAsTheChangeAsks) {
    const TimerCase& c = GetParam();
    showIdle();
    // The interval is forced only after showIdle, so the settling pass cannot overwrite the case's
    // starting value.
    panel().PreviewTimer.setInterval(c.before);
    c.change(panel(), leftButton, run());
    EXPECT_EQ(run().CancelRequested, c.raised);
    EXPECT_EQ(panel().PreviewTimer.interval(), c.interval);
    EXPECT_EQ(panel().PreviewTimer.enabled(), c.enabled);
    // With no interval, or with the timer off, no preview is due, so there is no firing to time.
    if (c.interval == 0 || !c.enabled) return;
    // One preview, one interval after the change.
    const std::int64_t armedAt = fixture.loop.nowMs();
    // Advancing interval − 1 ms and then 1 ms more pins the firing to the exact millisecond. For
    // example, with 500 the preview must be missing at armedAt + 499 and present at armedAt + 500.
    fixture.loop.advance(c.interval - 1);
    EXPECT_TRUE(previews.empty());
    fixture.loop.advance(1);
    EXPECT_EQ(previews, (std::vector<std::int64_t>{armedAt + c.interval}));
}

// SelectRow alone only moves the selection. The name edit's change handler then sets up the row's
// effect, which the tests below rely on to load its sliders.
void SetUpRow(SettingsPanel& p, int row) {
    p.SelectRow(row);
    p.EffectNameEditChange();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PreviewTimerTable,
    testing::Values(
        TimerCase{"slider_button_up", 0, [](auto& p, auto&, auto&) { p.Sliders[0]->setValue(40); }, true,
                  500},
        TimerCase{"slider_button_held", 0,
                  [](auto& p, auto& left, auto&) {
                      // With the button held, the change counts as part of a drag: the case
                      // expects no stop flag and no arming.
                      left = true;
                      p.Sliders[3]->setValue(40);
                  },
                  false, 0},
        TimerCase{"slider_released", 0,
                  [](auto& p, auto& left, auto&) {
                      // The release goes through TBMouseUp for the same slider, and that call is
                      // what arms the 500 ms preview.
                      left = true;
                      p.Sliders[1]->setValue(40);
                      left = false;
                      p.TBMouseUp(1);
                  },
                  true, 500},
        TimerCase{"set_up", 0, [](auto& p, auto&, auto&) { SetUpRow(p, 8); }, true, 100},
        TimerCase{"set_up_busy", 0,
                  [](auto& p, auto&, auto& run) {
                      // The guard lives only until the lambda ends. While it is held, setting up
                      // the row arms 500 instead of 100.
                      const BusyGuard busy(run);
                      SetUpRow(p, 8);
                  },
                  true, 500},
        TimerCase{"soften_edges", 0, [](auto& p, auto&, auto&) { p.SoftenBox->click(); }, false, 100},
        TimerCase{"soften_edges_cap", 450, [](auto& p, auto&, auto&) { p.SoftenBox->click(); }, false, 500},
        TimerCase{"texture_box", 200, [](auto& p, auto&, auto&) { p.TextureBox->click(); }, false, 300},
        TimerCase{"texture_strength", 0,  // ticks the texture box too: +100 twice
                  [](auto& p, auto&, auto&) {
                      // Setting the index does not run the panel's handler here, so the test calls
                      // it by hand.
                      p.TextureStrengthBox->setCurrentIndex(2);
                      p.TextureStrengthBoxChange();
                  },
                  false, 200},
        TimerCase{"texture_arrow", 0,  // ticks the texture box too
                  [](auto& p, auto&, auto&) { p.UpDown1Click(3); }, false, 600},
        TimerCase{"texture_arrow_cap", 0,  // the box already ticked
                  [](auto& p, auto&, auto&) {
                      // The box is ticked first and the interval set to 1200 inside the change,
                      // replacing the case's starting 0; the arrow click then leaves 1500.
                      p.TextureBox->setChecked(true);
                      p.PreviewTimer.setInterval(1200);
                      p.UpDown1Click(3);
                  },
                  false, 1500},
        TimerCase{"arrow_release", 0, [](auto& p, auto&, auto&) { p.UpDown1MouseUp(); }, false, 100},
        TimerCase{"arrow_release_cap", 650, [](auto& p, auto&, auto&) { p.UpDown1MouseUp(); }, false,
                  700},
        TimerCase{"preview_pressed", 300, [](auto& p, auto&, auto&) { p.PreviewImageMouseDown(50, 50); }, true,
                  300, false},
        TimerCase{"preview_dragged", 0,
                  [](auto& p, auto&, auto&) {
                      // After the press come seven moves, x = 51 to 57. The case expects the flag
                      // raised and the timer off, with its interval at 500.
                      p.PreviewImageMouseDown(50, 50);
                      for (int x = 51; x < 58; ++x) p.PreviewImageMouseMove(x, 50);
                  },
                  true, 500, false},
        TimerCase{"preview_released", 1200,
                  [](auto& p, auto&, auto& run) {
                      // The flag raised by the press is cleared before the release, so raised =
                      // false shows the release itself does not raise it; 1200 becomes 700.
                      p.PreviewImageMouseDown(50, 50);
                      run.CancelRequested = false;
                      p.PreviewImageMouseUp();
                  },
                  false, 700},
        TimerCase{"preview_zoom", 650, [](auto& p, auto&, auto&) { p.PreviewZoomSlider->setValue(50); }, false, 700},
        TimerCase{"preview_zoom_entered", 0, [](auto& p, auto&, auto&) { p.PreviewZoomSliderEnter(); }, true, 0},
        TimerCase{"double_box_15", 0, [](auto& p, auto&, auto&) { p.CheckBox6Click(); }, false, 500},
        TimerCase{"double_box_28", 0, [](auto& p, auto&, auto&) { p.CheckBox8MouseUp(); }, false, 500},
        TimerCase{"max", 0,
                  [](auto& p, auto&, auto& run) {
                      // Setting up a row raises the flag (see the set_up case), so it is cleared
                      // here to show that MaxClick raises it on its own.
                      SetUpRow(p, 17);  // effect 15
                      run.CancelRequested = false;
                      p.MaxClick();
                  },
                  true, 200},
        TimerCase{"shown", 0,
                  [](auto& p, auto&, auto&) {
                      // Hiding and showing again runs the panel's show handling a second time,
                      // after showIdle; it is expected to arm 500.
                      p.hide();
                      p.show();
                  },
                  false, 500}),
    [](const auto& info) { return info.param.name; });

// Each soften click adds 100 ms and restarts the count. Clicks at 0, 50 and 100 ms leave 300 ms
// from the last one, so the only preview comes at start + 100 + 300, not at 100 or 250.
TEST_F(SettingsPanelTest, ThreeQuickSoftenClicksPreviewOnce300msAfterTheLast) {
    showIdle();
    const std::int64_t start = fixture.loop.nowMs();
    for (int click = 0; click < 3; ++click) {
        panel().SoftenBox->click();
        fixture.loop.advance(50);
    }
    fixture.loop.advance(1000);
    EXPECT_EQ(previews, (std::vector<std::int64_t>{start + 100 + 300}));
}

TEST_F(SettingsPanelTest, ADraggedSliderPreviewsOnceAfterTheRelease) {
    showIdle();
    leftButton = true;
    // Twelve values, 30 to 85, each 100 ms apart. With the button held, none of them may arm a
    // preview.
    for (int v = 30; v < 90; v += 5) {
        panel().Sliders[2]->setValue(v);
        fixture.loop.advance(100);
    }
    EXPECT_TRUE(previews.empty());
    // The dragged value is stored and shown at once, even though no preview ran.
    EXPECT_EQ(panel().Params.params[0][2], 85);
    EXPECT_EQ(panel().ValueLabels[2]->text(), "85");
    leftButton = false;
    const std::int64_t released = fixture.loop.nowMs();
    // The release handler arms a single preview 500 ms later, wherever the drag ended.
    panel().TBMouseUp(2);
    fixture.loop.advance(2000);
    EXPECT_EQ(previews, (std::vector<std::int64_t>{released + 500}));
}

// Walks every row, including those a click cannot choose, and checks them against the runs tables.
TEST_F(SettingsPanelTest, EveryRowShowsItsCaptionsValuesAndText) {
    showIdle();
    for (int row = 0; row < runs::kRowCount; ++row) {
        SetUpRow(panel(), row);
        // The name edit must show the row's own text after it is written.
        panel().WriteRowText(row);
        const int effect = runs::SetUpEffectOfRow(row);
        EXPECT_EQ(panel().EffectIndex(), effect);
        EXPECT_EQ(panel().EffectNameEdit->text(), panel().RowText(row));
        for (int k = 0; k < runs::kParamCount; ++k) {
            const QSlider& slider = *panel().Sliders[k];
            // The panel starts from the default table, so each slider must show its default and
            // the range of its effect.
            EXPECT_EQ(slider.value(), runs::DefaultParams()[effect][k]) << row;
            EXPECT_EQ(slider.minimum(), runs::SliderRangeOf(effect, k).min) << row;
            EXPECT_EQ(slider.maximum(), runs::SliderRangeOf(effect, k).max) << row;
            EXPECT_EQ(panel().ValueLabels[k]->text(), QString::number(slider.value())) << row;
            // Hidden sliders must follow the effect's shown flags; isVisibleTo judges against the
            // panel, so the window's own state does not matter.
            EXPECT_EQ(slider.isVisibleTo(&panel()), runs::Effect(effect).shown[k]) << row;
        }
    }
    // Spot checks of English captions and row texts once the language has been applied.
    SetUpRow(panel(), 1);
    EXPECT_EQ(panel().CaptionLabels[0]->text(), "Edge threshold");
    EXPECT_EQ(panel().CaptionLabels[4]->text(), "Level of contrast");
    EXPECT_EQ(panel().RowText(5), "Pencil sketch 4");
}

TEST_F(SettingsPanelTest, TheMaxModeShowsItsIconAndEndsWithTheSlider) {
    showIdle();
    // On this effect the third slider can enter MAX mode, and the icon must be visible before any
    // click.
    SetUpRow(panel(), 17);  // effect 15, MAX on P3
    ASSERT_TRUE(panel().Image4->isVisibleTo(&panel()));
    // The icon sits 8 pixels above the third value label. It moves 3 pixels left, from 469 to 466,
    // once the label reads MAX.
    EXPECT_EQ(panel().Image4->y(), panel().ValueLabels[2]->y() - 8);
    EXPECT_EQ(panel().Image4->x(), 469);  // 50 is below 100
    panel().MaxClick();
    EXPECT_EQ(panel().ValueLabels[2]->text(), "MAX");
    EXPECT_EQ(panel().Image4->x(), 466);
    EXPECT_TRUE(runs::MaxModeOn(panel().Params));
    // A preview zoom change must leave the MAX mode as it is; only moving the slider itself ends
    // it and brings the number back.
    panel().PreviewZoomSlider->setValue(60);  // the preview zoom leaves it
    EXPECT_TRUE(runs::MaxModeOn(panel().Params));
    panel().Sliders[2]->setValue(70);
    EXPECT_EQ(panel().ValueLabels[2]->text(), "70");
}

TEST_F(SettingsPanelTest, TheSizePairPullsP4DownWithP5) {
    showIdle();
    SetUpRow(panel(), 22);  // effect 10
    // P4 is set to 100, then P5 to 60, which is lower. P4 must follow P5 down to 60, in both the
    // slider and its label.
    panel().Sliders[3]->setValue(100);
    panel().Sliders[4]->setValue(60);
    EXPECT_EQ(panel().Sliders[3]->value(), 60);
    EXPECT_EQ(panel().ValueLabels[3]->text(), "60");
}

TEST_F(SettingsPanelTest, ListHoverSkipsHeadersAndTheUnusableMergeRow) {
    showIdle();
    // Hover results below depend on the merge row being unusable, so the starting state is
    // asserted first.
    ASSERT_FALSE(panel().MergeUsable());  // the panes differ at start
    panel().EffectNameEditClick();
    ASSERT_TRUE(panel().EffectListBox->isVisible());
    // Rows 7 and 33 are rejected: the selection stays at row 1. Row 31 is accepted, and clicking
    // it closes the list and sets up effect 12.
    panel().EffectListBoxMouseMove(7);
    EXPECT_EQ(panel().SelectedRow(), 1);
    panel().EffectListBoxMouseMove(33);
    EXPECT_EQ(panel().SelectedRow(), 1);
    panel().EffectListBoxMouseMove(31);
    EXPECT_EQ(panel().SelectedRow(), 31);
    panel().EffectListBoxClick();
    EXPECT_FALSE(panel().EffectListBox->isVisible());
    EXPECT_EQ(panel().EffectIndex(), 12);
    EXPECT_EQ(panel().EffectNameEdit->text(), "Vivify photo");
}

TEST_F(SettingsPanelTest, ArrowKeysWalkTheListAndSetEachRowUp) {
    showIdle();
    // Down opens the list and moves from row 1 to row 2, setting up effect 1 at the same time.
    panel().FormKeyDown(Qt::Key_Down);
    EXPECT_TRUE(panel().EffectListBox->isVisible());
    EXPECT_EQ(panel().SelectedRow(), 2);
    EXPECT_EQ(panel().EffectIndex(), 1);
    panel().SelectRow(32);
    // From row 32, Down skips rows 33 and 34 and lands on 35. Up from 35 goes back over both to
    // 32, and each landing sets up its row's effect.
    panel().FormKeyDown(Qt::Key_Down);  // over the unusable merge row
    EXPECT_EQ(panel().SelectedRow(), 35);
    EXPECT_EQ(panel().EffectIndex(), 14);
    panel().FormKeyDown(Qt::Key_Up);  // over a header and the unusable merge row
    EXPECT_EQ(panel().SelectedRow(), 32);
    EXPECT_EQ(panel().EffectIndex(), 19);
    panel().FormKeyDown(Qt::Key_Escape);
    EXPECT_FALSE(panel().EffectListBox->isVisible());
}

// The keyboard chooses what a click can: never a header, whose row would
// leave the panel without sliders and the draw button without an effect.
TEST_F(SettingsPanelTest, ListKeysStepOverHeaders) {
    showIdle();
    SetUpRow(panel(), 11);  // Painting 1
    // From row 11, Up skips row 10 and lands on 9. The name edit, the effect and the visible
    // sliders all follow.
    panel().FormKeyDown(Qt::Key_Up);
    EXPECT_EQ(panel().SelectedRow(), 9);
    EXPECT_EQ(panel().EffectNameEdit->text(), panel().RowText(9));
    EXPECT_NE(panel().EffectIndex(), 14);
    EXPECT_TRUE(panel().Sliders[0]->isVisibleTo(&panel()));
    panel().FormKeyDown(Qt::Key_Down);
    EXPECT_EQ(panel().SelectedRow(), 11);
    // PageUp and Home go to the first usable row, 1; End and PageDown go to the last, 35.
    panel().FormKeyDown(Qt::Key_PageUp);
    EXPECT_EQ(panel().SelectedRow(), 1);
    panel().FormKeyDown(Qt::Key_End);
    EXPECT_EQ(panel().SelectedRow(), 35);
    panel().FormKeyDown(Qt::Key_Home);
    EXPECT_EQ(panel().SelectedRow(), 1);
    panel().FormKeyDown(Qt::Key_PageDown);
    EXPECT_EQ(panel().SelectedRow(), 35);
    EXPECT_EQ(panel().EffectIndex(), 14);  // the last row's own effect
    // The keys reach the list from the panel's focus holder.
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    // The key event is sent to the draw button, not the panel, and must still move the list.
    QCoreApplication::sendEvent(panel().Go_Button, &home);
    EXPECT_EQ(panel().SelectedRow(), 1);
}

TEST_F(SettingsPanelTest, ASavedFileLoadedBackRestoresTheValuesAndTheRow) {
    showIdle();
    test::TempFolder folder;
    SetUpRow(panel(), 28);  // effect 26
    // Two sliders are changed so the saved table differs from the defaults.
    panel().Sliders[1]->setValue(300);
    panel().Sliders[0]->setValue(77);
    const runs::ParamTable saved = panel().Params.params;
    const QString chosen = QString::fromStdString(folder.file("Portrait"));
    // The name is given without an extension, and the load adds ".mbq", so the save is expected to
    // add it.
    ASSERT_TRUE(panel().SaveParameters(chosen));
    // Resetting and choosing another row must change the table; the assert below makes sure the
    // restore is checked against a real difference.
    panel().Resetparameters1Click();
    SetUpRow(panel(), 1);
    ASSERT_NE(panel().Params.params, saved);
    ASSERT_TRUE(panel().LoadParameters(chosen + ".mbq"));
    EXPECT_EQ(panel().SelectedRow(), 28);
    EXPECT_EQ(panel().EffectIndex(), 26);
    // All 29 effects' rows must come back, not just the current one.
    for (int effect = 0; effect < 29; ++effect) {
        EXPECT_EQ(panel().Params.params[effect], saved[effect]) << effect;
    }
    EXPECT_EQ(panel().Sliders[1]->value(), 300);
    EXPECT_EQ(panel().ValueLabels[0]->text(), "77");
    EXPECT_EQ(panel().EffectNameEdit->text(), "Linear halftoning");
}

// A parameter file's values are not checked on loading: the sliders limit
// the current effect's values to their ranges, and the limited values are
// stored.
TEST_F(SettingsPanelTest, ALoadedValueOutsideItsSliderIsLimitedToIt) {
    showIdle();
    test::TempFolder folder;
    const QString path = QString::fromStdString(folder.file("wide.mbq"));
    runs::ParamTable params = runs::DefaultParams();
    // The values are written straight to the file, so they skip the panel's limits.
    params[26] = {300, 400, 101, 256, -4};  // linear halftoning, whose P2 is 0..360
    ASSERT_TRUE(SaveTextLines(path, WriteParameterLines(params, runs::RowOfEffect(26)), nullptr));
    ASSERT_TRUE(panel().LoadParameters(path));
    EXPECT_EQ(panel().EffectIndex(), 26);
    // Each value is limited to its slider: 300 → 255, 400 → 360, 101 → 100, 256 → 255, −4 → 0.
    EXPECT_EQ(panel().Params.params[26], (runs::ParamRow{255, 360, 100, 255, 0}));
    EXPECT_EQ(panel().Sliders[1]->value(), 360);
}

TEST_F(SettingsPanelTest, ARefusedFileChangesNothingAndSaysWhy) {
    showIdle();
    test::TempFolder folder;
    const QString path = QString::fromStdString(folder.file("broken.mbq"));
    // The file names row 40. The load is expected to refuse it and leave the panel as it was.
    QStringList lines = WriteParameterLines(runs::DefaultParams(), 40);
    ASSERT_TRUE(SaveTextLines(path, lines, nullptr));
    // This change is made before the failed load, so comparing Params shows the refusal kept it.
    panel().Sliders[0]->setValue(3);
    const runs::PanelParams before = panel().Params;
    EXPECT_FALSE(panel().LoadParameters(path));
    EXPECT_EQ(panel().Params, before);
    ASSERT_FALSE(fixture.asker.notices.isEmpty());
    // The notice must name the file and the line it stopped at.
    EXPECT_TRUE(fixture.asker.notices.last().contains("broken.mbq"));
    EXPECT_TRUE(fixture.asker.notices.last().contains("line 175"));
}

TEST_F(SettingsPanelTest, TheDrawButtonArmsTheLauncherAndHidesThePanel) {
    showIdle();
    // The draw button raises the stop flag, sets the main window's launcher timer to 400 ms and
    // hides the panel.
    panel().DrawButtonClick();
    EXPECT_TRUE(run().CancelRequested);
    EXPECT_EQ(fixture.main().LauncherTimer.interval(), 400);
    EXPECT_FALSE(panel().isVisible());
}

TEST_F(SettingsPanelTest, ClosingWhileARunDrawsClosesHalfASecondAfterItEnds) {
    showIdle();
    BusyGuard busy(run());
    // The close is held back while the guard makes the run busy, and the panel marks it as
    // pending.
    panel().close();
    EXPECT_TRUE(panel().isVisible());
    EXPECT_TRUE(panel().ClosePending);
    fixture.loop.advance(1600);  // still busy: deferred again and again
    EXPECT_TRUE(panel().isVisible());
    busy.release();
    const std::int64_t ended = fixture.loop.nowMs();
    while (panel().isVisible() && fixture.loop.nowMs() < ended + 1000) fixture.loop.advance(10);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_LE(fixture.loop.nowMs() - ended, 500);
}

TEST_F(SettingsPanelTest, TheMainWindowCommandShowsThePanelUnlessBusy) {
    // No showIdle here: the panel starts hidden and must stay hidden while busy.
    BusyGuard busy(run());
    fixture.main().Sketchit1Click();
    EXPECT_FALSE(panel().isVisible());
    busy.release();
    // Once idle, the command shows the panel and clears ShowPanelWhenIdle.
    run().ShowPanelWhenIdle = true;
    fixture.main().Sketchit1Click();
    EXPECT_TRUE(panel().isVisible());
    EXPECT_FALSE(run().ShowPanelWhenIdle);
}

TEST_F(SettingsPanelTest, ZoomingOutMovesTheSquaresCornerBy300) {
    showIdle();
    panel().PreviewLeft = 1000;
    panel().PreviewTop = 1000;
    // The source size is replaced so the zoom works on a 4000 × 3000 picture.
    panel().SourceSize = [] { return QSize(4000, 3000); };
    // Slider value 100 must give a 25 % zoom, an 800-pixel crop, and a corner moved back from 1000
    // to 700 on both axes.
    panel().PreviewZoomSlider->setValue(100);  // 25 %
    EXPECT_EQ(panel().PreviewZoom, 25);
    EXPECT_EQ(panel().PreviewCropWidth, 800);
    EXPECT_EQ(panel().PreviewLeft, 700);
    EXPECT_EQ(panel().PreviewTop, 700);
}

TEST_F(SettingsPanelTest, TheFirstActivationCentresThePreviewOnWideSources) {
    // Source widths of 150 and 1000 must give left corners of 0 and 400. Each pass sets
    // TextureTilePending again, so the first-activation work runs both times.
    for (const auto& [shown, left] : {std::pair{150, 0}, std::pair{1000, 400}}) {
        panel().SourceControlWidth = [shown = shown] { return shown; };
        panel().TextureTilePending = true;
        panel().FormActivate();
        EXPECT_EQ(panel().PreviewLeft, left) << shown;
        EXPECT_FALSE(panel().TextureTilePending);
    }
    // The first activation is also expected to load the paper texture.
    EXPECT_TRUE(fixture.program->paper.loaded);
}

TEST_F(SettingsPanelTest, SwappingThePicturesResetsThePreviewSquareAndRearmsIt) {
    showIdle();
    // Source 150 × 100 and result 1000 × 600; the swap puts the larger picture in as the source.
    fixture.main().ShowSourcePicture(Bitmap(150, 100));
    fixture.main().ShowResultPicture(Bitmap(1000, 600));
    // Zoom is changed and the timer cleared first, so the checks show the swap reset both and
    // armed 500 ms.
    panel().PreviewZoomSlider->setValue(100);
    panel().PreviewTimer.setInterval(0);
    fixture.main().Swap1Click();
    EXPECT_EQ(panel().PreviewZoom, 100);
    EXPECT_EQ(panel().PreviewZoomSlider->value(), 25);
    EXPECT_EQ(panel().PreviewLeft, 400);
    EXPECT_EQ(panel().PreviewTop, 200);
    EXPECT_EQ(panel().PreviewTimer.interval(), 500);
}

TEST_F(SettingsPanelTest, PanningASmallSourceKeepsTheSquareAtTheCorner) {
    showIdle();
    panel().SourceSize = [] { return QSize(150, 120); };
    // The drag moves 80 px left and 70 px up on a 150 × 120 source. The corner must stay at 0, 0
    // rather than go negative.
    panel().PreviewImageMouseDown(100, 100);
    panel().PreviewImageMouseMove(20, 30);
    EXPECT_EQ(panel().PreviewLeft, 0);
    EXPECT_EQ(panel().PreviewTop, 0);
}

}  // namespace
}  // namespace mq
