// The effect field and its drop-down list, and the panel's keys.
#include <QLineEdit>
#include <QListWidget>

#include "panel/settings_panel.h"
#include "panel/effect_list_rules.h"
#include "imaging/runs/effect_catalogue.h"

namespace mq {
namespace {

// Where the list drops down in the panel: just below the effect field.
constexpr QPoint kListPlace(186, 35);

}  // namespace

void SettingsPanel::SetRowTexts(const QStringList& texts) {
    // Stops at the row count or the text count, whichever is smaller: extra texts are ignored, and
    // rows without a text keep their old one.
    for (int row = 0; row < runs::kRowCount && row < texts.size(); ++row) {
        EffectListBox->item(row)->setText(texts[row]);
    }
    EffectListBox->viewport()->update();
    FitEffectField(texts);
}

std::optional<int> SettingsPanel::SelectedRow() const {
    const int row = EffectListBox->currentRow();
    // QListWidget reports -1 when no row is current; this becomes nullopt.
    if (row < 0) return std::nullopt;
    return row;
}

void SettingsPanel::SelectRow(std::optional<int> row) {
    // nullopt becomes -1, which clears the current row.
    EffectListBox->setCurrentRow(row.value_or(-1));
    EffectListBox->viewport()->update();
}

QString SettingsPanel::RowText(int row) const { return EffectListBox->item(row)->text(); }

// False when either size callback is unset; merging is usable only when the source and result
// sizes are equal.
bool SettingsPanel::MergeUsable() const { return SourceSize && ResultSize && SourceSize() == ResultSize(); }

void SettingsPanel::WriteRowText(int row) {
    const QString text = RowText(row);
    // An unchanged text returns early, so EffectNameEditChange is not run again.
    if (EffectNameEdit->text() == text) return;
    EffectNameEdit->setText(text);
    // The start of the name, not the blanks some languages end it with.
    EffectNameEdit->setCursorPosition(0);
    EffectNameEditChange();
}

void SettingsPanel::ApplyMergeGuard() {
    // The guard may move the selection away from the merge row while merging is unusable.
    if (const std::optional<int> row = SelectedRow()) SelectRow(GuardMergeRow(*row, MergeUsable()));
}

void SettingsPanel::ShowList() { EffectListBox->dropDown(Client->mapToGlobal(kListPlace)); }

void SettingsPanel::EffectNameEditClick() {
    const std::optional<int> row = SelectedRow();
    if (!row) return;
    // Clicking the field while the list is open closes the list instead.
    if (EffectListBox->isVisible()) return HideList();
    ApplyMergeGuard();
    // The row is read again because ApplyMergeGuard may have changed it.
    WriteRowText(*SelectedRow());
    ShowList();
    ShowSamplePopup();
}

void SettingsPanel::EffectListBoxMouseMove(int rowUnderMouse) {
    // With no row selected, hovering changes nothing.
    if (!SelectedRow()) return;
    if (const std::optional<int> row = HoveredRow(rowUnderMouse, MergeUsable())) SelectRow(*row);
    EffectListBox->viewport()->update();
}

void SettingsPanel::EffectListBoxClick() {
    const std::optional<int> row = SelectedRow();
    // Header rows cannot be chosen, and the list stays open.
    if (!row || runs::IsHeaderRow(*row)) return;
    ApplyMergeGuard();
    WriteRowText(*SelectedRow());
    HideList();
}

void SettingsPanel::HideList() {
    EffectListBox->hide();
    HideSamplePopup();
}

void SettingsPanel::FormKeyDown(int key) {
    switch (key) {
        case Qt::Key_Insert:
            // Insert does nothing while a run is busy.
            if (!program.run.Busy) emit styleCycleRequested();
            return;
        case Qt::Key_Escape:
            if (EffectListBox->isVisible()) HideList();
            return;
        default:
            if (const std::optional<ListStep> step = ListStepOfKey(key)) StepThroughList(*step);
            return;
    }
}

void SettingsPanel::StepThroughList(ListStep step) {
    // A stepping key opens the list first, then moves within it.
    if (!EffectListBox->isVisible()) ShowList();
    const std::optional<int> row = SelectedRow();
    if (!row) return;
    SelectRow(RowAfterStep(step, *row, MergeUsable()));
    // The field follows each step, so it always names the selected row.
    WriteRowText(*SelectedRow());
    EffectListBox->viewport()->update();
}

}  // namespace mq
