// What start-up does to the splash window, so that the sequence can be
// followed without a screen.
#pragma once

#include <QString>

namespace mq {

class SplashSurface {
public:
    virtual ~SplashSurface() = default;
    virtual void setPercentText(const QString& text) = 0;  // its Label2
    virtual void repaintNow() = 0;
    virtual void setAlpha(int alpha) = 0;                  // 0..255
    virtual void hideSplash() = 0;
};

}  // namespace mq
