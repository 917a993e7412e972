// The last ink pass of the colour ink flattening: strong colour steps of
// the softened source inked, the rest of the drawing shifted in lightness.
#pragma once

#include "imaging/ops/tile_team.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"

namespace mq {

// Every pixel of Dst outside row 0 and column 0 becomes 98 percent of Src's
// colour where its summed colour difference (ColourDifference) to the pixel
// on its left or the one above in Src reaches `threshold`, and its own
// colour shifted by `lightness` (kept within 0 .. 255) otherwise. The two
// pictures have one size. Rows are shared by the team; every team and every
// vector width gives the same pixels.
void InkColourSteps(const Bitmap& src, Bitmap& dst, int threshold, int lightness, VectorWidth width,
                    TileTeam& team);

}  // namespace mq
