// AboutWindow: the about window, with its turning banner, the link to the web
// site and the link to the legal notice.
//
// The banner turns by one strip column per frame, drawn from a timer while
// the window is shown. The first close request only stops the banner; the
// window closes 300 ms later (Timer1), so it never closes mid-frame.
#pragma once

#include "imaging/picture.h"
#include "runtime/interval_timer.h"
#include "windows/form_base.h"
#include "windows/program_context.h"

class QFrame;
class QLabel;

namespace mq {

class LinkLabel;
class SplashWindow;

class AboutWindow final : public FormBase {
    Q_OBJECT
public:
    // The strip takes the splash window's picture as it stands when the
    // window is made; without a splash, the splash's designed picture.
    AboutWindow(ProgramContext& program, const QString& languageName, QWidget* mainWindow,
           const SplashWindow* splash);

    // The language loader's choice of legal link: French or English.
    void ShowLegalLink(bool french);

    void Label1Click();
    void Label3Click();
    void Timer1Timer();

    LinkLabel* Label1;  // the web site
    LinkLabel* Label2;  // "COPYRIGHT NOTICE AND DISCLAIMER"
    LinkLabel* Label3;  // "NOTE LEGALE ET COPYRIGHT"
    QFrame* Panel1;
    QLabel* Image2;  // the banner display
    IntervalTimer Timer1;
    IntervalTimer BannerTimer;  // one frame per tick while the banner turns

    bool BannerStopped = false;
    Bitmap BannerBitmap;  // the flat strip
    Bitmap BannerFrame;   // what Image2 shows
    int BannerColumn = 0;  // the frame's first strip column

    static constexpr int kFrameMs = 16;
    static constexpr int kCloseDelayMs = 300;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(const SplashWindow* splash);
    void FormActivate();
    void RotateCylinder();
    void ShowBannerFrame();
    void StopBanner();

    ProgramContext& program_;
    const QString& languageName_;
    QWidget* mainWindow_;
};

}  // namespace mq
