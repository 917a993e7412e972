// The system locale as the program's language choice knows it: the
// platform's locale numbers, and which language each one chooses.
#pragma once

#include <QLocale>
#include <QString>

namespace mq {

// The locale number of a locale the language choice lists; 0 for any other.
int LocaleNumber(const QLocale& locale);

// The language (its stored name) that a locale number chooses; "English"
// for any number not listed.
QString LanguageForLocaleNumber(int localeNumber);

}  // namespace mq
