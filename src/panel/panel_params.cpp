// The settings panel's five sliders: showing the parameter state, the slider
// change rule, the effect set-up, the resets and the MAX mode.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "panel/settings_panel.h"
#include "panel/panel_width.h"
#include "windows/preview_picture.h"
#include "runtime/idle.h"

namespace mq {

void SettingsPanel::ShowParams() {
    // showingParams_ is true only while the widgets are being written from Params.
    showingParams_ = true;
    for (int k = 0; k < runs::kParamCount; ++k) {
        const runs::SliderState& state = Params.sliders[k];
        QSlider& slider = *Sliders[k];
        slider.setRange(state.range.min, state.range.max);
        slider.setTickInterval(state.range.frequency);
        slider.setValue(state.position);
        ValueLabels[k]->setText(QString::fromStdString(Params.valueTexts[k]));
        CaptionLabels[k]->setText(ParamCaptions[Params.effectIndex][k]);
    }
    showingParams_ = false;
    // The icon's x depends on the slider position just shown, so the icon is placed after the
    // loop.
    PlaceMaxIcon();
}

// The icon stands 8 pixels above the value label of the effect's MAX
// parameter, a little further left for a three-digit value.
void SettingsPanel::PlaceMaxIcon() {
    const std::optional<runs::MaxMode> mode = runs::Effect(Params.effectIndex).maxMode;
    // An effect without a MAX mode leaves the icon where it stands; LayOutEffectControls hides it
    // for such effects.
    if (!mode) return;
    const QLabel* value = ValueLabels[mode->param];
    // For example, a position of 99 puts the icon at x 469, and a position of 100 puts it at 466.
    Image4->move(Params.sliders[mode->param].position < 100 ? 469 : 466, value->y() - 8);
}

// The effect's shown flags decide which of the five sliders, value labels and captions are
// visible. Only the MAX parameter's value label gets the pointing cursor. The effect's extras
// decide which brush buttons and check boxes appear.
void SettingsPanel::LayOutEffectControls() {
    const int effect = Params.effectIndex;
    const runs::EffectEntry& entry = runs::Effect(effect);
    for (int k = 0; k < runs::kParamCount; ++k) {
        Sliders[k]->setVisible(entry.shown[k]);
        ValueLabels[k]->setVisible(entry.shown[k]);
        CaptionLabels[k]->setVisible(entry.shown[k]);
        ValueLabels[k]->setCursor(entry.maxMode && entry.maxMode->param == k ? Qt::PointingHandCursor
                                                                             : Qt::ArrowCursor);
    }
    Image4->setVisible(entry.maxMode.has_value());
    if (entry.maxMode) Image4->raise();
    const bool customBrush = entry.extras == runs::Extras::DoubleBrushAndCustomBrush ||
                             entry.extras == runs::Extras::CustomBrush;
    CustomBrushButton->setVisible(customBrush);
    CustomBrushReset->setVisible(customBrush);
    CheckBox6->setVisible(entry.extras == runs::Extras::DoubleBrushAndCustomBrush);
    const bool brush3D = entry.extras == runs::Extras::DoubleBrushAnd3DBrush;
    CheckBox8->setVisible(brush3D);
    Brush3DButton->setVisible(brush3D);
    Brush3DReset->setVisible(brush3D);
    // Room for the custom-brush buttons where they show, whatever their captions.
    const int brushButtonsEnd = customBrush || brush3D ? FitBrushButtons() : 0;
    // A docked panel keeps its width, and its dock buttons are not moved.
    if (Docked) return;
    Client->setFixedWidth(std::max(PanelClientWidth(effect), brushButtonsEnd));
    // The dock button pair keeps to the bottom-right corner.
    for (QLabel* dock : {Image6, Image7}) dock->move(Client->width() - 28, Client->height() - 28);
}

// Nothing happens while the left button is held. Otherwise the running rendering is cancelled and
// the preview is restarted 500 ms later.
void SettingsPanel::FollowSliderReport(bool reported) {
    if (!reported || LeftButtonDown()) return;
    program.run.CancelRequested = true;
    PreviewTimer.setInterval(500);
}

void SettingsPanel::SetSlider(int k, int position) {
    // A move that MoveSlider refuses redraws nothing and leaves the preview running.
    if (!runs::MoveSlider(Params, k, position)) return;
    ShowParams();
    FollowSliderReport(true);
}

void SettingsPanel::TrackBarChange(int k) {
    // Unlike SetSlider, a change here always counts as reported.
    runs::SliderChanged(Params, k);
    ShowParams();
    FollowSliderReport(true);
}

void SettingsPanel::TBMouseUp(int k) {
    // The released slider's final position is applied, and focus goes back to the draw button.
    TrackBarChange(k);
    Go_Button->setFocus();
}

void SettingsPanel::RunSetUp(const std::function<runs::SetUpReport()>& change) {
    // The brush extras are hidden first. Only LayOutEffectControls shows again the ones the effect
    // needs, and it runs only when the set-up ran.
    CheckBox6->hide();
    CheckBox8->hide();
    Brush3DButton->hide();
    Brush3DReset->hide();
    // With a row selected, the running rendering is cancelled and events are pumped so it can stop
    // before change alters Params.
    if (SelectedRow()) {
        program.run.CancelRequested = true;
        Pump();
        PreviewImage->repaint();
    }
    const runs::SetUpReport report = change();
    ShowParams();
    // When the set-up did not run, the extras hidden above stay hidden.
    if (!report.ran) return;
    LayOutEffectControls();
    FollowSliderReport(report.sliderReported);
    if (!isVisible()) return;
    // A busy run is cancelled and the preview waits 500 ms; an idle panel previews after 100 ms.
    if (program.run.Busy) {
        program.run.CancelRequested = true;
        PreviewTimer.setInterval(500);
    } else {
        PreviewTimer.setInterval(100);
    }
}

void SettingsPanel::EffectNameEditChange() {
    RunSetUp([this] { return runs::EffectSetUp(Params, SelectedRow()); });
}

void SettingsPanel::Resetparameters1Click() {
    RunSetUp([this] { return runs::ResetAllParameters(Params, SelectedRow()); });
}

void SettingsPanel::ResetParameterClick(int k) {
    RunSetUp([this, k] { return runs::ResetParameter(Params, k, SelectedRow()); });
}

void SettingsPanel::MaxClick() {
    if (!runs::SetMaxMode(Params)) return;
    ShowParams();
    program.run.CancelRequested = true;
    PreviewTimer.setInterval(200);
}

}  // namespace mq
