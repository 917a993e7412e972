#include "imaging/shapes/blob_rays.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace mq {

namespace {

// A pixel's three bytes in the low lanes of a vector, the others 0.
__m128i PixelLanes(const std::uint8_t* p) {
    std::uint16_t low;
    std::memcpy(&low, p, 2);
    return _mm_cvtsi32_si128(low | int{p[2]} << 16);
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
    // The source's and the painting's distances from the blob colour in
    // one sum of absolute differences: the source pixel in the low half,
    // the painting's in the high, the colour in both.
    const __m128i colour = _mm_unpacklo_epi64(PixelLanes(blob.colour), PixelLanes(blob.colour));
    long long sx = 0, sy = 0;  // the axes' steps times m
    int m = 1;
    while (budget > 0) {
        sx += ax.step;
        sy += ay.step;
        const int px = blob.x + static_cast<int>(sx >> ax.shift), py = blob.y + static_cast<int>(sy >> ay.shift);
        if (static_cast<unsigned>(px) >= w || static_cast<unsigned>(py) >= h) break;
        const __m128i sums =
            _mm_sad_epu8(_mm_unpacklo_epi64(PixelLanes(src.pixel(px, py)), PixelLanes(dst.pixel(px, py))), colour);
        budget -= PointCost(_mm_cvtsi128_si32(sums), _mm_extract_epi16(sums, 4)) * costFactor;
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
