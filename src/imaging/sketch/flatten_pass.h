// One flattening pass of the colour ink flattening.
#pragma once

#include "imaging/ops/tile_team.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"

namespace mq {

// Every pixel two or more inside the left, top and right edges and one
// inside the bottom edge of `to` takes the mean (sum div 14) of the 14
// other pixels of its 5 x 3 window in `from` when no channel differs from
// that mean by more than `tolerance`, and the reference's colour otherwise;
// the other pixels of `to` are left. The three pictures have one size and
// `to` is neither of the others. Rows are shared by the team; every vector
// width and every team gives the same pixels.
void FlattenPass(const Bitmap& from, Bitmap& to, const Bitmap& reference, int tolerance, VectorWidth width,
                 TileTeam& team);

// The same pass with `from` and `to` one picture, changed in place: every
// pixel reads its window as it was before the pass.
void FlattenPassInPlace(Bitmap& picture, const Bitmap& reference, int tolerance, VectorWidth width,
                        TileTeam& team);

}  // namespace mq
