/*
 * Builds the about window: a banner panel, a web-site link, and two legal links of which one shows
 * at a time. Showing the window starts BannerTimer, whose ticks advance the strip column and
 * redraw the frame. A close request while the window is visible only stops the banner and arms
 * Timer1, and Timer1's tick closes the window for real. Opening the legal notice pauses the banner
 * and hides this window by opacity until the modal notice returns.
 */
#include "windows/about_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>

#include "windows/splash_window.h"
#include "windows/legal_notice_window.h"
#include "windows/about_banner.h"
#include "windows/bitmap_image.h"
#include "windows/link_label.h"
#include "windows/named_control.h"
#include "windows/program_version.h"
#include "windows/show_modal.h"
#include "windows/splash_pictures.h"

namespace mq {
namespace {

LinkLabel* MakeLink(QWidget* parent, const char* name, const QString& text, int top,
                    const QString& look) {
    auto* link = MakeNamed<LinkLabel>(name, parent);
    link->setText(text);
    link->setAlignment(Qt::AlignCenter);
    link->setGeometry(0, top, 233, 20);
    link->setStyleSheet(look);
    return link;
}

}  // namespace

AboutWindow::AboutWindow(ProgramContext& program, const QString& languageName, QWidget* mainWindow,
               const SplashWindow* splash)
    : FormBase(QStringLiteral("Form3"), QStringLiteral("About Marbeloquint"), QSize(233, 193),
               Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      Timer1(0, true, program.timers),
      BannerTimer(0, true, program.timers),
      program_(program),
      languageName_(languageName),
      mainWindow_(mainWindow) {
    setFixedSize(233, 193);
    Panel1 = MakeNamed<QFrame>("Panel1", this);
    Panel1->setGeometry(1, 6, 230, kBannerHeight);
    Panel1->setStyleSheet(QStringLiteral("QFrame#Panel1 { background: white; border: none; }"));
    Image2 = MakeNamed<QLabel>("Image2", Panel1);
    // The -5 offset pushes frame columns 0..4, which the cylinder never draws, out of the panel.
    Image2->setGeometry(-5, 0, kBannerFrameWidth, kBannerHeight);

    Label1 = MakeLink(this, "Label1", SiteShownAs(program_.productSite), 126,
                      QStringLiteral("QLabel { color: #6fa8dc; font-family: \"Liberation Sans\"; "
                                     "font-size: 13px; font-style: italic; background: "
                                     "transparent; }"));
    const QString legalLook = QStringLiteral(
        "QLabel { color: #9a9a9a; font-family: \"Liberation Sans\"; font-size: 10px; "
        "text-decoration: underline; background: transparent; }");
    Label2 = MakeLink(this, "Label2", QStringLiteral("COPYRIGHT NOTICE AND DISCLAIMER"), 160,
                      legalLook);
    Label3 = MakeLink(this, "Label3", QStringLiteral("NOTE LEGALE ET COPYRIGHT"), 160, legalLook);
    Label3->hide();
    connect(Label1, &LinkLabel::clicked, this, &AboutWindow::Label1Click);
    // Both legal links run the same handler; ShowLegalLink decides which of them is visible.
    connect(Label2, &LinkLabel::clicked, this, &AboutWindow::Label3Click);
    connect(Label3, &LinkLabel::clicked, this, &AboutWindow::Label3Click);

    Timer1.OnTimer = [this] { Timer1Timer(); };
    BannerTimer.OnTimer = [this] { RotateCylinder(); };
    FormCreate(splash);
}

void AboutWindow::FormCreate(const SplashWindow* splash) {
    // Without a splash window the strip is built from a freshly made splash picture.
    const QImage picture =
        splash ? splash->Image2() : MakeSplashPicture();
    BannerBitmap = MakeBannerStrip(picture, QStringLiteral("Version %1 ").arg(ProgramVersion()));
    BannerStopped = false;
}

void AboutWindow::ShowLegalLink(bool french) {
    Label3->setVisible(french);
    Label2->setVisible(!french);
}

void AboutWindow::showEvent(QShowEvent* event) {
    FormBase::showEvent(event);
    FormActivate();
}

// Starts the banner at its first frame, once per showing.
void AboutWindow::FormActivate() {
    // An armed timer means the banner is turning or the window is closing, so showing it again
    // does not restart the banner.
    if (BannerTimer.armed() || Timer1.armed()) return;
    BannerStopped = false;
    // A fresh frame bitmap is made on each activation, so the edge columns the cylinder skips
    // start blank.
    BannerFrame = Bitmap(kBannerFrameWidth, kBannerHeight);
    Image2->show();
    update();
    BannerColumn = 0;
    ShowBannerFrame();
    BannerTimer.setInterval(kFrameMs);
}

void AboutWindow::RotateCylinder() {
    // The column wraps from 1224 back to 0, so the banner turns endlessly.
    BannerColumn = (BannerColumn + 1) % kBannerStripWidth;
    ShowBannerFrame();
}

void AboutWindow::ShowBannerFrame() {
    DrawBannerFrame(BannerBitmap, BannerColumn, BannerFrame);
    Image2->setPixmap(BitmapPixmap(BannerFrame));
}

// The banner's loop ends with its frame; the window closes 300 ms later.
void AboutWindow::StopBanner() {
    BannerStopped = true;
    BannerTimer.setInterval(0);
    Timer1.setInterval(kCloseDelayMs);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    // The first request is refused and only stops the banner. Timer1Timer then calls close again,
    // this time with BannerStopped set, so the second request reaches the accept below.
    if (isVisible() && !BannerStopped) {
        StopBanner();
        event->ignore();
        return;
    }
    // Both timers are dropped so that no tick runs against a closed window.
    Timer1.setInterval(0);
    BannerTimer.setInterval(0);
    event->accept();
}

void AboutWindow::Timer1Timer() {
    Timer1.setInterval(0);
    close();
}

void AboutWindow::Label1Click() {
    program_.showWebPage(QUrl(program_.productSite));
    close();
}

void AboutWindow::Label3Click() {
    // The state is recorded before the pause, so the banner resumes only if it was turning.
    const bool turning = BannerTimer.armed();
    BannerTimer.setInterval(0);  // the banner waits while the notice is shown
    // Opacity 0 hides the window without hiding it as a widget, so isVisible stays true and
    // closeEvent keeps its two-step rule.
    setWindowOpacity(0.0);
    {
        // The inner scope destroys the notice before this window reappears.
        LegalNoticeWindow notice(languageName_, mainWindow_);
        ShowModal(notice);
    }
    setWindowOpacity(1.0);
    update();
    // If a close request stopped the banner while the notice was open, the banner stays stopped.
    if (turning && !BannerStopped) BannerTimer.setInterval(kFrameMs);
}

}  // namespace mq
