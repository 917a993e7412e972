// What the main window's picture commands take from the settings panel and
// do to it: the effect's name and slider positions for the history and the
// suggested file names, and the reset of the panel's preview after a new
// source. The panel's effect field, sliders and preview arrive with the
// panel itself; until then there is no effect name and the sliders read 0.
#include "mainwindow/U_Main.h"
#include "mainwindow/source_picture_work.h"

namespace mq {

QString TForm1::PanelEffectName() const { return {}; }

EffectParameters TForm1::PanelParameters() const { return {}; }

void TForm1::ResetPanelPreview() {
    SetPreviewOrigin(PreviewOrigin(SourceWidth), PreviewOrigin(SourceHeight), true);
    RearmPreview(500);
}

}  // namespace mq
