// Text that comes from a file, a picture's name or the user is shown as it
// is: markup in it never becomes a heading, a picture loaded from a path or
// a link, in a message box or in a label that shows such text.
#include <gtest/gtest.h>

#include <optional>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "automation/batch_window.h"
#include "support/program_fixture.h"
#include "windows/message_asker.h"

namespace mq {
namespace {

const QString kMarkup = QStringLiteral(
    "Line 3: \"<h1>Heading</h1><img src=\"/tmp/picture.png\"><a href=\"https://example.org\">link</a>\"");

// What the box showed of its text and how large it was, read once it is
// up; then it is answered.
struct Shown {
    QString text;
    std::optional<Qt::TextFormat> format;
    QSize size;
};

Shown ShowInABox(bool question, const QString& text = kMarkup) {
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
        shown.size = box->size();
        box->button(QMessageBox::Ok)->click();
    });
    closer.start();
    if (question) asker.askOkCancel(text, QStringLiteral("Marbeloquint"), AskIcon::Question);
    else asker.tell(text, QStringLiteral("Marbeloquint"), AskIcon::Error);
    return shown;
}

TEST(PlainText, AMessageBoxShowsMarkupAsText) {
    for (const bool question : {false, true}) {
        const Shown shown = ShowInABox(question);
        EXPECT_EQ(shown.text, kMarkup) << question;
        EXPECT_EQ(shown.format, Qt::PlainText) << question;
    }
}

struct LongText {
    const char* name;
    QString text;
};

class LongBoxText : public testing::TestWithParam<LongText> {};

// However much text a box is given, it fits on the screen, its OK button
// within reach, and shows the start of the text.
TEST_P(LongBoxText, KeepsTheBoxOnTheScreen) {
    test::QtApp();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const Shown shown = ShowInABox(false, GetParam().text);
    EXPECT_LE(shown.size.height(), screen.height()) << shown.size.width() << " x " << shown.size.height();
    EXPECT_LE(shown.size.width(), screen.width());
    EXPECT_TRUE(shown.text.startsWith(GetParam().text.left(8))) << shown.text.left(8).toStdString();
    EXPECT_TRUE(shown.text.endsWith(QChar(0x2026))) << shown.text.size();
    EXPECT_LT(shown.text.size(), 1100);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LongBoxText,
    testing::Values(LongText{"ManyLines", QStringLiteral("Line 3: \"7\"\n").repeated(20000)},
                    LongText{"OneLongWord", QString(1 << 20, u'x')},
                    LongText{"OneLongSentence", QStringLiteral("a word ").repeated(150000)},
                    LongText{"EmptyLines", QStringLiteral("Refused:") + QString(5000, u'\n')}),
    [](const auto& info) { return std::string(info.param.name); });

class PlainTextLabels : public testing::Test, public test::ProgramFixture {};

TEST_F(PlainTextLabels, TheStatusLineShowsAPicturesNameAsText) {
    main().SourceName = kMarkup;
    main().WriteStatusLine();
    EXPECT_TRUE(main().Label1->text().startsWith(kMarkup));
    EXPECT_EQ(main().Label1->textFormat(), Qt::PlainText);
}

// A name is never a pattern: its "%1" or "%2C" stays as it is, and the
// numbers after it are the picture's own.
TEST_F(PlainTextLabels, TheStatusLineShowsANameWithPercentSignsAsItIs) {
    main().SourceWidth = 480;
    main().SourceHeight = 300;
    main().ImageDpi = 96;
    for (const QString& name : {QStringLiteral("a%1b.jpg"), QStringLiteral("Paris%2C%202019.jpg"),
                               QStringLiteral("%4%3%2%1%%1")}) {
        main().SourceName = name;
        main().WriteStatusLine();
        EXPECT_EQ(main().Label1->text(), name + QStringLiteral(" - 480x300 - 96 dpi"));
    }
}

TEST_F(PlainTextLabels, TheBatchWindowsReportShowsFileNamesAsText) {
    EXPECT_EQ(forms().batch->Label3->textFormat(), Qt::PlainText);
}

}  // namespace
}  // namespace mq
