// The language of the user interface: chosen from the system locale on a
// first start, re-applied from the settings file on later starts, switched
// by the language menu, and written into every window that exists.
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
// name that is none of the 24 is kept but the English texts are shown.
void ApplyStoredLanguage(ProgramContext& program);

// Makes each language command of the main window's menu call its setter.
void ConnectLanguageCommands(ProgramContext& program);

// Each sets LanguageName to its language and writes the language's table
// into every window.
void SetLanguageEnglish(ProgramContext& program);
void SetLanguagePolish(ProgramContext& program);
void SetLanguageCzech(ProgramContext& program);
void SetLanguageItalian(ProgramContext& program);
void SetLanguageGerman(ProgramContext& program);
void SetLanguageFrench(ProgramContext& program);
void SetLanguageDutch(ProgramContext& program);
void SetLanguageRussian(ProgramContext& program);
void SetLanguageFinnish(ProgramContext& program);
void SetLanguageRomanian(ProgramContext& program);
void SetLanguageArab(ProgramContext& program);
void SetLanguageSpanish(ProgramContext& program);
void SetLanguageAfrikaans(ProgramContext& program);
void SetLanguageSwedish(ProgramContext& program);
void SetLanguageGreek(ProgramContext& program);
void SetLanguageLatvian(ProgramContext& program);
void SetLanguageHungarian(ProgramContext& program);
void SetLanguageTurkish(ProgramContext& program);
void SetLanguageChinese(ProgramContext& program);
void SetLanguageSerbian(ProgramContext& program);
void SetLanguagePortuguese(ProgramContext& program);
void SetLanguageJapanese(ProgramContext& program);
void SetLanguageHangul(ProgramContext& program);
void SetLanguageSlovenian(ProgramContext& program);

// Writes the table's numbered lines into the captions, hints and lists of
// every window that exists and into the message strings. A line the table
// lacks (a shorter table) or leaves empty takes the English table's line.
void ApplyLanguageTexts(const QStringList& table, ProgramContext& program);

// The table with each missing or empty line taken from the English table.
QStringList CompleteFromEnglish(const QStringList& table, const QStringList& english);

}  // namespace mq
