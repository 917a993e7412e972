// CreditsWindow: the credits window, one line per translated language; five of
// the lines open a page about that translation.
#pragma once

#include <array>

#include <QStringList>

#include "windows/form_base.h"
#include "windows/program_context.h"

class QPushButton;

namespace mq {

class LinkLabel;

// One credit line: the language's caption line of the text tables, the
// designed English caption, who translated, and the page its label opens.
struct CreditLine {
    const char* language;
    int captionLine;
    const char* caption;
    const char* translator;
    const char* pagePath;  // under the product's site; null: no page
};

// Label1 .. Label22, in order.
const std::array<CreditLine, 22>& CreditLines();

class CreditsWindow final : public FormBase {
    Q_OBJECT
public:
    explicit CreditsWindow(ProgramContext& program);

    // Writes each credit line from its caption line of the table.
    void WriteCreditLines(const QStringList& table);
    // Writes one label (0-based): the caption, a space and the fixed name.
    void WriteCreditLine(int index, const QString& caption);

    // Label5, Label6, Label8, Label9 and Label15 (1-based numbers).
    void OpenTranslatorPage(int labelNumber);
    void Button1Click();

    std::array<LinkLabel*, 22> Labels;  // Label1 .. Label22
    QPushButton* Button1;

private:
    void FormCreate();

    ProgramContext& program_;
};

}  // namespace mq
