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

#include "automation/U_batch.h"
#include "effects/U_controls.h"
#include "mainwindow/U_Main.h"
#include "tools/U_controls2.h"
#include "tools/U_text.h"
#include "tools/frame_strokes.h"

namespace mq {

namespace {

// The frame as the frames window holds it, with the panel's choice of
// adding one and its colours.
FrameChoice FrameOfFramesWindow(FrameChoice frame, const TForm5& frames) {
    frame.style = static_cast<FrameStyle>(frames.ComboBox1->currentIndex());
    frame.margin = frames.UpDown1->value();
    frame.pictureFrame = frames.UpDown2->value();
    frame.colourFrame = frames.UpDown3->value();
    return frame;
}

}  // namespace

void TForm1::Finalize(BusyGuard& run) {
    const Forms& forms = program.forms;
    if (forms.Form5) forms.Form5->FormActivate(FrameStyle);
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
    if (forms.Form5) frame = FrameOfFramesWindow(frame, *forms.Form5);
    Bitmap& result = Image2->Picture;
    if (forms.Form5) {
        ProgramFrameTools tools(program, forms.Form5->Values());
        FrameCompletedRun(result, SourceWidth, SourceHeight, frame, tools);
    } else {
        FrameTools none;
        FrameCompletedRun(result, SourceWidth, SourceHeight, frame, none);
    }
    Image2->resize(result.width(), result.height());
    PaintBox2->repaintNow();
    ResultWidth = result.width();
    ResultHeight = result.height();
    run.release();
    if (!(forms.Form2 && forms.Form2->isVisible())) ShowPanelWhenIdle = true;
    CenterImages();
    if (forms.Form4 && forms.Form4->Docked) forms.Form4->Image7Click();
    if (RunPanel.addText() && forms.Form9) forms.Form9->WriteAutomaticText();
}

}  // namespace mq
