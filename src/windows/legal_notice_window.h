// LegalNoticeWindow: the legal notice, opened from the about window, made for each
// showing and freed when it closes. It holds its own texts: French for the
// French user interface, English for every other language.
#pragma once

#include "windows/form_base.h"

class QPlainTextEdit;

namespace mq {

class LegalNoticeWindow final : public FormBase {
    Q_OBJECT
public:
    // Centred on centreOn (the main window) when it is shown.
    LegalNoticeWindow(const QString& languageName, QWidget* centreOn);

    QPlainTextEdit* Memo1;  // French
    QPlainTextEdit* Memo2;  // English

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    QString languageName_;
    QWidget* centreOn_;
};

}  // namespace mq
