#include "windows/message_asker.h"

#include <QMessageBox>

#include "windows/dialog_on_top.h"

namespace mq {
namespace {

QMessageBox::Icon BoxIcon(AskIcon icon) {
    switch (icon) {
        case AskIcon::Question: return QMessageBox::Question;
        case AskIcon::Warning: return QMessageBox::Warning;
        case AskIcon::Information: return QMessageBox::Information;
        case AskIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

int Run(const QString& text, const QString& caption, AskIcon icon,
        QMessageBox::StandardButtons buttons) {
    QMessageBox box(BoxIcon(icon), caption, text, buttons);
    // The texts quote file lines, file names and what the user typed: shown
    // as they are, never as markup (a heading, a picture loaded from a path,
    // a link).
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    return ExecOnTop(box);
}

}  // namespace

bool MessageBoxAsker::askOkCancel(const QString& text, const QString& caption, AskIcon icon) {
    return Run(text, caption, icon, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void MessageBoxAsker::tell(const QString& text, const QString& caption, AskIcon icon) {
    Run(text, caption, icon, QMessageBox::Ok);
}

}  // namespace mq
