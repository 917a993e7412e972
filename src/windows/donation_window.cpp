/*
 * Builds the fixed-size donation dialog and refills it each time it is shown. Two picture buttons,
 * English and French, sit at one spot over a grey frame, under a read-only message. FormShow runs
 * from showEvent: it loads the message for languageName_ from the text tables, picks the font for
 * Hangul, and shows only the button for that language. Either picture button opens the donation
 * page and closes the window; Cancel only closes it.
 */
#include "windows/donation_window.h"

#include <QFontDatabase>
#include <QFrame>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "runtime/idle.h"
#include "windows/text_repository.h"
#include "windows/button_row.h"
#include "windows/donation_button.h"
#include "windows/link_label.h"
#include "windows/named_control.h"

namespace mq {
namespace {

// Every button gets the same 136 x 60 rectangle at (177, 241), so both sit inside Shape1 (169,
// 233, 152 x 76) with an 8 px margin, one on top of the other.
LinkLabel* MakePictureButton(QWidget* parent, const char* name, const QString& caption,
                             const QString& hint) {
    auto* button = MakeNamed<LinkLabel>(name, parent);
    button->setGeometry(177, 241, 136, 60);
    button->setPixmap(QPixmap::fromImage(MakeDonationButton(caption)));
    button->setStyleSheet(QStringLiteral("background: transparent;"));
    button->setToolTip(hint);
    return button;
}

// The donation message of each language that has one; English for the rest.
const QStringList& MessageFor(const TextRepository& repository, const QString& language) {
    // The table holds references into the repository, so the returned list lives as long as the
    // repository does. A language not in the table, English included, falls through to
    // EnglishMemo.
    const struct {
        const char* language;
        const QStringList& memo;
    } messages[] = {
        {"French", repository.FrenchMemo},       {"Polish", repository.PolishMemo},
        {"Italian", repository.ItalianMemo},     {"Spanish", repository.SpanishMemo},
        {"Hungarian", repository.HungarianMemo}, {"Japanese", repository.JapaneseMemo},
        {"Hangul", repository.HangulMemo},
    };
    for (const auto& message : messages) {
        if (language == QLatin1String(message.language)) return message.memo;
    }
    return repository.EnglishMemo;
}

}  // namespace

DonationWindow::DonationWindow(ProgramContext& program, const QString& languageName)
    : FormBase(QStringLiteral("Form8"), QStringLiteral("How about a nice cup of coffee..."),
               QSize(489, 333),
               Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      program_(program),
      languageName_(languageName) {
    setFixedSize(489, 333);
    Memo2 = MakeNamed<QPlainTextEdit>("Memo2", this);
    Memo2->setGeometry(12, 12, 465, 212);
    Memo2->setReadOnly(true);
    // No caret, ever: the message takes neither the focus nor the keyboard.
    Memo2->setTextInteractionFlags(Qt::NoTextInteraction);
    Memo2->setFocusPolicy(Qt::NoFocus);

    Shape1 = MakeNamed<QFrame>("Shape1", this);
    Shape1->setGeometry(169, 233, 152, 76);
    Shape1->setStyleSheet(
        QStringLiteral("QFrame#Shape1 { background: #c0c0c0; border: 3px solid white; }"));
    // Image2 starts hidden; FormShow decides at each showing which of the two buttons is visible.
    Image1 = MakePictureButton(this, "Image1", QStringLiteral("Donate"), QStringLiteral("Thank you!"));
    Image2 = MakePictureButton(this, "Image2", QStringLiteral("Faire un don"),
                               QStringLiteral("Merci !"));
    Image2->hide();
    Button1 = MakeNamed<QPushButton>("Button1", QStringLiteral("Cancel"));
    Button1->setMinimumWidth(88);
    // Right of the donation frame, kept to the window's right margin.
    PlaceButtonRow(*this, {325, 296, 152, 27}, {Button1}, RowRoom::BeforeThem);
    connect(Image1, &LinkLabel::clicked, this, &DonationWindow::Image1Click);
    connect(Image2, &LinkLabel::clicked, this, &DonationWindow::Image2Click);
    connect(Button1, &QPushButton::clicked, this, &DonationWindow::Button1Click);
}

void DonationWindow::showEvent(QShowEvent* event) {
    FormShow();
    FormBase::showEvent(event);
}

void DonationWindow::FormShow() {
    // The default font is set back first, so a previous Hangul showing does not leave the Korean
    // font on another language's message.
    SetMessageCharSet(CharacterSet::Default);
    // With no text tables yet, the message keeps whatever text it already held.
    if (const TextRepository* repository = program_.forms.textTables) {
        Memo2->setPlainText(MessageFor(*repository, languageName_).join(QLatin1Char('\n')));
    }
    if (languageName_ == QStringLiteral("Hangul")) SetMessageCharSet(CharacterSet::Hangul);
    // Only the exact, case-sensitive name "French" shows the French button; every other language
    // gets the English one.
    const bool french = languageName_ == QStringLiteral("French");
    Image2->setVisible(french);
    Image1->setVisible(!french);
}

// The Hangul character set shows the message in the first installed font
// made for Korean; the style sheet sets the font, as the window styles do.
void DonationWindow::SetMessageCharSet(CharacterSet charset) {
    Memo2CharSet = charset;
    QString family = QStringLiteral("Liberation Sans");
    if (charset == CharacterSet::Hangul) {
        // The Korean families are tried in this order and the first installed one wins; with none
        // installed, the message stays in Liberation Sans.
        for (const char* korean : {"Noto Sans CJK KR", "NanumGothic", "UnDotum"}) {
            if (QFontDatabase::hasFamily(QLatin1String(korean))) {
                family = QLatin1String(korean);
                break;
            }
        }
    }
    Memo2->setStyleSheet(
        QStringLiteral("QPlainTextEdit#Memo2 { font-family: \"%1\"; font-size: 13px; }").arg(family));
}

void DonationWindow::OpenDonationPage() {
    program_.showWebPage(QUrl(QString::fromLatin1(kDonationPage)));
    Pump();
    close();
}

void DonationWindow::Image1Click() { OpenDonationPage(); }
void DonationWindow::Image2Click() { OpenDonationPage(); }
void DonationWindow::Button1Click() { close(); }

}  // namespace mq
