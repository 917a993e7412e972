// The settings panel's live preview: when PreviewTimer's handler renders,
// what it shows in the 200 x 200 preview picture, what it leaves alone, and
// how it holds off the launcher and a second preview while it renders.
#include "panel/settings_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QCoreApplication>
#include <QSlider>

#include "windows/preview_picture.h"
#include "imaging/canvas24.h"
#include "imaging/ops/crop_resample.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/runs/effect_catalogue.h"
#include "languages/interface_language.h"
#include "mainwindow/main_window.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"
#include "windows/text_repository.h"

namespace mq {
namespace {

constexpr int kFrameOnlyRow = 35;  // effect 14: the crop with the finish only
constexpr int kSobelRow = 2;       // effect 1

class LivePreview : public testing::Test {
protected:
    LivePreview() {
        ApplyLanguageTexts(fixture.forms().textTables->EnglishText, *fixture.program);
        panel().LeftButtonDown = [this] { return leftButton; };
        // A preview that rendered leaves a result; the sentinel shows which
        // firings did.
        panel().PreviewTimer.OnTimer = [this] {
            panel().PreviewResult = Bitmap();
            panel().PreviewTimerTimer();
            if (!panel().PreviewResult.empty()) renders.push_back(fixture.loop.nowMs());
        };
        fixture.main().ShowSourcePicture(test::SmallPhoto(400, 300));
        fixture.main().ShowResultPicture(test::SmallPhoto(400, 300));
    }

    SettingsPanel& panel() { return *fixture.forms().panel; }
    RunState& run() { return fixture.program->run; }

    void chooseRow(int row) {
        panel().SelectRow(row);
        panel().EffectNameEditChange();
    }
    // The panel shown on `row` with its own arming passed: the timer idle,
    // the stop flag clear, no render counted yet.
    void showIdle(int row = kFrameOnlyRow) {
        panel().show();
        chooseRow(row);
        settle();
    }
    void settle() {
        run().CancelRequested = false;
        fixture.loop.advance(2000);
        renders.clear();
        run().CancelRequested = false;
    }
    // Runs `during` once, inside the first pump of the next preview.
    void duringNextPreview(std::function<void()> during) {
        QMetaObject::invokeMethod(&panel(), std::move(during), Qt::QueuedConnection);
    }
    void renderNow() { panel().PreviewTimer.OnTimer(); }

    test::ProgramFixture fixture;
    bool leftButton = false;
    std::vector<std::int64_t> renders;
};

TEST_F(LivePreview, ADraggedSliderRendersNothingDuringTheDragAndOnceAfterTheRelease) {
    showIdle(kSobelRow);
    leftButton = true;
    for (int v = 30; v < 90; v += 5) {
        panel().Sliders[0]->setValue(v);
        fixture.loop.advance(600);
    }
    EXPECT_TRUE(renders.empty());
    leftButton = false;
    const std::int64_t released = fixture.loop.nowMs();
    panel().TBMouseUp(0);
    run().CancelRequested = false;  // the idle handler, back in the loop
    fixture.loop.advance(2000);
    EXPECT_EQ(renders, (std::vector<std::int64_t>{released + 500}));
}

TEST_F(LivePreview, ThreeQuickSoftenClicksRenderOnce300msAfterTheLast) {
    showIdle();
    for (int click = 0; click < 3; ++click) {
        panel().SoftenBox->click();
        fixture.loop.advance(50);
    }
    const std::int64_t last = fixture.loop.nowMs() - 50;
    fixture.loop.advance(2000);
    EXPECT_EQ(renders, (std::vector<std::int64_t>{last + 300}));
}

// At zoom 100 the crop's pixels 2..197 appear unchanged inside the black
// double border; at a lower zoom the crop is resampled to 200 x 200 and
// sharpened once.
TEST_F(LivePreview, ShowsTheCropOneToOneAtZoom100AndResampledBelow) {
    const Bitmap source = test::SmallPhoto(400, 300);
    for (const int position : {25, 75}) {
        showIdle();
        panel().PreviewZoomSlider->setValue(position);
        panel().PreviewLeft = 50;
        panel().PreviewTop = 40;
        renderNow();
        const int side = 20000 / panel().PreviewZoom;
        // The square is kept inside the 400 x 300 source: a 400-pixel one
        // lies at its corner.
        const QPoint origin = side == 200 ? QPoint(50, 40) : QPoint(0, 0);
        EXPECT_EQ(QPoint(panel().PreviewLeft, panel().PreviewTop), origin) << position;
        Bitmap crop(side, side);
        Canvas24(crop).copyBlock(0, 0, source, BlockAt(origin.x(), origin.y(), side, side));
        ASSERT_EQ(panel().PreviewResult, crop) << position;
        Bitmap expected(200, 200);
        if (side == 200) {
            expected = crop;
        } else {
            ResampleBilinear(crop, expected);
            Sharpen3x3(expected);
        }
        const Bitmap& shown = panel().PreviewImage->Picture;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool border = x < 2 || y < 2 || x > 197 || y > 197;
                const Rgb want = border ? Rgb{0, 0, 0} : GetRgb(expected, x, y);
                ASSERT_EQ(GetRgb(shown, x, y), want) << "zoom slider " << position << " at " << x << "," << y;
            }
    }
}

TEST_F(LivePreview, ASourceSmallerThanTheCropReadsWhiteOutsideIt) {
    const Bitmap small = test::SmallPhoto(120, 80);
    fixture.main().ShowSourcePicture(small);
    showIdle();
    renderNow();
    const Bitmap& result = panel().PreviewResult;
    ASSERT_EQ(result.width(), 200);
    ASSERT_EQ(result.height(), 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const Rgb want = x < 120 && y < 80 ? GetRgb(small, x, y) : Rgb{255, 255, 255};
            ASSERT_EQ(GetRgb(result, x, y), want) << x << "," << y;
        }
    EXPECT_EQ(fixture.main().SourceImage->Picture, small);
}

struct MergeCase {
    const char* name;
    QSize result;
    int effectAfter;
};

class MergePreview : public LivePreview, public testing::WithParamInterface<MergeCase> {};

TEST_P(MergePreview, RendersTheFrameOnlyEffectWhenThePanesDifferInWidth) {
    showIdle();
    fixture.main().ShowResultPicture(Bitmap(GetParam().result.width(), GetParam().result.height()));
    panel().Params.effectIndex = 13;
    renderNow();
    EXPECT_EQ(panel().EffectIndex(), GetParam().effectAfter);
    renderNow();
    EXPECT_EQ(panel().EffectIndex(), GetParam().effectAfter);
}

INSTANTIATE_TEST_SUITE_P(Panes, MergePreview,
                         testing::Values(MergeCase{"wider_result", {500, 300}, 14},
                                         MergeCase{"narrower_result", {399, 300}, 14},
                                         MergeCase{"only_higher_result", {400, 350}, 13},
                                         MergeCase{"same_size", {400, 300}, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// What blocks a firing: it renders nothing and arms nothing again. A case
// that makes the program busy keeps its guard in `busy` for the test.
struct GuardCase {
    const char* name;
    std::function<void(SettingsPanel&, bool& leftButton, RunState&, std::optional<BusyGuard>& busy)> block;
};

class PreviewGuard : public LivePreview, public testing::WithParamInterface<GuardCase> {};

TEST_P(PreviewGuard, DropsThePreviewUntilTheTimerIsArmedAgain) {
    showIdle();
    std::optional<BusyGuard> busy;
    GetParam().block(panel(), leftButton, run(), busy);
    panel().PreviewTimer.setInterval(500);
    fixture.loop.advance(500);
    EXPECT_TRUE(renders.empty());
    EXPECT_EQ(panel().PreviewTimer.interval(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PreviewGuard,
    testing::Values(GuardCase{"left_button_held", [](auto&, auto& left, auto&, auto&) { left = true; }},
                    GuardCase{"busy", [](auto&, auto&, auto& run, auto& busy) { busy.emplace(run); }},
                    GuardCase{"panel_hidden", [](auto& p, auto&, auto&, auto&) { p.hide(); }},
                    GuardCase{"stop_flag", [](auto&, auto&, auto& run, auto&) { run.CancelRequested = true; }},
                    GuardCase{"another_effect_renders", [](auto&, auto&, auto& run, auto&) { run.PreviewEffect = 7; }},
                    GuardCase{"effect_0_renders", [](auto&, auto&, auto& run, auto&) { run.PreviewRunning = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivePreview, AStaleFrameFlagIsClearedByTheNextPreview) {
    showIdle();
    run().PaintingFrame = true;
    renderNow();
    EXPECT_FALSE(run().PaintingFrame);
    EXPECT_EQ(renders.size(), 1u);
}

// While a preview renders, also one of effect 0 (whose number is that of
// "none"), the launcher waits and a second preview is refused.
TEST_F(LivePreview, EveryPreviewHoldsOffTheLauncherAndASecondPreview) {
    for (const int row : {1, kSobelRow}) {
        showIdle(row);
        bool launcherWaited = false, secondRefused = false;
        duringNextPreview([&] {
            fixture.main().LauncherTimer.setInterval(400);
            fixture.main().LauncherTimerTimer();
            launcherWaited = fixture.main().LauncherTimer.interval() == 400 && !run().Busy;
            panel().PreviewTimerTimer();  // a second preview would end by clearing the flag
            secondRefused = run().PreviewRunning;
        });
        renderNow();
        EXPECT_TRUE(launcherWaited) << "row " << row;
        EXPECT_TRUE(secondRefused) << "row " << row;
        EXPECT_FALSE(run().PreviewRunning);
        EXPECT_EQ(run().PreviewEffect, 0);
        fixture.main().LauncherTimer.setInterval(0);
    }
}

TEST_F(LivePreview, AStoppedPreviewLeavesSourceAndResultAsTheyWere) {
    const Bitmap source = test::SmallPhoto(400, 300);
    const Bitmap result = test::SmallPhoto(300, 400);
    fixture.main().ShowResultPicture(result);
    constexpr int kHalftoneRow = 28;  // its turns pump and stop
    showIdle(kHalftoneRow);
    duringNextPreview([&] { run().CancelRequested = true; });
    renderNow();
    EXPECT_EQ(fixture.main().SourceImage->Picture, source);
    EXPECT_EQ(fixture.main().ResultImage->Picture, result);
    EXPECT_EQ(panel().PreviewResult.width(), 200);
    EXPECT_EQ(panel().PreviewResult.height(), 200);
}

// Expressive painting's engine owns the pictures while its preview renders:
// Busy is set meanwhile (the main window's progress display runs) and clear
// afterwards; other previews leave it clear.
TEST_F(LivePreview, OnlyThePreviewsThatOwnThePicturesSetBusyWhileTheyRender) {
    constexpr int kExpressiveRow = 18;  // effect 20
    constexpr int kPencilStrokesRow = 4;  // effect 16
    // The panel keeps the reporter, which the next row's showing calls too:
    // what it writes outlives the loop.
    bool busySeen = false, notBusySeen = false;
    for (const auto& [row, busy] : {std::pair{kExpressiveRow, true}, std::pair{kPencilStrokesRow, false}}) {
        showIdle(row);
        busySeen = notBusySeen = false;
        panel().ShowRunProgress = [&](int, int, int, int) { (run().Busy ? busySeen : notBusySeen) = true; };
        renderNow();
        EXPECT_EQ(busySeen, busy) << "row " << row;
        EXPECT_EQ(notBusySeen, !busy) << "row " << row;
        EXPECT_FALSE(run().Busy);
    }
}

// Effect 15 with a first size above the second: the rendering moves the P1
// slider down to P2, which stores it and re-arms the preview.
TEST_F(LivePreview, TheRandomStrokesPreviewMovesAFirstSizeAboveTheSecondDown) {
    constexpr int kRandomStrokesRow = 17;
    showIdle(kRandomStrokesRow);
    ASSERT_EQ(panel().EffectIndex(), 15);
    panel().Sliders[1]->setValue(20);
    panel().Sliders[0]->setValue(60);
    panel().PreviewTimer.setInterval(0);
    run().CancelRequested = false;
    renderNow();
    EXPECT_EQ(panel().Sliders[0]->value(), 20);
    EXPECT_EQ(panel().Params.params[15][0], 20);
    EXPECT_TRUE(run().CancelRequested);
    EXPECT_EQ(panel().PreviewTimer.interval(), 500);
}

// The 3-D brush's preview paints with the brush the panel holds and reads
// its own "X 2" box: each changes the rendering.
TEST_F(LivePreview, TheBrushPreviewFollowsTheLoadedBrushAndItsDoubleSizeBox) {
    showIdle(runs::RowOfEffect(28));
    const auto render = [this] {
        run().CancelRequested = false;
        renderNow();
        return panel().PreviewResult;
    };
    const Bitmap builtIn = render();
    BrushBitmap brush(9, 9);
    brush.fill(200);
    panel().PaintBrush3D = brush;
    const Bitmap custom = render();
    EXPECT_NE(custom, builtIn);
    panel().PaintBrush3D.reset();
    EXPECT_EQ(render(), builtIn);
    panel().CheckBox8->setChecked(true);
    EXPECT_NE(render(), builtIn);
}

// A preview's draws leave no trace in the runs: the cartoon's region seeds,
// pencil sketch 5's hatching and the emergence's shapes come from the
// program's generator, which each rendering gives back as it found it, so a
// Draw! gives the same picture whether or not a preview rendered before it.
TEST_F(LivePreview, ARenderingLeavesTheProgramsGeneratorAsItFoundIt) {
    for (const int effect : {17, 24, 22}) {
        SCOPED_TRACE(effect);
        showIdle(runs::RowOfEffect(effect));
        fixture.program->random.setSeed(4242);
        run().CancelRequested = false;
        renderNow();
        ASSERT_FALSE(panel().PreviewResult.empty());
        EXPECT_EQ(fixture.program->random.seed(), 4242u);
    }
}

}  // namespace
}  // namespace mq
