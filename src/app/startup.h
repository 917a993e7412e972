// The start-up sequence's parts that follow a fixed script: the order in
// which the windows are created with the splash percentage after each, the
// report of a window that could not be created, and the splash fade.
#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "runtime/asker.h"
#include "runtime/clock.h"
#include "windows/splash_surface.h"

namespace mq {

struct CreationStep {
    QString window;     // "Form1" .. "Form16", "Repository"
    QString splashAfter;  // the percentage shown afterwards, empty for none
    bool repaint;       // the label is repainted at once
};

// The seventeen windows, main window first.
const std::vector<CreationStep>& CreationOrder();

// Creates each window through create(name), updating the splash. A window
// whose creation throws is reported ("Error creating FormN", then the
// error's class and message); creation then stops and false is returned,
// after telling the user the program cannot start.
bool CreateWindows(const std::function<void(const QString&)>& create, SplashSurface& splash,
                   Asker& asker);

// Fades the splash out: alpha 250 down to 100, then 100 down to 10, with a
// pump and a shrinking wait at every step; then hides it.
void FadeOutSplash(SplashSurface& splash, Clock& clock, const std::function<void()>& pump);

}  // namespace mq
