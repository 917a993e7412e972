/*
 * Tests the English credits window: each translator line's caption comes from the texts, only five
 * lines open a page on the product site's translators path, and OK closes the window. Clicks are
 * sent as real press and release events, so each label's own mouse handling decides whether
 * anything opens.
 */
#include "windows/credits_window.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPushButton>

#include "languages/interface_language.h"
#include "support/program_fixture.h"
#include "windows/link_label.h"

namespace mq {
namespace {

class CreditsWindowTest : public ::testing::Test, public test::ProgramFixture {
protected:
    CreditsWindowTest() {
        program->openLink = [this](const QUrl& page) { opened << page; };
        main().LanguageName = QStringLiteral("English");
        ApplyStoredLanguage(*program);
    }
    void TearDown() override { credits().close(); }

    CreditsWindow& credits() { return *forms().credits; }

    // A left press and release two pixels inside the widget, delivered directly, with no need for
    // the window to be exposed.
    static void Click(QWidget& widget) {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &press);
        QCoreApplication::sendEvent(&widget, &release);
    }

    QList<QUrl> opened;
};

// Label numbers are not contiguous; each caption must be followed by a space and then the
// translator's name.
TEST_F(CreditsWindowTest, HasOneLinePerTranslatedLanguageWithItsCaptionFromTheTexts) {
    EXPECT_EQ(credits().windowTitle(), "Credits");
    const struct {
        int label;
        const char* caption;
    } lines[] = {{1, "Czech translation:"},    {4, "German translation:"},
                 {5, "Italian translation:"},  {10, "Arabic translation:"},
                 {15, "Hungarian translation:"}, {21, "Korean translation:"},
                 {22, "Slovenian translation:"}};
    for (const auto& line : lines) {
        LinkLabel* label = credits().findChild<LinkLabel*>(QStringLiteral("Label%1").arg(line.label));
        ASSERT_NE(label, nullptr) << line.label;
        EXPECT_TRUE(label->text().startsWith(QString::fromLatin1(line.caption) + ' '))
            << label->text().toStdString();
    }
}

TEST_F(CreditsWindowTest, FiveLinesOpenTheirTranslatorsPageAndTheOthersNothing) {
    credits().show();
    // Labels is indexed from zero, so label number n is Labels[n - 1]; only numbers 5, 6, 8, 9 and
    // 15 must open exactly one page.
    for (int number = 1; number <= 22; ++number) {
        opened.clear();
        Click(*credits().Labels[number - 1]);
        const bool link = number == 5 || number == 6 || number == 8 || number == 9 || number == 15;
        ASSERT_EQ(opened.size(), link ? 1 : 0) << number;
        if (link) {
            EXPECT_TRUE(opened[0].toString().startsWith(QString::fromLatin1(kProductSite) +
                                                        "/translators/"))
                << opened[0].toString().toStdString();
        }
    }
}

// Button1 is the OK button; clicking it must hide the window.
TEST_F(CreditsWindowTest, OkCloses) {
    credits().show();
    credits().Button1->click();
    EXPECT_FALSE(credits().isVisible());
}

}  // namespace
}  // namespace mq
