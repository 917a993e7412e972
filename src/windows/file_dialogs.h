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

}  // namespace mq
