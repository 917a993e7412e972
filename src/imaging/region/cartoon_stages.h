// The stages of the cartoon after its regions, each on its own for tests.
#pragma once

#include "imaging/host.h"
#include "imaging/picture.h"

namespace mq {

// Every channel c becomes (c div 11) x 12, at most 255.
void ReduceToLevels(Bitmap& dst);

// One sweep of edge-preserving 2 x 2 averaging over the blocks whose top-left
// pixels lie at (2i + offset, 2j + offset) with a whole block inside the
// picture less its last row and column of blocks: the neighbours of each
// block's top-left pixel P that lie close to it (the largest channel
// difference, red counting double, below (R + G + B of P) div 30 + 15) take
// the block's rounded mean with P. Pumps events once per block row.
// Pictures narrower or lower than 4 pixels have no blocks.
void SmoothBlocks(Bitmap& dst, int offset, RenderHost& host);

// 36 sweeps, the offset 0 and 1 in turn, reported as steps 0..35 of pass 2
// of 3 while the settings panel is hidden. Swept a vector of blocks at a
// time (ops/block_sweeps.h), with the pixels and pumps of SmoothBlocks.
// Outside preview mode a stop seen before a sweep ends them, the picture
// as the sweeps so far made it, without the closing report.
void FlattenColours(Bitmap& dst, RenderHost& host);

// P3 above 50 lightens toward white, below 50 darkens toward black; 50
// changes nothing.
void ChangeCartoonBrightness(Bitmap& dst, int brightness);

// Every inner pixel becomes the 3 x 3 mean div 9, in place, rows from the
// top and pixels from the left, so the values above and to the left are
// already smoothed when they are read. A `host` sees the events let in
// every 64 rows outside the preview.
void SmoothInPlace(Bitmap& t, RenderHost* host = nullptr);

// Dark lines where the smoothed source `t` has gradients G (the mean over
// the channels of the vertical and horizontal central differences, at most
// 255) above 255 - sensitivity: each channel c becomes c + 1 - 2G, clamped.
// The outermost rows and columns are never outlined. Reported per column as
// pass 3 of 3, with a pump and the stop test (a stop ends it there), while
// the settings panel is hidden.
void DrawOutlines(const Bitmap& t, Bitmap& dst, int sensitivity, RenderHost& host);

}  // namespace mq
