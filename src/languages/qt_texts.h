// Qt's own texts in the interface language: its file, folder, colour and
// font dialogs, the buttons of message boxes and the key names of menu
// shortcuts ("Strg" for "Ctrl" in German), from Qt's translations of its
// base library.
#pragma once

#include <QString>

namespace mq {

// Replaces the application's translation of Qt's texts by the one for the
// language (the locale the language table gives it, QtTextsLocale), read
// from `folder` (Qt's translations folder by default); with no translation
// for it Qt's texts are English. False when a translation the language has
// could not be read.
bool UseQtTexts(const QString& languageName, const QString& folder = QString());

}  // namespace mq
