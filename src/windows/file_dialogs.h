// The open and save dialogs over Qt's file dialog, shown without idle.
#pragma once

#include <QStringList>

#include "runtime/file_chooser.h"

namespace mq {

FileChooser& DesktopFileChooser();

// Qt's name filters for a filter as the program names it: "Image files
// (*.bmp, *.png)|*.BMP;*.PNG" gives "Image files (*.bmp, *.png) (*.bmp *.BMP
// *.png *.PNG)"; each pattern is offered in both cases, as the file systems
// here tell them apart.
QStringList QtNameFilters(const QString& filter);

// The number (from 1) of the filter the dialog reports as chosen, which it
// names without the patterns when it hides them; 1 when none matches.
int FilterIndexOf(const QStringList& filters, const QString& selected);

}  // namespace mq
