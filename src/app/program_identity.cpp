#include "app/program_identity.h"

#include <QApplication>
#include <QIcon>

namespace mq {

void SetProgramIdentity() {
    QApplication::setApplicationName(QStringLiteral("Marbeloquint"));
    QGuiApplication::setDesktopFileName(kDesktopEntryName);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/desktop/marbeloquint.svg")));
}

}  // namespace mq
