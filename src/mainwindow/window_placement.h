// Where the main window opens: at 95 % of its monitor, centred, unless the
// settings file remembers bounds, which are then fitted to the screens.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

#include "mainwindow/settings_file.h"

namespace mq {

// 95 % of the monitor's size, centred on it.
QRect DefaultWindowBounds(const QRect& monitor);

// The stored client bounds of the main window, fitted to the screen that
// holds them (`areas`: the screens' free areas, the primary's first; `frame`:
// the title bar and borders around the client area). A window whose frame
// reaches past the screen's right edge starts at its left edge with the
// screen's width; likewise at the bottom with its height. The frame then lies
// whole on the screen, its title bar in reach, and the window is never
// smaller than `minimum`; a stored size below it, which no shown window can
// have had, gives way to `usual`. Any stored numbers, however large, give a
// window on a screen.
QRect FitWindowToScreens(const StoredBounds& window, const QList<QRect>& areas, const QMargins& frame,
                         QSize minimum, QSize usual);

}  // namespace mq
