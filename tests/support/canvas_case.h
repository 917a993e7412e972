// One drawing case for the canvas tables: a starting picture written as
// text, what is drawn on it, and the picture expected afterwards.
#pragma once

#include <functional>
#include <optional>
#include <ostream>

#include "imaging/canvas24.h"
#include "support/pixel_art.h"

namespace mq::test {

struct CanvasCase {
    const char* name;
    Art before;
    std::function<void(Canvas24&)> draw;
    Art after;
};

inline void PrintTo(const CanvasCase& c, std::ostream* os) { *os << c.name; }

// The case's picture after its drawing, the canvas's pen taking `pen`
// first where one is given.
inline Art Drawn(const CanvasCase& c, std::optional<Rgb> pen = std::nullopt) {
    Bitmap bmp = FromArt(c.before);
    Canvas24 canvas(bmp);
    if (pen) canvas.setPenColour(*pen);
    c.draw(canvas);
    return ToArt(bmp);
}

}  // namespace mq::test
