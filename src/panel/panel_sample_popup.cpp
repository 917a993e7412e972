// The sample popup beside the effect list: placed and filled by the list's
// row drawing, shown when the list opens, hidden with it.
#include <QCursor>
#include <QListWidget>

#include "panel/settings_panel.h"
#include "panel/effect_sample_popup.h"

namespace mq {

void SettingsPanel::EffectListBoxDrawItem(int row) {
    EffectSamplePopup* popup = program.forms.samplePopup;
    if (!popup) return;
    const QPoint beside = EffectListBox->mapToGlobal(QPoint(EffectListBox->width() + 10, 0));
    popup->move(beside.x(), QCursor::pos().y() - popup->height() / 2);
    if (SelectedRow() == row) popup->ShowSample(row);
}

void SettingsPanel::ShowSamplePopup() {
    EffectSamplePopup* popup = program.forms.samplePopup;
    if (popup && popup->ShowPreview) popup->show();
}

void SettingsPanel::HideSamplePopup() {
    if (EffectSamplePopup* popup = program.forms.samplePopup) popup->hide();
}

}  // namespace mq
