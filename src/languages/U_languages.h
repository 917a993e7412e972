// The language of the user interface: chosen from the system locale on a
// first start, re-applied from the settings file on later starts, and
// written into every window that exists.
#pragma once

#include <QLocale>
#include <QStringList>

#include "windows/program_context.h"

namespace mq {

// The 24 stored language names, in the order a stored name is tried.
const QStringList& LanguageNames();

// Sets the main window's LanguageName from the locale (the system's by
// default), English when the locale is not listed. Applies nothing.
void DetectLanguageFromLocale(ProgramContext& program, const QLocale& locale = QLocale::system());

// Applies the language named by LanguageName and checks its menu command; a
// name that is none of the 24 changes nothing. A language whose table the
// program does not hold yet is shown in the English texts.
void ApplyStoredLanguage(ProgramContext& program);

// Writes the table's numbered lines into the captions, hints and lists of
// every window that exists and into the message strings.
void ApplyLanguageTexts(const QStringList& table, ProgramContext& program);

}  // namespace mq
