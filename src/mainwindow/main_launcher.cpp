// The launcher of a full effect run (Timer1's handler), the drivers' thin
// wrappers, and the program around a run: the host its engines talk to and
// the panes that show it.
#include <exception>

#include <QApplication>
#include <QLabel>

#include "automation/U_batch.h"
#include "effects/U_controls.h"
#include "imaging/random.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/turned_run.h"
#include "mainwindow/U_Main.h"
#include "mainwindow/program_host.h"
#include "runtime/idle.h"
#include "runtime/raised_flag.h"

namespace mq {

namespace {

class PaneRunView final : public RunView {
public:
    explicit PaneRunView(TForm1& main) : main_(main) {}
    void recentre() override {
        ProgramHost::FitResult(main_);
        main_.CenterImages();
    }
    void hideResult() override {
        main_.Image2->hide();
        main_.PaintBox2->repaintNow();
    }
    void showResult() override {
        ProgramHost::FitResult(main_);
        main_.Image2->show();
    }

private:
    TForm1& main_;
};

// Busy belongs to the run from its start to its last step, and is clear
// when the run ends however it ends.
using RunOwnsPictures = RaisedFlag;

using Wrapper = void (TForm1::*)();

struct LaunchRow {
    int effect;
    Wrapper process;
};

constexpr LaunchRow kLaunchRows[] = {
    {0, &TForm1::ProcessPencilSketch},      {1, &TForm1::ProcessSobelFilter},
    {2, &TForm1::ProcessColourSobel},       {3, &TForm1::ProcessPenandInkSketch},
    {7, &TForm1::ProcessPainting4},         {14, &TForm1::ProcessNoFilter},
    {15, &TForm1::ProcessRandomStrokes},    {16, &TForm1::ProcessPencilStrokes},
    {20, &TForm1::ProcessExpressivePainting},
    {21, &TForm1::ProcessPenandInkSketch2}, {23, &TForm1::ProcessNewPencilSketch},
    {24, &TForm1::ProcessPencilSketch5},    {26, &TForm1::ProcessHalfToneLines},
    {4, &TForm1::ProcessPainting},
    {5, &TForm1::ProcessPainting2},
    {6, &TForm1::ProcessPainting3},
    {28, &TForm1::ProcessPainting10},
    {8, &TForm1::ProcessRegionGrowing},     {9, &TForm1::ProcessRegionGrowing},
    {17, &TForm1::ProcessCartoonify},
    {10, &TForm1::ProcessColouredSquares},  {11, &TForm1::ProcessColouredCircles},
    {22, &TForm1::ProcessRandomPolygons},   {25, &TForm1::ProcessShadedTriangles},
    {27, &TForm1::ProcessPainting9},        {29, &TForm1::ProcessAbstract},
    {12, &TForm1::ProcessVivify},
    {13, &TForm1::ProcessAlphaBlend},
    {18, &TForm1::ProcessColourInk},
    {19, &TForm1::ProcessSepia},
};

}  // namespace

void TForm1::Timer1Timer() {
    RunState& run = program.run;
    if (run.CancelRequested || run.PreviewEffect != 0 || run.PreviewRunning || run.StrokeRendering) return;  // fires again one interval later
    Timer1.setInterval(0);
    SavedZoom = TrackBar3.Position();
    const int effect = RunPanel.effectIndex();
    const LaunchRow* row = nullptr;
    for (const LaunchRow& r : kLaunchRows)
        if (r.effect == effect) row = &r;
    if (!row) {
        Pump();
        Busy = false;
        program.asker.tell(QStringLiteral("This effect is not available yet."), QStringLiteral("Marbeloquint"),
                           AskIcon::Information);
        emit RunFinished(RunEnd::Failed);
        return;
    }
    lastRunEnd_ = RunEnd::Failed;
    try {
        (this->*row->process)();
    } catch (const std::exception& error) {
        // The run is over and Busy clear: the display ends without waiting
        // for a progress call.
        Progress().end();
        program.asker.tell(QString::fromUtf8(error.what()), QStringLiteral("Marbeloquint"), AskIcon::Error);
        emit RunFinished(RunEnd::Failed);
        return;
    }
    TrackBar3.setPosition(SavedZoom);
    PaintBox1->update();
    PaintBox2->update();
    Busy = false;
    if (lastRunEnd_ == RunEnd::Failed) {  // the driver said why; the history and labels stay as they were
        emit RunFinished(RunEnd::Failed);
        return;
    }
    FreshSource = false;
    RunPanel.saveResultStep();
    Label4->setText(RunPanel.effectText() + QStringLiteral("   "));
    emit RunFinished(lastRunEnd_);
}

RunInputs TForm1::PanelRunInputs(const Bitmap& source, const RunResources& resources) const {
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

RunEnd TForm1::RunEffectDriver(EffectDriver driver) {
    const RunOwnsPictures owns(Busy);
    ResultReplaced();
    TrackBar3.setPosition(100);
    ProgramHost host(*this);
    PaneRunView view(*this);
    RunEnvironment env{{host, program.random, program.engineCaches}, view};
    const RunResources resources = RunResources::Catalogue();
    const Bitmap& source = Image1->Picture;
    const RunInputs in = PanelRunInputs(source, resources);
    // A failed run leaves the result picture as it found it.
    Bitmap previousResult = Image2->Picture;
    const RunOutcome outcome = driver(in, Image2->Picture, env);
    if (outcome.runsLastStep()) {
        Finalize();
    } else {
        Busy = false;
        TrackBar3.setPosition(SavedZoom);
        Image2->Picture = std::move(previousResult);
        view.showResult();
        program.asker.tell(QString::fromStdString(outcome.error), QStringLiteral("Marbeloquint"), AskIcon::Error);
    }
    if (outcome.effectIndex) RunPanel.setEffectIndex(*outcome.effectIndex);
    for (const SliderMove& move : outcome.sliderMoves) RunPanel.moveSlider(move.slider, move.position);
    const bool batchShown = program.forms.Form2 && program.forms.Form2->isVisible();
    if (outcome.showPanelWhenIdle && !batchShown) ShowPanelWhenIdle = true;
    if (outcome.clearPreviewEffect) program.run.PreviewEffect = 0;
    lastRunEnd_ = outcome.end;
    return outcome.end;
}

void TForm1::ProcessPencilSketch() { RunEffectDriver(mq::ProcessPencilSketch); }
void TForm1::ProcessSobelFilter() { RunEffectDriver(mq::ProcessSobelFilter); }
void TForm1::ProcessColourSobel() { RunEffectDriver(mq::ProcessColourSobel); }
void TForm1::ProcessPenandInkSketch() { RunEffectDriver(mq::ProcessPenandInkSketch); }
void TForm1::ProcessPainting4() { RunEffectDriver(mq::ProcessPainting4); }
void TForm1::ProcessNoFilter() { RunEffectDriver(mq::ProcessNoFilter); }
void TForm1::ProcessRandomStrokes() { RunEffectDriver(mq::ProcessRandomStrokes); }
void TForm1::ProcessPencilStrokes() { RunEffectDriver(mq::ProcessPencilStrokes); }
void TForm1::ProcessExpressivePainting() { RunEffectDriver(mq::ProcessExpressivePainting); }
void TForm1::ProcessPenandInkSketch2() { RunEffectDriver(mq::ProcessPenandInkSketch2); }
void TForm1::ProcessNewPencilSketch() { RunEffectDriver(mq::ProcessNewPencilSketch); }
void TForm1::ProcessPencilSketch5() { RunEffectDriver(mq::ProcessPencilSketch5); }
void TForm1::ProcessHalfToneLines() { RunEffectDriver(mq::ProcessHalfToneLines); }
void TForm1::ProcessVivify() { RunEffectDriver(mq::ProcessVivify); }
void TForm1::ProcessAlphaBlend() { RunEffectDriver(mq::ProcessAlphaBlend); }
void TForm1::ProcessColourInk() { RunEffectDriver(mq::ProcessColourInk); }
void TForm1::ProcessSepia() { RunEffectDriver(mq::ProcessSepia); }

}  // namespace mq
