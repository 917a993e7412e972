#include "imaging/shapes/blob_rays.h"

#include <algorithm>
#include <cstdlib>

namespace mq {

namespace {

int Distance(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// A sampled point's cost before the cost factor: the source's distance from
// the blob colour less the painting's div 19, doubled above 120 and
// doubled again above 300; worked without branches, which the colours
// along a ray would mispredict.
long long PointCost(int source, int painting) {
    const long long v = source - painting / 19;
    return v * (1 + (v > 120) + 2 * (v > 300));
}

int RayLength(const Bitmap& src, const Bitmap& dst, const RayAxis& ax, const RayAxis& ay, long long budget,
                int costFactor, const ColourBlob& blob) {
    const unsigned w = static_cast<unsigned>(src.width()), h = static_cast<unsigned>(src.height());
    long long sx = 0, sy = 0;  // the axes' steps times m
    int m = 1;
    while (budget > 0) {
        sx += ax.step;
        sy += ay.step;
        const int px = blob.x + static_cast<int>(sx >> ax.shift), py = blob.y + static_cast<int>(sy >> ay.shift);
        if (static_cast<unsigned>(px) >= w || static_cast<unsigned>(py) >= h) break;
        budget -= PointCost(Distance(src.pixel(px, py), blob.colour), Distance(dst.pixel(px, py), blob.colour)) *
                  costFactor;
        ++m;
    }
    return m;
}

// A ray's points lie ever further out along both axes, so its first and
// last sampled bound its share of the box.
void TakeIn(const RayAxis& ax, const RayAxis& ay, int m, ColourBlob& blob) {
    if (m <= 1) return;
    for (const int at : {1, m - 1}) {
        const int px = blob.x + ax.at(at), py = blob.y + ay.at(at);
        blob.minX = std::min(blob.minX, px);
        blob.minY = std::min(blob.minY, py);
        blob.maxX = std::max(blob.maxX, px);
        blob.maxY = std::max(blob.maxY, py);
    }
    blob.samples += m - 1;
}

}  // namespace

void RayLengths(const Bitmap& src, const Bitmap& dst, const BlobRays& rays, long long budget, int costFactor,
                ColourBlob& blob, std::array<int, kBlobRays>& lengths) {
    for (int i = 0; i < kBlobRays; ++i) {
        lengths[i] = RayLength(src, dst, rays.x[i], rays.y[i], budget, costFactor, blob);
        TakeIn(rays.x[i], rays.y[i], lengths[i], blob);
    }
}

}  // namespace mq
