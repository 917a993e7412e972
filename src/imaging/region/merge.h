// "Merge source and result images": the source blended into the current
// result, mixed with a multiply blend of the two.
#pragma once

#include <string_view>

#include "imaging/effect_parameters.h"
#include "imaging/host.h"
#include "imaging/picture.h"

namespace mq {

// What the program says when the two pictures could not be merged.
inline constexpr std::string_view kMergeSizesDiffer =
    "The source and result pictures differ in size, so they were not merged.";

// Res, the current result, becomes the merge of Src into it: per channel the
// blend a = Res * P1 div 255 + Src * (255 - P1) div 255 and the multiply
// m = min(255, Src * Res div (455 - 4 * P3)) mix into m * P2 div 255 +
// a * (255 - P2) div 255. Reports the opening and the end of one pass; it
// lets the events in every 256 rows outside preview mode, but neither pumps
// nor ends at a stop, and touches no run flag. Pictures
// of different sizes are not merged: Res stays as it was, nothing is
// reported, and the answer is false (kMergeSizesDiffer says why).
bool MergeSourceAndResult(const Bitmap& src, Bitmap& res, const EffectParameters& params, RenderHost& host);

}  // namespace mq
