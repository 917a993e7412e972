// How far a blob's rays run before their lengths are smoothed: each ray
// steps outward from the centre while its budget lasts and its point stays
// inside the picture, paying for each point the source's distance from the
// blob colour less the painting's div 19 (times 4 above 300, times 2 above
// 120), times the cost factor. Ray by ray, or four rays at a time in
// vectors where the processor has AVX2: the same lengths either way.
#pragma once

#include <array>

#include "imaging/ops/vector_width.h"
#include "imaging/shapes/colour_blob.h"

namespace mq {

// Each ray's length, the first step whose point lies outside the picture or
// the step after the one that spent the budget; the blob's box takes in the
// points sampled, and its samples count them.
void RayLengths(const Bitmap& src, const Bitmap& dst, const BlobRays& rays, long long budget, int costFactor,
                ColourBlob& blob, std::array<int, kBlobRays>& lengths, VectorWidth width = WidestVectors());

}  // namespace mq
