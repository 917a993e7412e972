/*
 * Gives the picture the resource page shows for a catalogue entry: the entry's own picture when it
 * has a maker, otherwise its brush drawn by ShowBrush.
 */
#include "imaging/resources/resource_page.h"

namespace mq::resources {

namespace {

Bitmap ShowBrush(const BrushBitmap& brush) {
    constexpr int kGap = 4, kSquare = 6;
    Bitmap shown(2 * brush.width() + kGap, brush.height());
    for (int y = 0; y < brush.height(); ++y)
        for (int x = 0; x < brush.width(); ++x) {
            const std::uint8_t* p = brush.pixel(x, y);
            // The backdrop alternates by 6-pixel square: pixel (7, 2) is in square (1, 0), an odd
            // sum, so it gets 235.
            const int a = p[3], under = (x / kSquare + y / kSquare) % 2 ? 235 : 200;
            for (int c = 0; c < 3; ++c) {
                shown.pixel(x, y)[c] = static_cast<std::uint8_t>((p[c] * a + under * (255 - a)) / 255);
                shown.pixel(brush.width() + kGap + x, y)[c] = static_cast<std::uint8_t>(a);
            }
        }
    return shown;
}

}  // namespace

Bitmap PagePicture(const ResourceEntry& entry) {
    return entry.picture ? entry.picture() : ShowBrush(entry.brush());
}

}  // namespace mq::resources
