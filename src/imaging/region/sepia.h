// "Vintage photo": the photograph as an old print, vignetted, softened,
// pressed into paper and toned in sepia.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// Src is changed in place: outside preview mode its corners are darkened
// (AddVignette), then P2 div 10 + 1 smoothing passes rewrite it pixel by
// pixel, each pixel from its already smoothed left and upper neighbours and
// the others as they were: (sum of the 8 neighbours + c * (255 - P2)) div
// (263 - P2) inside, the same over the neighbours inside the picture along
// the edges (top row, bottom row, left column, right column in this order,
// an edge that is both sides of a picture one pixel wide or high taken
// once), the corners left as they are. Dst then becomes Src's size: each
// pixel's colour gets the grain (190 - paper red) * P3 div 50, is toned by
// the sepia matrix, mixed with the untoned colour by P1 of 255, then set
// toward the grain-pressed grey by 255 - P4 of 255 and shifted by P5 - 127.
//
// Reports progress as two passes (the smoothing passes, then the columns)
// outside preview mode and lets the program handle its events before every
// smoothing pass and after every column, also in preview mode; it never
// tests the stop flag. It touches no run flag: the driver owns Busy.
// `paper` is the aged-paper picture, the grain tile as a whole: pixel (x, y)
// takes the paper's red at (x mod (width - 1), y mod (height - 1)), so the
// grain repeats every paper width less one columns and height less one rows
// (a paper one pixel across repeats its one column or row). Throws
// std::invalid_argument for an empty paper.
void PaintSepia(Bitmap& src, Bitmap& dst, const EffectParameters& params, const Bitmap& paper,
                const RunContext& run);

// One smoothing pass with centre weight `weight` (0..255), in place. Handed
// a host, it lets the events in every 256 rows outside the preview.
void SmoothSepiaPass(Bitmap& bmp, int weight, RenderHost* host = nullptr);

}  // namespace mq
