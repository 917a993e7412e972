#include "imaging/ops/neighbourhood.h"

namespace mq {

void SoftenImage(Bitmap& bmp) {
    CheckPictureLimits(bmp.width(), bmp.height());
    const int w = bmp.width(), h = bmp.height();
    Bitmap out = bmp;
    const int rowBytes = 3 * w;
    for (int y = 1; y < h - 1; ++y) {
        const std::uint8_t* up = bmp.row(y - 1);
        const std::uint8_t* mid = bmp.row(y);
        const std::uint8_t* down = bmp.row(y + 1);
        std::uint8_t* dst = out.row(y);
        for (int i = 3; i < rowBytes - 3; ++i) {
            const int sum = up[i - 3] + up[i] + up[i + 3] + mid[i - 3] + mid[i] + mid[i + 3] +
                            down[i - 3] + down[i] + down[i + 3];
            dst[i] = static_cast<std::uint8_t>((mid[i] + 2 * (sum / 9)) / 3);
        }
    }
    auto edgeRow = [&](int y) {
        const std::uint8_t* src = bmp.row(y);
        std::uint8_t* dst = out.row(y);
        for (int i = 3; i < rowBytes - 3; ++i)
            dst[i] = static_cast<std::uint8_t>((src[i - 3] + src[i] + src[i + 3]) / 3);
    };
    auto edgeColumn = [&](int x) {
        for (int y = 1; y < h - 1; ++y)
            for (int c = 0; c < 3; ++c)
                out.pixel(x, y)[c] = static_cast<std::uint8_t>(
                    (bmp.pixel(x, y - 1)[c] + bmp.pixel(x, y)[c] + bmp.pixel(x, y + 1)[c]) / 3);
    };
    if (h > 0) edgeRow(0);
    if (h > 1) edgeRow(h - 1);
    if (w > 0) edgeColumn(0);
    if (w > 1) edgeColumn(w - 1);
    bmp = std::move(out);
}

}  // namespace mq
