// How far a blob's rays run before their lengths are smoothed: each ray
// steps outward from the centre while its budget lasts and its point stays
// inside the picture, paying for each point the source's distance from the
// blob colour less the painting's div 19 (times 4 above 300, times 2 above
// 120), times the cost factor. Ray by ray: four rays at a time in AVX2
// vectors, their pixels gathered, measured 1.6 times slower.
#pragma once

#include <array>

#include "imaging/shapes/colour_blob.h"

namespace mq {

// Each ray's length, the first step whose point lies outside the picture or
// the step after the one that spent the budget; the blob's box takes in the
// points sampled, and its samples count them.
void RayLengths(const Bitmap& src, const Bitmap& dst, const BlobRays& rays, long long budget, int costFactor,
                ColourBlob& blob, std::array<int, kBlobRays>& lengths);

}  // namespace mq
