#include "windows/credits_window.h"

#include <QFont>
#include <QPushButton>

#include "windows/text_repository.h"
#include "windows/link_label.h"
#include "windows/named_control.h"

namespace mq {

// The order of this table is the order of Label1..Label22. captionLine is the line of the
// language's text table that replaces the English caption.
const std::array<CreditLine, 22>& CreditLines() {
    static const std::array<CreditLine, 22> lines{{
        {"Czech", 172, "Czech translation:", "the Czech team", nullptr},
        {"Dutch", 178, "Dutch translation:", "the Dutch team", nullptr},
        {"Finnish", 179, "Finnish translation:", "the Finnish team", nullptr},
        {"German", 170, "German translation:", "the German team", nullptr},
        {"Italian", 171, "Italian translation:", "the Italian team", "/translators/italian/"},
        {"Polish", 173, "Polish translation:", "the Polish team", "/translators/polish/"},
        {"Russian", 174, "Russian translation:", "the Russian team", nullptr},
        {"Romanian", 191, "Romanian translation:", "the Romanian team", "/translators/romanian/"},
        {"Spanish", 196, "Spanish translation:", "the Spanish team", "/translators/spanish/"},
        {"Arabic", 192, "Arabic translation:", "the Arabic team", nullptr},
        {"Afrikaans", 198, "Afrikaans translation:", "the Afrikaans team", nullptr},
        {"Swedish", 193, "Swedish translation:", "the Swedish team", nullptr},
        {"Greek", 202, "Greek translation:", "the Greek team", nullptr},
        {"Latvian", 201, "Latvian translation:", "the Latvian team", nullptr},
        {"Hungarian", 204, "Hungarian translation:", "the Hungarian team",
         "/translators/hungarian/"},
        {"Turkish", 205, "Turkish translation:", "the Turkish team", nullptr},
        {"Chinese", 175, "Chinese translation:", "the Chinese team", nullptr},
        {"Serbian", 229, "Serbian translation:", "the Serbian team", nullptr},
        {"Portuguese", 233, "Portuguese translation:", "the Portuguese team", nullptr},
        {"Japanese", 234, "Japanese translation:", "the Japanese team", nullptr},
        {"Korean", 235, "Korean translation:", "the Korean team", nullptr},
        {"Slovenian", 238, "Slovenian translation:", "the Slovenian team", nullptr},
    }};
    return lines;
}

CreditsWindow::CreditsWindow(ProgramContext& program)
    : FormBase(QStringLiteral("Form12"), QStringLiteral("Credits"), QSize(507, 593),
               Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      program_(program) {
    setFixedSize(507, 593);
    // Labels are spaced 23 px apart, so Label22 sits at top 499 and ends at 520, above the OK
    // button at 552.
    for (int i = 0; i < 22; ++i) {
        LinkLabel* label = MakeNamed<LinkLabel>(QStringLiteral("Label%1").arg(i + 1), this);
        label->setGeometry(24, 16 + i * 23, 459, 21);
        const CreditLine& line = CreditLines()[i];
        // Only entries with a page path get link styling and a click handler.
        if (line.pagePath) {
            label->setStyleSheet(QStringLiteral("QLabel { color: #6fa8dc; text-decoration: "
                                                "underline; }"));
            // i is captured by value and passed as a 1-based number, which is what
            // OpenTranslatorPage expects.
            connect(label, &LinkLabel::clicked, this, [this, i] { OpenTranslatorPage(i + 1); });
        } else {
            // Labels without a page get the plain arrow cursor, so they do not look clickable.
            label->setCursor(Qt::ArrowCursor);
        }
        Labels[i] = label;
        // Each label starts with its English caption until WriteCreditLines supplies translated
        // ones.
        WriteCreditLine(i, QString::fromUtf8(line.caption));
    }
    Button1 = MakeNamed<QPushButton>("Button1", QStringLiteral("OK"), this);
    Button1->setGeometry(210, 552, 87, 28);
    connect(Button1, &QPushButton::clicked, this, &CreditsWindow::Button1Click);
    FormCreate();
}

void CreditsWindow::FormCreate() {
    QFont font = Labels[0]->font();
    font.setStyleStrategy(QFont::PreferAntialias);
    Labels[0]->setFont(font);
}

void CreditsWindow::WriteCreditLine(int index, const QString& caption) {
    Labels[index]->setText(caption + QLatin1Char(' ') +
                           QString::fromUtf8(CreditLines()[index].translator));
}

void CreditsWindow::WriteCreditLines(const QStringList& table) {
    // A table that lacks a caption line leaves only a space and the translator's name, for example
    // " the Czech team" from a table shorter than 173 lines.
    for (int i = 0; i < 22; ++i) WriteCreditLine(i, TableLine(table, CreditLines()[i].captionLine));
}

void CreditsWindow::OpenTranslatorPage(int labelNumber) {
    // at() throws std::out_of_range for a number outside 1..22.
    const CreditLine& line = CreditLines().at(labelNumber - 1);
    // A line without a page path does nothing.
    if (line.pagePath) program_.showWebPage(SitePage(program_.productSite, line.pagePath));
}

void CreditsWindow::Button1Click() { close(); }

}  // namespace mq
