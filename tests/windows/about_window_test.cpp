/*
 * Tests the about window on a simulated clock: the banner advances one strip column per kFrameMs
 * tick, a first close request stops it and closes the window after kCloseDelayMs, and every
 * showing starts over at frame 0. Further tests cover the site link, which opens the product site
 * and then closes like a close request, and the legal notice, which hides the window while it is
 * open. The fixture records every opened link, and loop.advance moves time forward.
 */
#include "windows/about_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include "panel/settings_panel.h"
#include "languages/interface_language.h"
#include "mainwindow/main_window.h"
#include "support/case_name.h"
#include "support/program_fixture.h"
#include "windows/bitmap_image.h"
#include "windows/text_repository.h"
#include "windows/legal_notice_window.h"
#include "windows/about_banner.h"
#include "windows/link_label.h"

namespace mq {
namespace {

class AboutWindowTest : public ::testing::Test, public test::ProgramFixture {
protected:
    AboutWindowTest() {
        // Records each requested page so tests can compare links without opening anything.
        program->openLink = [this](const QUrl& page) { opened << page; };
    }
    void TearDown() override {
        // With the banner marked as stopped, close acts at once (see
        // ACloseRequestWhileStoppedClosesAtOnce) instead of arming the delayed close.
        about().BannerStopped = true;
        about().close();
    }

    AboutWindow& about() { return *forms().about; }

    // The picture Image2 shows, as the 24-bit frame it was drawn from.
    QImage shown() {
        // Converted to 24-bit BGR so it compares directly with the frame built from BannerBitmap.
        return about().Image2->pixmap().toImage().convertToFormat(QImage::Format_BGR888);
    }
    QImage frame(int C) {
        Bitmap expected(kBannerFrameWidth, kBannerHeight);
        DrawBannerFrame(about().BannerBitmap, C, expected);
        return BitmapImage(expected).copy();
    }

    // The notice is created inside Label3Click, so the only way to reach it is to search the
    // visible top-level windows.
    static LegalNoticeWindow* ShownNotice() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* notice = qobject_cast<LegalNoticeWindow*>(window);
            if (notice && notice->isVisible()) return notice;
        }
        return nullptr;
    }

    QList<QUrl> opened;
};

// After ten ticks BannerColumn is 10 and the picture equals frame 10, so each tick redraws exactly
// once.
TEST_F(AboutWindowTest, ShowingStartsTheBannerAtItsFirstFrameAndTurnsItOneColumnPerTick) {
    about().show();
    EXPECT_EQ(shown(), frame(0));
    EXPECT_TRUE(about().BannerTimer.armed());
    loop.advance(AboutWindow::kFrameMs);
    EXPECT_EQ(about().BannerColumn, 1);
    EXPECT_EQ(shown(), frame(1));
    loop.advance(AboutWindow::kFrameMs * 9);
    EXPECT_EQ(about().BannerColumn, 10);
    EXPECT_EQ(shown(), frame(10));
}

// After 3 ticks the close stops the banner at column 3; at 299 ms the window is still shown with
// the same picture, and the window closes at 300 ms.
TEST_F(AboutWindowTest, TheFirstCloseStopsTheBannerAndTheWindowClosesThreeHundredMsLater) {
    about().show();
    loop.advance(AboutWindow::kFrameMs * 3);
    about().close();
    EXPECT_TRUE(about().isVisible());
    EXPECT_TRUE(about().BannerStopped);
    EXPECT_FALSE(about().BannerTimer.armed());
    const QImage last = shown();
    loop.advance(299);
    EXPECT_TRUE(about().isVisible());
    EXPECT_EQ(shown(), last);  // no frame after the stop
    EXPECT_EQ(about().BannerColumn, 3);
    loop.advance(1);
    EXPECT_FALSE(about().isVisible());
    EXPECT_FALSE(about().Timer1.armed());
}

TEST_F(AboutWindowTest, ACloseRequestWhileStoppedClosesAtOnce) {
    about().show();
    about().close();
    about().close();
    EXPECT_FALSE(about().isVisible());
    EXPECT_FALSE(about().Timer1.armed());
}

// A showing resets both BannerStopped and BannerColumn, even after the banner was stopped at
// column 5.
TEST_F(AboutWindowTest, EveryShowingStartsAgainFromTheFirstFrame) {
    about().show();
    loop.advance(AboutWindow::kFrameMs * 5);
    about().close();
    loop.advance(AboutWindow::kCloseDelayMs);
    ASSERT_FALSE(about().isVisible());
    about().show();
    EXPECT_FALSE(about().BannerStopped);
    EXPECT_EQ(about().BannerColumn, 0);
    EXPECT_EQ(shown(), frame(0));
}

// The about window, the settings panel's link and the online help show and
// open one site, in every language.
TEST_F(AboutWindowTest, ThePanelsLinkAndTheOnlineHelpShowAndOpenTheAboutWindowsSite) {
    // The settings panel link must show the same text as Label1 in every language tried.
    SettingsPanel& panel = *forms().panel;
    for (const char* language : {"English", "German"}) {
        SCOPED_TRACE(language);
        main().LanguageName = QString::fromLatin1(language);
        ApplyStoredLanguage(*program);
        EXPECT_EQ(panel.SiteLink->text(), about().Label1->text());
    }
    QList<QUrl> help;
    main().OpenWebPage = [&help](const QUrl& page) { help << page; };
    // The about link and the panel link go through program->openLink, while online help goes
    // through OpenWebPage; all three must reach the host shown in Label1.
    about().Label1Click();
    panel.SiteLinkClick();
    main().OnlineHelpClick();
    ASSERT_EQ(opened.size(), 2);
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_EQ(help[0].host(), about().Label1->text());
    EXPECT_EQ(help[0].scheme(), opened[0].scheme());
    EXPECT_EQ(opened[0].host(), about().Label1->text());
}

// Label1Click opens the site but leaves the window up until kCloseDelayMs has passed, just as a
// close request does.
TEST_F(AboutWindowTest, TheWebSiteLinkOpensTheSiteAndClosesTheWayACloseRequestDoes) {
    about().show();
    about().Label1Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QString::fromLatin1(kProductSite)));
    EXPECT_TRUE(about().isVisible());
    loop.advance(AboutWindow::kCloseDelayMs);
    EXPECT_FALSE(about().isVisible());
}

TEST_F(AboutWindowTest, TheLegalNoticeHidesTheAboutWindowAndTheBannerWaitsThenTurnsOnAlone) {
    about().show();
    loop.advance(AboutWindow::kFrameMs * 2);
    bool noticeShown = false;
    // Label3Click returns only after the notice closes, so the checks run from a queued call
    // inside the notice's modal loop, and that call also closes the notice.
    QTimer::singleShot(0, [&] {
        LegalNoticeWindow* notice = ShownNotice();
        ASSERT_NE(notice, nullptr);
        noticeShown = QApplication::activeModalWidget() == notice;
        EXPECT_EQ(about().windowOpacity(), 0.0);
        loop.advance(AboutWindow::kFrameMs * 4);
        // While the notice is open the window is fully transparent and four ticks do not move the
        // banner off column 2.
        EXPECT_EQ(about().BannerColumn, 2);  // the banner waits
        notice->close();
    });
    about().Label3Click();
    EXPECT_TRUE(noticeShown);
    EXPECT_EQ(about().windowOpacity(), 1.0);
    EXPECT_EQ(ShownNotice(), nullptr);
    // One banner turns on: one column per tick, not two.
    loop.advance(AboutWindow::kFrameMs);
    EXPECT_EQ(about().BannerColumn, 3);
    loop.advance(AboutWindow::kFrameMs);
    EXPECT_EQ(about().BannerColumn, 4);
}

struct LegalCase {
    const char* name;
    const char* language;
    bool french;  // the French notice and link
};

class LegalNoticeTest : public AboutWindowTest, public ::testing::WithParamInterface<LegalCase> {};

// Both memos hold their texts whatever the language; the language only decides which memo is
// visible, and no widget takes focus.
TEST_P(LegalNoticeTest, ShowsTheFrenchNoticeForFrenchAndTheEnglishOneOtherwise) {
    const LegalCase& c = GetParam();
    main().LanguageName = QString::fromLatin1(c.language);
    LegalNoticeWindow notice(main().LanguageName, &main());
    notice.show();
    EXPECT_EQ(notice.Memo1->isVisible(), c.french);
    EXPECT_EQ(notice.Memo2->isVisible(), !c.french);
    EXPECT_TRUE(notice.Memo1->toPlainText().startsWith("NOTE LEGALE ET COPYRIGHT"));
    EXPECT_TRUE(notice.Memo2->toPlainText().startsWith("COPYRIGHT NOTICE AND DISCLAIMER"));
    EXPECT_EQ(notice.focusWidget(), nullptr);
}

// French shows Label3 in place of Label2; the site text is the same in every language, and the
// tooltip is entry 41 of that language's text table.
TEST_P(LegalNoticeTest, TheLanguageShowsTheAboutWindowsLinkInItsLanguage) {
    const LegalCase& c = GetParam();
    main().LanguageName = QString::fromLatin1(c.language);
    ApplyStoredLanguage(*program);
    about().show();
    EXPECT_EQ(about().Label3->isVisible(), c.french);
    EXPECT_EQ(about().Label2->isVisible(), !c.french);
    EXPECT_EQ(about().Label1->text(), "www.marbeloquint.example");
    EXPECT_EQ(about().Label1->toolTip(),
              program->forms.textTables->TextTable(main().LanguageName).value(41));
    EXPECT_TRUE(about().Label1->toolTip().contains("Marbeloquint"));
}

// Hangul and German count as non-French, as English does.
INSTANTIATE_TEST_SUITE_P(Cases, LegalNoticeTest,
                         ::testing::Values(LegalCase{"french", "French", true},
                                           LegalCase{"german", "German", false},
                                           LegalCase{"korean", "Hangul", false},
                                           LegalCase{"english", "English", false}),
                         test::CaseName());

}  // namespace
}  // namespace mq
