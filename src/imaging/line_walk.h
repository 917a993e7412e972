// The pixels of the canvas's line from `from` to `to` (end excluded) that
// lie inside `clip`, in drawing order: the major axis stepped one pixel at a
// time, the minor offset at step i (2 i minor + steps) div (2 steps), kept as
// a quotient and remainder so each step only adds. The canvas draws with it
// and the shape runs list the same pixels with it.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "imaging/canvas24.h"

namespace mq {

template <typename Visit>
void ForEachLinePixel(Point from, Point to, const Rect& clip, Visit&& visit) {
    using Wide = long long;
    using Wider = __int128;
    const Wide dx = Wide(to.x) - from.x, dy = Wide(to.y) - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const Wide steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    const Wide minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    if (steps == 0) return;
    const int majorDir = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorDir = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const Wide major0 = xMajor ? from.x : from.y, minor0 = xMajor ? from.y : from.x;
    const Wide majorLo = xMajor ? clip.left : clip.top, majorHi = xMajor ? clip.right : clip.bottom;
    const Wide minorLo = xMajor ? clip.top : clip.left, minorHi = xMajor ? clip.bottom : clip.right;

    // Steps i in [first, last) put the major coordinate inside the clip.
    Wide first = 0, last = steps;
    if (majorDir > 0) {
        first = std::max(first, majorLo - major0);
        last = std::min(last, majorHi - major0);
    } else {
        first = std::max(first, major0 - majorHi + 1);
        last = std::min(last, major0 - majorLo + 1);
    }
    if (first >= last) return;
    const Wider numerator = Wider(2) * first * minor + steps;
    Wide q = static_cast<Wide>(numerator / (2 * steps));
    Wide rem = static_cast<Wide>(numerator % (2 * steps));
    for (Wide i = first; i < last; ++i) {
        const Wide major = major0 + majorDir * i, other = minor0 + minorDir * q;
        if (other >= minorLo && other < minorHi)
            visit(static_cast<int>(xMajor ? major : other), static_cast<int>(xMajor ? other : major));
        rem += 2 * minor;
        if (rem >= 2 * steps) {
            rem -= 2 * steps;
            ++q;
        }
    }
}

}  // namespace mq
