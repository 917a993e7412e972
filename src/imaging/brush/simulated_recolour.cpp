#include "imaging/brush/simulated_recolour.h"

#include <algorithm>
#include <array>

namespace mq {

namespace {

// v clamped to 0..255 at index v + kLowest, for every byte plus an offset
// the strokes draw (-19 .. 25).
constexpr int kLowest = 19;
constexpr std::array<std::uint8_t, 256 + kLowest + 25> kClamped = [] {
    std::array<std::uint8_t, 256 + kLowest + 25> table{};
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        table[i] = static_cast<std::uint8_t>(std::clamp(i - kLowest, 0, 255));
    return table;
}();

// The three bytes of a colour plus an offset, each clamped to 0..255.
inline void SetOffset(std::uint8_t* to, const std::uint8_t* colour, int offset) {
    const std::uint8_t* clamped = kClamped.data() + kLowest + offset;
    to[0] = clamped[colour[0]], to[1] = clamped[colour[1]], to[2] = clamped[colour[2]];
}

}  // namespace

// Both draw from a copy of the generator held here, which the brush's bytes
// cannot overwrite, so it stays in registers while they are written.
void RecolourFlat(WorkingBrush& brush, const std::uint8_t* colour, RandomGenerator& random) {
    RandomGenerator draws = random;
    for (int by = 0; by < brush.height(); ++by) {
        std::uint8_t* p = brush.colour(0, by);
        for (int bx = 0; bx < brush.width(); ++bx, p += 3) {
            const int r = draws.next(bx + by);
            SetOffset(p, colour, r % 3 == 0 ? -draws.next(10) : 15);
        }
    }
    random = draws;
}

void RecolourFromSource(std::uint8_t* colours, const WorkingBrush& brush, const Bitmap& src, int x, int y, int sx,
                        int sy, int base, int colourSplit, RandomGenerator& random) {
    RandomGenerator draws = random;
    const std::uint8_t* centre = src.pixel(x, y);
    const int bx0 = std::max(0, -sx), bx1 = std::min(brush.width(), src.width() - sx);
    const int by0 = std::max(0, -sy), by1 = std::min(brush.height(), src.height() - sy);
    for (int by = by0; by < by1; ++by) {
        std::uint8_t* p = colours + 3 * static_cast<std::size_t>(by) * brush.width();
        const std::uint8_t* under = src.row(sy + by) + 3 * sx;
        for (int bx = bx0; bx < bx1; ++bx) {
            const int r = draws.next(bx + by);
            const int offset = r % 3 == 0 ? -draws.next(20) : 25;
            const int v = draws.next(150) + base;
            SetOffset(p + 3 * bx, v < colourSplit ? centre : under + 3 * bx, offset);
        }
    }
    random = draws;
}

}  // namespace mq
