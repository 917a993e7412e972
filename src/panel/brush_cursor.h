// The retouch brush's circular cursor over the result pane.
#pragma once

#include <QCursor>
#include <QImage>

namespace mq {

// The cursor's side for the view zoom (per cent) and the brush size: zoom x
// size div 120 clamped to 16..250, plus one, doubled with "X 2".
int BrushCursorSide(int zoom, int size, bool doubled);

// A side x side picture, transparent but for a circle through the whole
// square with a white outline, a black one inset by a pixel, and a small
// black cross in the middle.
QImage BrushCursorPicture(int side);

// The cursor of that picture, its hot spot in the middle.
QCursor MakeBrushCursor(int side);

}  // namespace mq
