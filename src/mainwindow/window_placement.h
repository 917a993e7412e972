// Where the main window opens: at 95 % of its monitor, centred, unless the
// settings file remembers bounds, which are then fitted to the desktop.
#pragma once

#include <QRect>

#include "mainwindow/settings_file.h"

namespace mq {

// 95 % of the monitor's size, centred on it.
QRect DefaultWindowBounds(const QRect& monitor);

// A window reaching past the desktop's right edge starts at its left edge
// with the desktop's width; likewise at the bottom with its height. A window
// left or above the desktop keeps its place while a part of it big enough to
// grab is still on the desktop; one stored for a screen that is gone is
// moved back onto the desktop's edge. A window larger than the desktop
// takes its size; any stored numbers, however large, give a window on it.
QRect FitWindowToDesktop(const StoredBounds& window, const QRect& desktop);

}  // namespace mq
