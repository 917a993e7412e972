// MainWindow::ProcessManualBrush: the current effect rendered on a retouch
// stroke's area with the settings panel's parameters of the moment, by the
// engines' host of a run with the panel hidden.
#include "imaging/runs/retouch_renderings.h"
#include "imaging/runs/work_picture_limit.h"
#include "mainwindow/main_window.h"
#include "mainwindow/program_host.h"

namespace mq {

RunOutcome MainWindow::ProcessManualBrush(Bitmap& Src, Bitmap& Dst) {
    StrokeHost host(*this);
    RunView quiet;  // a stroke never re-centres or hides the panes
    RunEnvironment env{{host, program.random, program.engineCaches}, quiet};
    const RunResources resources = RunResources::Catalogue();
    const RunInputs in = PanelRunInputs(Src, resources);
    return ForPhotograph(kEffectWorkPicture, SourceImage->Picture.width(), SourceImage->Picture.height(),
                         [&] { return RenderStroke(RunPanel.effectIndex(), {in, SourceImage->width()}, Dst, env); });
}

}  // namespace mq
