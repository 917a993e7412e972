// The live preview (PreviewTimer's handler): the square of the source picture at
// the preview origin and zoom is cut into a crop of its own, shown raw,
// rendered by the effect's preview rendering and shown scaled into the
// 200 x 200 preview picture inside its black double border. The preview
// works on copies only: the source and result pictures are never touched,
// also when a stop cuts the rendering short, and the program's generator is
// left as the preview found it.
#include <QCheckBox>
#include <QComboBox>

#include "panel/settings_panel.h"
#include "windows/preview_picture.h"
#include "imaging/ops/preview.h"
#include "imaging/previews/live_preview.h"
#include "imaging/random.h"
#include "imaging/runs/effect_setup.h"
#include "imaging/runs/effect_table.h"
#include "runtime/clocked_pump.h"
#include "runtime/idle.h"

namespace mq {
namespace {

// The program around a preview rendering: the panel is visible, the engines
// draw into its preview picture, pump the program's events (on the clock)
// and stop at its stop flag; progress reaches the main window's display,
// which shows it only while Busy is set.
class PanelPreviewHost final : public RenderHost {
public:
    PanelPreviewHost(SettingsPanel& panel, RunState& run, Clock& clock)
        : panel_(panel), run_(run), events_(clock, Pump) {}

    bool previewMode() const override { return panel_.isVisible(); }
    bool stopRequested() const override { return run_.CancelRequested; }
    bool busy() const override { return run_.Busy; }
    bool paintingFrame() const override { return run_.PaintingFrame; }
    bool manualBrushMode() const override { return run_.ManualBrushMode; }
    void pump() override { events_.pump(); }
    void showProgress(int step, int steps, int pass, int passes) override {
        if (panel_.ShowRunProgress) panel_.ShowRunProgress(step, steps, pass, passes);
    }
    Bitmap* previewPicture() override { return &panel_.PreviewImage->Picture; }
    void previewChanged() override { panel_.PreviewImage->repaint(); }
    void refreshResult() override {}
    void setBusyCursor(bool) override {}
    void reportOutOfMemory() override { run_.CancelRequested = true; }

private:
    SettingsPanel& panel_;
    RunState& run_;
    ClockedPump events_;
};

}  // namespace

void SettingsPanel::PreviewTimerTimer() {
    PreviewTimer.setInterval(0);
    RunState& run = program.run;
    if (LeftButtonDown() || run.Busy || !isVisible() || run.CancelRequested) return;
    run.PaintingFrame = false;
    if (run.PreviewEffect != 0 || run.PreviewRunning || run.StrokeRendering) return;
    run.PreviewEffect = Params.effectIndex;
    run.PreviewRunning = true;
    KeepPreviewSquareInside();  // the source may have changed since the square was placed
    const Bitmap* source = SourcePicture ? SourcePicture() : nullptr;
    const Bitmap crop = PreviewSquare(source, PreviewLeft, PreviewTop, PreviewCropWidth);
    StretchInto(PreviewImage->Picture, crop, 1, 1, 199, 199);
    PreviewResult = Bitmap(PreviewCropWidth, PreviewCropHeight);
    Pump();
    DrawPreviewOutline(PreviewImage->Picture, 0, 0, 199, 199);
    PreviewImage->repaint();
    Pump();
    const bool widthsDiffer = SourceSize && ResultSize && SourceSize().width() != ResultSize().width();
    if (Params.effectIndex == runs::kMergeEffect && widthsDiffer) Params.effectIndex = runs::kFrameOnlyEffect;
    const int effect = Params.effectIndex;
    ShowParams();
    LayOutEffectControls();
    RenderPreview(effect, crop);
    ShowPreviewResult(effect);
    run.PreviewEffect = 0;
    run.PreviewRunning = false;
}

void SettingsPanel::RenderPreview(int effect, const Bitmap& crop) {
    const PreviewRoutine& preview = runs::EffectRowOf(effect).preview;
    // What the preview draws from the generator never changes the next
    // run's drawing, whenever the preview happened to render.
    const KeptGeneratorState kept(program.random);
    PanelPreviewHost host(*this, program.run, program.clock);
    RunView noPanes;
    RunEnvironment env{{host, program.random, program.engineCaches}, noPanes};
    const RunResources resources = RunResources::Catalogue();
    const MeanColour mean = SourceMean ? SourceMean() : MeanColour{};
    const RunInputs in{.source = crop,
                       .params = Parameters(),
                       .finish = FinishOptions(),
                       .mean = mean,
                       .maxMode = runs::MaxModeOn(Params),
                       .resources = resources,
                       .doubleSize = DoubleSizeFor(effect),
                       .customBrush = ActiveCustomBrush(),
                       .brush3D = Brush3D()};
    const Bitmap* result = ResultPicture ? ResultPicture() : nullptr;
    const Bitmap resultSquare = PreviewSquare(result, PreviewLeft, PreviewTop, PreviewCropWidth);
    PreviewRendering rendering = [&] {
        std::optional<BusyGuard> busy;
        if (preview.busy) busy.emplace(program.run);
        return preview.render({in, resultSquare, SourceControlWidth ? SourceControlWidth() : 0}, env);
    }();
    PreviewResult = std::move(rendering.result);
    if (rendering.outcome.effectIndex) Params.effectIndex = *rendering.outcome.effectIndex;
    for (const SliderMove& move : rendering.outcome.sliderMoves) SetSlider(move.slider, move.position);
}

void SettingsPanel::ShowPreviewResult(int effect) {
    ShowPreviewRendering(PreviewResult, PreviewZoom, effect, PreviewImage->Picture);
    PreviewImage->repaint();
}

}  // namespace mq
