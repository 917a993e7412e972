// The last step of every effect run. A stopped run only gets its display
// back and its result size reset; a completed run gets the result at the
// source size plus the frame margin with the frame of the frames window,
// the settings panel back at the next idle and the docked panel shrunk
// again.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QSpinBox>

#include "automation/batch_window.h"
#include "panel/settings_panel.h"
#include "mainwindow/main_window.h"
#include "tools/frames_window.h"
#include "tools/text_window.h"
#include "tools/frame_strokes.h"

namespace mq {

namespace {

// The frame as the frames window holds it, with the panel's choice of
// adding one and its colours.
FrameChoice FrameOfFramesWindow(FrameChoice frame, const FramesWindow& frames) {
    frame.style = static_cast<FrameStyle>(frames.StyleBox->currentIndex());
    frame.margin = frames.MarginSpin->value();
    frame.pictureFrame = frames.PictureFrameSpin->value();
    frame.colourFrame = frames.ColourFrameSpin->value();
    return frame;
}

}  // namespace

void MainWindow::Finalize(BusyGuard& run) {
    const Forms& forms = program.forms;
    if (forms.frames) forms.frames->FormActivate(FrameStyle);
    if (program.run.CancelRequested) {
        QApplication::restoreOverrideCursor();
        ResultWidth = SourceWidth;
        ResultHeight = SourceHeight;
        ActionMainMenuBar1->show();
        ShowProgress(Progress(), 100, 100, 1, 1);
        CenterImages();
        run.release();
        return;
    }
    FrameChoice frame = RunPanel.frame();
    if (forms.frames) frame = FrameOfFramesWindow(frame, *forms.frames);
    Bitmap& result = ResultImage->Picture;
    if (forms.frames) {
        ProgramFrameTools tools(program, forms.frames->Values());
        FrameCompletedRun(result, SourceWidth, SourceHeight, frame, tools);
    } else {
        FrameTools none;
        FrameCompletedRun(result, SourceWidth, SourceHeight, frame, none);
    }
    ResultImage->resize(result.width(), result.height());  // repainted by the centring below
    ResultWidth = result.width();
    ResultHeight = result.height();
    run.release();
    if (!(forms.batch && forms.batch->isVisible())) ShowPanelWhenIdle = true;
    CenterImages();
    if (forms.panel && forms.panel->Docked) forms.panel->Image7Click();
    if (RunPanel.addText() && forms.text) forms.text->WriteAutomaticText();
}

}  // namespace mq
