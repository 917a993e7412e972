// What a run reads of the settings panel and hands back to it: the effect,
// the slider positions, the finish and the frame choice, the effect's text
// for the effect-name label, and the result step of the undo history. The
// panel is created after the main window, so every reading looks it up when
// the run asks.
#include <QCheckBox>
#include <QLineEdit>

#include "panel/settings_panel.h"
#include "mainwindow/main_window.h"
#include "windows/colour_swatch.h"

namespace mq {
namespace {

// The tile is cut at the panel's first activation; a run that comes first
// (a script, a batch) and lays the texture cuts it itself. A run without
// the texture does not wait for the papers to be made.
FinishingOptions FinishOf(SettingsPanel& panel) {
    const FinishingOptions finish = panel.FinishOptions();
    if (finish.texture && panel.TextureTilePending) panel.BuildTextureTile();
    return finish;
}

FrameChoice FrameOf(const SettingsPanel& panel) {
    FrameChoice frame;
    frame.addFrame = panel.AddFrameBox->isChecked();
    frame.fill = RgbOfValue(panel.FrameFillColor);
    frame.line = RgbOfValue(panel.FrameLineColor);
    return frame;
}

}  // namespace

void MainWindow::WireRunPanel() {
    const auto panel = [this] { return program.forms.panel; };
    RunPanel.effectIndex = [panel] { return panel() ? panel()->EffectIndex() : 0; };
    RunPanel.setEffectIndex = [panel](int effect) {
        if (panel()) panel()->Params.effectIndex = effect;
    };
    RunPanel.parameters = [panel] { return panel() ? panel()->Parameters() : EffectParameters{}; };
    RunPanel.moveSlider = [panel](int slider, int position) {
        if (panel()) panel()->SetSlider(slider, position);
    };
    RunPanel.maxMode = [panel] { return panel() && runs::MaxModeOn(panel()->Params); };
    RunPanel.doubleSize = [panel] { return panel() && panel()->DoubleSizeFor(panel()->EffectIndex()); };
    RunPanel.brush3D = [panel]() -> const BrushBitmap* { return panel() ? panel()->Brush3D() : nullptr; };
    RunPanel.customBrush = [panel]() -> const Bitmap* { return panel() ? panel()->ActiveCustomBrush() : nullptr; };
    RunPanel.finish = [panel] { return panel() ? FinishOf(*panel()) : FinishingOptions{}; };
    RunPanel.frame = [panel] { return panel() ? FrameOf(*panel()) : FrameChoice{}; };
    RunPanel.addText = [panel] { return panel() && panel()->AddTextBox->isChecked(); };
    RunPanel.effectText = [this] { return PanelEffectName(); };
    RunPanel.saveResultStep = [this] { SaveToHistory(kResultStep); };
}

QString MainWindow::PanelEffectName() const {
    const SettingsPanel* panel = program.forms.panel;
    return panel ? panel->EffectNameEdit->text() : QString();
}

}  // namespace mq
