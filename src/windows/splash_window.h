// SplashWindow: the black splash window shown while the program's windows
// are created, with the start-up percentage and the version text that the
// main window's creation animates. The window paints its picture and both
// texts itself: the animation repaints it some three hundred times, and a
// text or picture change repaints only the part it covers.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QStaticText>

#include "runtime/clock.h"
#include "windows/form_base.h"
#include "windows/splash_surface.h"

namespace mq {

// A text of the splash: what it says (laid out), where and in which colour.
struct SplashText {
    QPoint at;  // its top-left corner in the window
    QColor colour;
    bool shown = true;
    QFont font;
    QStaticText laid;  // the text laid out once in its font
};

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

    const QImage& Image2() const { return picture_; }  // the splash picture, at (3, 8)
    QImage Image3;       // the emblem, never shown itself
    SplashText Label1;   // "Version 3.40 "
    SplashText Label2;   // the percentage

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setVersionLook(int step);
    void blendEmblem();
    QRect areaOf(const SplashText& text) const;

    QImage picture_;
};

}  // namespace mq
