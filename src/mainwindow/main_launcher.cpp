// The launcher of a full effect run (LauncherTimer's handler), which runs the driver
// of EffectIndex from the effect table, and the program around a run: the
// host its engines talk to and the panes that show it.
#include <exception>
#include <optional>
#include <string>

#include <QApplication>
#include <QLabel>

#include "automation/batch_window.h"
#include "automation/script_window.h"
#include "panel/settings_panel.h"
#include "imaging/random.h"
#include "imaging/runs/effect_table.h"
#include "imaging/runs/memory_checked_run.h"
#include "imaging/runs/turned_run.h"
#include "mainwindow/main_window.h"
#include "mainwindow/program_host.h"
#include "mainwindow/result_before_run.h"
#include "runtime/idle.h"
#include "windows/product_name.h"

namespace mq {

namespace {

// The panes of a run. Centring repaints both panes at once; the result
// shown again at the run's end repaints with the next handled events, or
// with the centring of the run's last step that follows it.
class PaneRunView final : public RunView {
public:
    explicit PaneRunView(MainWindow& main) : main_(main) {}
    void recentre() override {
        ProgramHost::FitResultSize(main_);
        main_.CenterImages();
    }
    void hideResult() override {
        main_.ResultImage->hide();
        main_.ResultPane->repaintNow();
    }
    void showResult() override {
        ProgramHost::FitResultSize(main_);
        main_.ResultImage->show();
        main_.ResultPane->update();
    }

private:
    MainWindow& main_;
};

}  // namespace

void MainWindow::LauncherTimerTimer() {
    RunState& run = program.run;
    if (run.CancelRequested || run.PreviewEffect != 0 || run.PreviewRunning || run.StrokeRendering) return;  // fires again one interval later
    LauncherTimer.setInterval(0);
    SavedZoom = ZoomSlider.Position();
    const int effect = RunPanel.effectIndex();
    if (effect < 0 || effect >= runs::kEffectCount) {  // no effect of that number: nothing runs
        Pump();
        BusyGuard::ReleaseAll(run);
        emit RunFinished(RunEnd::Failed);
        return;
    }
    RunEnd end = RunEnd::Failed;
    try {
        end = RunEffect(effect);
    } catch (const std::exception& error) {
        // The run is over and Busy clear: the display ends without waiting
        // for a progress call.
        BusyGuard::ReleaseAll(run);
        Progress().end();
        program.asker.tell(QString::fromUtf8(error.what()), kProductName, AskIcon::Error);
        emit RunFinished(RunEnd::Failed);
        return;
    }
    ZoomSlider.setPosition(SavedZoom);
    SourcePane->update();
    ResultPane->update();
    if (end == RunEnd::Failed) {  // the driver said why; the history and labels stay as they were
        emit RunFinished(RunEnd::Failed);
        return;
    }
    FreshSource = false;
    RunPanel.saveResultStep();
    Label4->setText(RunPanel.effectText() + QStringLiteral("   "));
    emit RunFinished(end);
}

RunInputs MainWindow::PanelRunInputs(const Bitmap& source, const RunResources& resources) const {
    return {.source = source,
            .params = RunPanel.parameters(),
            .finish = RunPanel.finish(),
            .mean = Means,
            .maxMode = RunPanel.maxMode(),
            .resources = resources,
            .doubleSize = RunPanel.doubleSize(),
            .customBrush = RunPanel.customBrush(),
            .brush3D = RunPanel.brush3D()};
}

RunEnd MainWindow::RunEffect(int effect) {
    const EffectDriver driver = runs::EffectRowOf(effect).draw;
    // Busy belongs to the run from its start to its last step, which clears
    // it whoever raised it before (a script's or a batch's draw).
    BusyGuard owns(program.run);
    ResultReplaced();
    ZoomSlider.setPosition(100);
    ProgramHost host(*this);
    PaneRunView view(*this);
    RunEnvironment env{{host, program.random, program.engineCaches}, view};
    const RunResources resources = RunResources::Catalogue();
    const Bitmap& source = SourceImage->Picture;
    const RunInputs in = PanelRunInputs(source, resources);
    // A failed run leaves the result picture as it found it.
    ResultBeforeRun previousResult(ResultImage->Picture, source);
    // A run whose pictures would not fit in the memory free fails before its
    // driver starts; a script's runner has counted its step's already.
    const bool counted = program.forms.script && program.forms.script->running();
    const RunOutcome outcome =
        MemoryCheckedRun(effect, source, in.params.P2, counted ? std::nullopt : std::optional(FreeMemory()),
                         [&] { return EndingAtAStoppedFetch(env, [&] { return driver(in, ResultImage->Picture, env); }); });
    if (outcome.runsLastStep()) {
        Finalize(owns);
    } else {
        owns.release();
        ZoomSlider.setPosition(SavedZoom);
        previousResult.restore(ResultImage->Picture, source);
        view.showResult();
        program.asker.tell(QString::fromStdString(outcome.error), kProductName, AskIcon::Error);
    }
    if (outcome.effectIndex) RunPanel.setEffectIndex(*outcome.effectIndex);
    for (const SliderMove& move : outcome.sliderMoves) RunPanel.moveSlider(move.slider, move.position);
    const bool batchShown = program.forms.batch && program.forms.batch->isVisible();
    if (outcome.showPanelWhenIdle && !batchShown) ShowPanelWhenIdle = true;
    if (outcome.clearPreviewEffect) program.run.PreviewEffect = 0;
    return outcome.end;
}

}  // namespace mq
