// Every text the program's windows show, read back from their widgets, so
// tests can compare languages and find texts a language left untouched.
#pragma once

#include <map>

#include <QList>
#include <QString>
#include <QWidget>

#include "windows/forms.h"

namespace mq::test {

// Each shown text by a key naming its window, control and property.
using WindowTexts = std::map<QString, QString>;

// The program's windows that exist, the main window first.
QList<QWidget*> ExistingWindows(const Forms& forms);

// Walks each window that exists and all its children.
WindowTexts CollectWindowTexts(const Forms& forms);

}  // namespace mq::test
