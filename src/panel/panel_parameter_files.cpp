// The settings panel's menu commands for parameter files.
#include <QFileDialog>

#include "panel/settings_panel.h"
#include "panel/parameter_file.h"
#include "windows/dialog_on_top.h"

namespace mq {
namespace {

// The dialogs' filter from the language's "description|pattern" line.
QString DialogFilter(const QString& line) { return line.section(u'|', 0, 0); }

}  // namespace

// Only the first selected path is used. An empty selection gives an empty path, which
// LoadParameterFile reports as "File not found".
void SettingsPanel::Loadparameters1Click() {
    QFileDialog dialog(this, QString(), QString(), DialogFilter(ParameterFilter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecOnTop(dialog) == QDialog::Accepted) LoadParameters(dialog.selectedFiles().value(0));
}

// The file is only written after the dialog is accepted. SaveParameters adds ".mbq" when the
// chosen name lacks it, so the suggested "Params.mbq" is kept as it is.
void SettingsPanel::Saveparameters1Click() {
    QFileDialog dialog(this, QString(), QString(), DialogFilter(ParameterFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QStringLiteral("Params.mbq"));
    if (ExecOnTop(dialog) == QDialog::Accepted) SaveParameters(dialog.selectedFiles().value(0));
}

// A refused file only shows its message and leaves Params untouched. Otherwise the values of
// effects 0..28 are copied first, and effect 29 keeps its own. Then the stored row is selected, so
// the effect set-up and the row text run on the loaded values.
bool SettingsPanel::LoadParameters(const QString& path) {
    auto loaded = LoadParameterFile(path);
    if (const QString* message = std::get_if<QString>(&loaded)) {
        program.asker.tell(*message, windowTitle(), AskIcon::Error);
        return false;
    }
    const ParameterFileContents& contents = std::get<ParameterFileContents>(loaded);
    for (int effect = 0; effect < kStoredEffects; ++effect) Params.params[effect] = contents.values[effect];
    SelectRow(contents.row);
    EffectNameEditChange();
    WriteRowText(contents.row);
    return true;
}

bool SettingsPanel::SaveParameters(const QString& chosenName) {
    // The selected row is stored, or -1 when no row is selected.
    const std::optional<QString> failed =
        SaveParameterFile(ParameterFileName(chosenName), Params.params, SelectedRow().value_or(-1));
    if (!failed) return true;
    program.asker.tell(*failed, windowTitle(), AskIcon::Error);
    return false;
}

}  // namespace mq
