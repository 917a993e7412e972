/*
 * Builds the fixed-size legal notice with two grey, read-only texts loaded from resources and
 * placed at the same spot, French and English. At each showing it makes only the text for the
 * language visible and centres the window on the given widget.
 */
#include "windows/legal_notice_window.h"

#include <QPlainTextEdit>

#include "windows/text_repository.h"
#include "windows/named_control.h"

namespace mq {
namespace {

// A read-only, borderless text in grey that never takes the focus, so no
// control of the notice holds it.
QPlainTextEdit* MakeNotice(QWidget* parent, const char* name, const char* resource) {
    auto* memo = MakeNamed<QPlainTextEdit>(name, parent);
    memo->setGeometry(12, 9, 625, 193);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::NoTextInteraction);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; "
                                       "padding: 0; color: #808080; font-family: "
                                       "\"Liberation Sans\"; font-size: 12px; }"));
    memo->setPlainText(LoadTextTable(QString::fromLatin1(resource)).join(QLatin1Char('\n')));
    return memo;
}

}  // namespace

LegalNoticeWindow::LegalNoticeWindow(const QString& languageName, QWidget* centreOn)
    : FormBase(QStringLiteral("Copyright"), QStringLiteral("Copyright"), QSize(650, 211),
               Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      languageName_(languageName),
      centreOn_(centreOn) {
    setFixedSize(650, 211);
    // Both texts share one geometry; FormShow makes exactly one of them visible.
    Memo1 = MakeNotice(this, "Memo1", ":/legal/French.txt");
    Memo2 = MakeNotice(this, "Memo2", ":/legal/English.txt");
}

void LegalNoticeWindow::showEvent(QShowEvent* event) {
    FormShow();
    FormBase::showEvent(event);
}

void LegalNoticeWindow::FormShow() {
    const bool french = languageName_ == QStringLiteral("French");
    Memo1->setVisible(french);
    Memo2->setVisible(!french);
    // Makes the two centres coincide. rect() is in local coordinates, so for the 650 x 211 window
    // its centre is (324, 105), and the top-left lands 324 px left of and 105 px above centreOn_'s
    // centre.
    if (centreOn_) move(centreOn_->geometry().center() - rect().center());
}

}  // namespace mq
