// DonationWindow: the donation window: a message in the user's language, when the
// program has one in it (English otherwise), and a picture button that opens
// the donation page.
#pragma once

#include "windows/form_base.h"
#include "windows/program_context.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace mq {

class LinkLabel;

// The message area's character set: the default one, or Hangul for the
// Korean message.
enum class CharacterSet { Default, Hangul };

class DonationWindow final : public FormBase {
    Q_OBJECT
public:
    DonationWindow(ProgramContext& program, const QString& languageName);

    void Image1Click();
    void Image2Click();
    void Button1Click();

    QPlainTextEdit* Memo2;  // the message, never with a caret
    CharacterSet Memo2CharSet = CharacterSet::Default;
    QFrame* Shape1;
    LinkLabel* Image1;  // English picture button
    LinkLabel* Image2;  // French picture button
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void SetMessageCharSet(CharacterSet charset);
    void OpenDonationPage();

    ProgramContext& program_;
    const QString& languageName_;
};

}  // namespace mq
