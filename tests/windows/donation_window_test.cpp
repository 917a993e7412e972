/*
 * Tests the donation window through the program fixture. Each test sets the main window's language
 * name, shows the window, then reads the message in Memo2, the two picture buttons Image1 and
 * Image2, and the recorded character set. The fixture swaps the program's link opener for one that
 * records each URL, so a picture click can be checked without leaving the test. TearDown closes
 * the window, so every test starts from a hidden one. A case table maps each language name to the
 * message list, picture and character set expected.
 */
#include "windows/donation_window.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>

#include "support/case_name.h"
#include "support/program_fixture.h"
#include "windows/text_repository.h"
#include "windows/link_label.h"

namespace mq {
namespace {

class DonationWindowTest : public ::testing::Test, public test::ProgramFixture {
protected:
    DonationWindowTest() {
        // Records instead of opening. Every clicked link lands in opened, which the picture test
        // clears each round and the cancel test expects to stay empty.
        program->openLink = [this](const QUrl& page) { opened << page; };
    }
    // Closing here keeps one test's shown window, with its language, font and visibility, from
    // carrying into the next test.
    void TearDown() override { donation().close(); }

    DonationWindow& donation() { return *forms().donation; }
    const TextRepository& repository() { return *forms().textTables; }

    QList<QUrl> opened;
};

struct DonationCase {
    const char* name;
    const char* language;
    // Pointer to the TextRepository member that holds the expected message. It is read through
    // repository().*memo, so each case names its list without copying it.
    QStringList TextRepository::*memo;
    bool french;  // the French picture button
    // The character set the window must record for its message. Only the Hangul case expects
    // anything other than Default.
    CharacterSet charset;
};

class DonationLanguageTest : public DonationWindowTest,
                             public ::testing::WithParamInterface<DonationCase> {};

TEST_P(DonationLanguageTest, ShowsTheMessageAndButtonOfTheLanguage) {
    const DonationCase& c = GetParam();
    // Set before show(), because the window's content is checked only after it is shown.
    main().LanguageName = QString::fromLatin1(c.language);
    donation().show();
    const QStringList& memo = repository().*c.memo;
    // An empty list would join to an empty string and let a blank message pass as correct.
    ASSERT_FALSE(memo.isEmpty());
    // The message is the list joined with newlines, so each entry is one line.
    EXPECT_EQ(donation().Memo2->toPlainText(), memo.join('\n'));
    EXPECT_EQ(donation().Image2->isVisible(), c.french);
    EXPECT_EQ(donation().Image1->isVisible(), !c.french);
    EXPECT_EQ(donation().Memo2CharSet, c.charset);
}

// German and an unknown name such as void both get the English message and picture. Japanese has
// its own message but keeps the Default character set.
INSTANTIATE_TEST_SUITE_P(
    Cases, DonationLanguageTest,
    ::testing::Values(
        DonationCase{"french", "French", &TextRepository::FrenchMemo, true, CharacterSet::Default},
        DonationCase{"german_reads_english", "German", &TextRepository::EnglishMemo, false,
                     CharacterSet::Default},
        DonationCase{"korean_in_hangul", "Hangul", &TextRepository::HangulMemo, false,
                     CharacterSet::Hangul},
        DonationCase{"english", "English", &TextRepository::EnglishMemo, false, CharacterSet::Default},
        DonationCase{"polish", "Polish", &TextRepository::PolishMemo, false, CharacterSet::Default},
        DonationCase{"italian", "Italian", &TextRepository::ItalianMemo, false, CharacterSet::Default},
        DonationCase{"spanish", "Spanish", &TextRepository::SpanishMemo, false, CharacterSet::Default},
        DonationCase{"hungarian", "Hungarian", &TextRepository::HungarianMemo, false,
                     CharacterSet::Default},
        DonationCase{"japanese", "Japanese", &TextRepository::JapaneseMemo, false,
                     CharacterSet::Default},
        DonationCase{"no_language_chosen", "void", &TextRepository::EnglishMemo, false,
                     CharacterSet::Default}),
    test::CaseName());

TEST_F(DonationWindowTest, EachLanguageHasItsOwnMessage) {
    const QStringList* memos[] = {&repository().EnglishMemo,  &repository().FrenchMemo,
                                  &repository().PolishMemo,   &repository().ItalianMemo,
                                  &repository().SpanishMemo,  &repository().HungarianMemo,
                                  &repository().JapaneseMemo, &repository().HangulMemo};
    for (const QStringList* a : memos) {
        EXPECT_FALSE(a->isEmpty());
        for (const QStringList* b : memos) {
            if (a != b) {
                // Pairwise inequality: every message differs from every other, so a case that
                // picked the wrong list cannot pass by accident.
                EXPECT_NE(*a, *b);
            }
        }
    }
}

TEST_F(DonationWindowTest, TheHangulMessageIsShownInAFontWithHangulAndTheNextShowingGoesBack) {
    main().LanguageName = QStringLiteral("Hangul");
    donation().show();
    // Polishing applies the style before the font is read, so the metrics describe the font
    // actually used.
    donation().Memo2->ensurePolished();
    const QFontMetrics font(donation().Memo2->font());
    for (QChar c : repository().HangulMemo.join(' ')) {
        // Only characters from U+AC00 up, the start of the Hangul syllable block, are checked. The
        // spaces and Latin characters in the message are skipped.
        if (c.unicode() >= 0xAC00) {
            EXPECT_TRUE(font.inFont(c)) << std::hex << static_cast<int>(c.unicode());
        }
    }
    // The second showing, in English, checks that the Hangul font and character set do not stick
    // to the message.
    donation().close();
    main().LanguageName = QStringLiteral("English");
    donation().show();
    donation().Memo2->ensurePolished();
    EXPECT_EQ(donation().Memo2CharSet, CharacterSet::Default);
    EXPECT_EQ(donation().Memo2->font().family(), "Liberation Sans");
}

TEST_F(DonationWindowTest, TheMessageNeverTakesTheFocusOrTheKeyboard) {
    donation().show();
    // No focus, no text interaction and read-only together keep the message from taking keys or
    // showing a caret.
    EXPECT_EQ(donation().Memo2->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(donation().Memo2->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_TRUE(donation().Memo2->isReadOnly());
}

TEST_F(DonationWindowTest, ThePictureButtonsOpenTheDonationPageAndClose) {
    // Both picture buttons are checked through member-function pointers. The window is shown again
    // each round because each click hides it.
    for (auto click : {&DonationWindow::Image1Click, &DonationWindow::Image2Click}) {
        opened.clear();
        donation().show();
        (donation().*click)();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], QUrl(QString::fromLatin1(kDonationPage)));
        EXPECT_FALSE(donation().isVisible());
    }
    EXPECT_EQ(donation().Image1->toolTip(), "Thank you!");
    EXPECT_EQ(donation().Image2->toolTip(), "Merci !");
}

TEST_F(DonationWindowTest, CancelClosesWithoutOpeningAnything) {
    donation().show();
    donation().Button1->click();
    EXPECT_FALSE(donation().isVisible());
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
}  // namespace mq
