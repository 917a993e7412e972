// The settings panel's texts in a language: its captions, the rows of the
// effect list and the captions of every effect's parameters.
#pragma once

#include <QStringList>

namespace mq {

class SettingsPanel;

// Writes the texts, then sets the current row up again so the panel shows
// them.
void WritePanelTexts(const QStringList& table, SettingsPanel& panel);

}  // namespace mq
