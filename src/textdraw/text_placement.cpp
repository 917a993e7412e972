/*
 * Turns a position preset and the result, source and text sizes into scroll-bar coordinates, and
 * gives the lowest scroll position as -150 % of an extent.
 */
#include "textdraw/text_placement.h"

#include <algorithm>
#include <climits>

namespace mq {

QPoint PresetPosition(int preset, const TextPlacement& p) {
    const int RW = p.result.width(), RH = p.result.height();
    const int e = p.framed ? (RW - p.source.width()) / 2 : 0;
    const int f = p.framed ? (RH - p.source.height()) / 2 : 0;
    const int W = p.text.width(), H = p.text.height();
    // e and f are half the size the frame adds on each side, so the columns and rows keep 3 pixels
    // inside the frame.
    const int xs[] = {e + 3, (RW - W) / 2, RW - (e + 3) - p.rightWidth};
    const int ys[] = {f + 3, (RH - H) / 2, RH - f + 3 - H};
    // Preset 6: (6 - 1) % 3 = 2 picks the right column and (6 - 1) / 3 = 1 the middle row.
    return {xs[(preset - 1) % 3], ys[(preset - 1) / 3]};
}

int LowestPosition(int extent) {
    return static_cast<int>(std::clamp<long long>(extent * -150LL / 100, INT_MIN, INT_MAX));
}

}  // namespace mq
