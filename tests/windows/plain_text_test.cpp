// Text that comes from a file, a picture's name or the user is shown as it
// is: markup in it never becomes a heading, a picture loaded from a path or
// a link, in a message box or in a label that shows such text.
#include <gtest/gtest.h>

#include <optional>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "automation/batch_window.h"
#include "support/program_fixture.h"
#include "windows/message_asker.h"

namespace mq {
namespace {

const QString kMarkup = QStringLiteral(
    "Line 3: \"<h1>Heading</h1><img src=\"/tmp/picture.png\"><a href=\"https://example.org\">link</a>\"");

// What the box showed of its text, read once it is up; then it is answered.
struct Shown {
    QString text;
    std::optional<Qt::TextFormat> format;
};

Shown ShowInABox(bool question) {
    test::QtApp();
    MessageBoxAsker asker;
    Shown shown;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown.text = label->text();
            shown.format = label->textFormat();
        }
        box->button(QMessageBox::Ok)->click();
    });
    closer.start();
    if (question) asker.askOkCancel(kMarkup, QStringLiteral("Marbeloquint"), AskIcon::Question);
    else asker.tell(kMarkup, QStringLiteral("Marbeloquint"), AskIcon::Error);
    return shown;
}

TEST(PlainText, AMessageBoxShowsMarkupAsText) {
    for (const bool question : {false, true}) {
        const Shown shown = ShowInABox(question);
        EXPECT_EQ(shown.text, kMarkup) << question;
        EXPECT_EQ(shown.format, Qt::PlainText) << question;
    }
}

class PlainTextLabels : public testing::Test, public test::ProgramFixture {};

TEST_F(PlainTextLabels, TheStatusLineShowsAPicturesNameAsText) {
    main().SourceName = kMarkup;
    main().WriteStatusLine();
    EXPECT_TRUE(main().Label1->text().startsWith(kMarkup));
    EXPECT_EQ(main().Label1->textFormat(), Qt::PlainText);
}

TEST_F(PlainTextLabels, TheBatchWindowsReportShowsFileNamesAsText) {
    EXPECT_EQ(forms().batch->Label3->textFormat(), Qt::PlainText);
}

}  // namespace
}  // namespace mq
