#include "windows/message_asker.h"

#include <algorithm>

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

// A box shows at most this much of its text, so that no text (a line quoted
// from a file, a long name) makes it taller or wider than the screen or slow
// to lay out; what is left out is marked by an ellipsis.
constexpr int kBoxLines = 20;
constexpr qsizetype kBoxCharacters = 1000;

// The text a box shows: its lines up to the limits, each line read only as
// far as it is shown.
QString BoxText(QStringView text) {
    QString shown;
    for (int line = 0; line < kBoxLines && !text.isEmpty(); ++line) {
        const qsizetype room = kBoxCharacters - shown.size();
        const qsizetype end = text.first(std::min(text.size(), room + 1)).indexOf(u'\n');
        if (end < 0 && text.size() > room) return shown.append(text.first(room)).append(QChar(0x2026));
        const qsizetype length = end < 0 ? text.size() : end + 1;
        shown.append(text.first(length));
        text = text.sliced(length);
    }
    if (!text.isEmpty()) shown += QChar(0x2026);
    return shown;
}

int Run(const QString& text, const QString& caption, AskIcon icon,
        QMessageBox::StandardButtons buttons) {
    QMessageBox box(BoxIcon(icon), caption, BoxText(text), buttons);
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
