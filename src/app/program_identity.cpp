/*
 * Registers the program's name, its desktop entry name and an SVG window icon from the built-in
 * resources with Qt.
 */
#include "app/program_identity.h"

#include <QApplication>
#include <QIcon>

#include "windows/product_name.h"

namespace mq {

void SetProgramIdentity() {
    QApplication::setApplicationName(kProductName);
    QGuiApplication::setDesktopFileName(kDesktopEntryName);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/desktop/marbeloquint.svg")));
}

}  // namespace mq
