/*
 * Copies the source into one allocation of three byte planes, red, green and blue, each framed by
 * kSlack zero bytes, with the team converting bands of rows.
 */
#include "imaging/brush/source_planes.h"

#include <cstring>

#include "imaging/ops/row_bands.h"

namespace mq {

SourcePlanes::SourcePlanes(const Bitmap& src, TileTeam& team)
    : width(src.width()), height(src.height()),
      plane_(static_cast<std::size_t>(width) * height + 2 * kSlack),
      bytes_(new std::uint8_t[3 * plane_]) {
    std::uint8_t* planes[3] = {bytes_.get(), bytes_.get() + plane_, bytes_.get() + 2 * plane_};
    for (std::uint8_t* plane : planes) {
        std::memset(plane, 0, kSlack);
        std::memset(plane + plane_ - kSlack, 0, kSlack);
    }
    RunRowBands(team, 0, height, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* p = src.row(y);
            const std::size_t o = kSlack + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x, p += 3) {
                // Source pixels are stored blue, green, red, so byte 0 goes to plane 2, the one
                // blue() returns.
                planes[2][o + x] = p[0];
                planes[1][o + x] = p[1];
                planes[0][o + x] = p[2];
            }
        }
    });
}

}  // namespace mq
