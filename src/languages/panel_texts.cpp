/*
 * Writes one language table into the settings panel in a fixed order: plain captions and hints
 * first, then the effect list's row texts and every effect's parameter captions, then a refresh of
 * the selected row. The row and parameter texts are built by the runs catalogue, which reads table
 * lines through a callback. Only WritePanelTexts is reachable from outside, and ApplyLanguageTexts
 * calls it between two snapshots of the rows.
 */
#include "languages/panel_texts.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "panel/settings_panel.h"
#include "imaging/runs/effect_catalogue.h"
#include "windows/text_repository.h"

namespace mq {
namespace {

void WriteControlTexts(const QStringList& table, SettingsPanel& panel) {
    const auto line = [&table](int n) { return TableLine(table, n); };
    panel.setWindowTitle(line(42));
    panel.SiteLink->setToolTip(line(41));
    panel.EffectNameLabel->setText(line(75));
    panel.SoftenLabel->setText(line(76));
    // TextureText must be set before WriteTextureLabel, which writes the label from it.
    panel.TextureText = line(77);
    panel.WriteTextureLabel();
    panel.AddFrameLabel->setText(line(78));
    panel.AddTextLabel->setText(line(79));
    panel.DrawButton->setText(QStringLiteral("       ") + line(80));
    panel.TextureStrengthBox->setPlaceholderText(line(107));
    for (int item = 0; item < 3; ++item) panel.TextureStrengthBox->setItemText(item, line(108 + item));
    panel.Loadparameters1->setText(line(111));
    panel.Saveparameters1->setText(line(112));
    panel.Resetparameters1->setText(line(113));
    panel.ParameterFilter = line(114);
    panel.CustomBrushButton->setText(line(176));
    panel.CustomBrushReset->setText(line(177));
    panel.Brush3DButton->setText(line(176));
    panel.Brush3DReset->setText(line(177));
    panel.RetouchButton->setText(line(203));
    panel.ScriptButton->setToolTip(line(208));
    panel.ScriptButtonArea->setToolTip(line(208));
}

// The panel reads left to right in every language; its labels keep their
// side for right-to-left texts too, so none slides under the control beside it.
void KeepLabelsAligned(SettingsPanel& panel) {
    for (QLabel* label : panel.findChildren<QLabel*>()) {
        // OR-ing keeps each label's existing alignment and adds AlignAbsolute, so a left alignment
        // stays left even under a right-to-left direction.
        label->setAlignment(label->alignment() | Qt::AlignAbsolute);
    }
}

}  // namespace

void WritePanelTexts(const QStringList& table, SettingsPanel& panel) {
    WriteControlTexts(table, panel);
    KeepLabelsAligned(panel);
    // Adapts table lines to the std::string callback that the runs catalogue takes.
    const runs::LanguageLine line = [&table](int n) { return TableLine(table, n).toStdString(); };
    QStringList rows;
    for (int row = 0; row < runs::kRowCount; ++row) rows << QString::fromStdString(runs::RowText(row, line));
    panel.SetRowTexts(rows);
    for (int effect = 0; effect < runs::kEffectCount; ++effect) {
        for (int k = 0; k < runs::kParamCount; ++k) {
            panel.ParamCaptions[effect][k] = QString::fromStdString(runs::ParamCaption(effect, k, line));
        }
    }
    // Runs after the rows and captions change, so the panel redisplays with the new texts. The
    // selected row, when there is one, is rewritten last.
    panel.EffectNameEditChange();
    if (const std::optional<int> row = panel.SelectedRow()) panel.WriteRowText(*row);
}

}  // namespace mq
