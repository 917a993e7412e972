// SplashWindow: the black splash window shown while the program's windows
// are created, with the start-up percentage and the version text that the
// main window's creation animates.
#pragma once

#include <QImage>

#include "runtime/clock.h"
#include "windows/form_base.h"
#include "windows/splash_surface.h"

class QLabel;

namespace mq {

class SplashWindow final : public FormBase, public SplashSurface {
    Q_OBJECT
public:
    SplashWindow();

    void setPercentText(const QString& text) override;
    void repaintNow() override;
    void setAlpha(int alpha) override;
    void hideSplash() override;

    // The main window's creation plays this while the splash is on screen:
    // the version text brightens and slides right, then the emblem builds
    // up on the splash picture in 126 faint layers.
    void PlayCreationAnimation(Clock& clock, const std::function<void()>& pump);

    QLabel* Image2;  // the splash picture
    QImage Image3;   // the emblem, never shown itself
    QLabel* Label1;  // "Version 3.40 "
    QLabel* Label2;  // the percentage

private:
    void setVersionLook(int step);
    void blendEmblem();

    QImage picture_;
    int shownGrey_ = 25;  // the version text's grey as last given to it
};

}  // namespace mq
