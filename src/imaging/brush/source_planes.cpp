#include "imaging/brush/source_planes.h"

namespace mq {

SourcePlanes::SourcePlanes(const Bitmap& src) : width(src.width()), height(src.height()) {
    const std::size_t n = static_cast<std::size_t>(width) * height + kSlack;
    red.assign(n, 0);
    green.assign(n, 0);
    blue.assign(n, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* p = src.row(y);
        const std::size_t o = static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x, p += 3) {
            blue[o + x] = p[0];
            green[o + x] = p[1];
            red[o + x] = p[2];
        }
    }
}

}  // namespace mq
