// Where the text tool's position presets put a line of text: the scroll-bar
// positions (x, y) for preset 1..9 on a result picture, inside the frame
// when the result is framed.
#pragma once

#include <QPoint>
#include <QSize>

namespace mq {

struct TextPlacement {
    QSize result;      // the result picture's size
    QSize source;      // the source picture's size
    bool framed = false;  // "Add frame": the frame adds half the size difference on each side
    QSize text;        // the text's width and height
    int rightWidth = 0;   // the width kept at the right edge (the text's, or with its blank)
};

// Presets: 1 top left, 2 top middle, 3 top right, 4 .. 6 the middle row,
// 7 .. 9 the bottom row.
QPoint PresetPosition(int preset, const TextPlacement& p);

// The lowest position a scroll bar takes for a text of this width or height:
// -150 % of it, computed in 64 bits and kept within the int range.
int LowestPosition(int extent);

}  // namespace mq
