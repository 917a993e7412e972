// Keeping a window whole on the screen that holds it: a window the program
// places (beside another window, back from the settings file, centred) is
// moved, and shrunk where it is larger than the screen, so that its frame
// lies inside the screen's free area with its title bar in reach.
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace mq {

// The free area of the screen that holds the largest part of `frame`; the
// first of `areas` when none holds any of it (an empty rectangle when there
// are no areas).
QRect AreaHolding(const QRect& frame, const QList<QRect>& areas);

// `frame` moved, and shrunk where it is larger, so that it lies inside
// `area`. It is never made smaller than `minimum`; a frame that stays larger
// than the area keeps its top-left corner, and so its title bar, on it.
QRect KeepWhole(const QRect& frame, const QRect& area, QSize minimum = QSize());

// The free areas (without the desktop's panels) of the screens, the primary
// screen's first.
QList<QRect> ScreenAreas();

// The border and title bar around a window's client area: what the window
// manager draws around a shown window; for a hidden one, an allowance as
// large as common title bars and borders.
QMargins FrameMargins(const QWidget& window);

// Where `frame`'s top-left corner goes so that the frame lies whole on the
// screen that holds it (the corner as it is when there is no screen). Used
// as well for a pair of windows moved together.
QPoint WholePlace(const QRect& frame);

// Moves a top-level window's frame to `wanted`, or as near to it as keeps
// the frame whole on the screen that holds it.
void MoveWhole(QWidget& window, QPoint wanted);

}  // namespace mq
