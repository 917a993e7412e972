// In-place filters that compute each pixel from a window around it.
//
// Every output pixel is computed from the picture as it was before the
// filter started, so no output feeds another.
#pragma once

#include "imaging/host.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/tile_team.h"
#include "imaging/picture.h"

namespace mq {

// The "Soften edges" filter: inner pixels become (c + 2 * mean of the 3 x 3
// window) div 3, edge pixels the mean of three along the edge, corners stay.
void SoftenImage(Bitmap& bmp);
// The same with the rows shared by a team; every team gives the same pixels.
void SoftenImageInBands(Bitmap& bmp, TileTeam& team);

// Inner pixels become the mean of their 3 x 3 window (sum div 9); the
// outermost ring of pixels stays.
void Blur3x3(Bitmap& bmp);

// Inner pixels become (5 c - (sum of the 8 neighbours) div 8) div 4, kept
// within 0 .. 255; the outermost ring of pixels stays.
void Sharpen3x3(Bitmap& bmp);
void Sharpen3x3InBands(Bitmap& bmp, TileTeam& team);

// Every channel moves away from a reference, (2 * mean of the 80 neighbours
// in its 9 x 9 window + the picture's mean of that channel) div 3, by Percent
// of the distance. The windows reach into a margin of nine pixels on every
// side holding the picture's first rows and columns on the top and left and
// white on the right and bottom, so pixels near the right and bottom edges
// are pushed away from white. Shows the busy cursor meanwhile and pumps
// events every 25 rows while a run is busy.
void EnhanceLocalContrast(Bitmap& bmp, int percent, const MeanColour& mean, RenderHost& host);
// The same with the rows shared by a team; the events come once the rows
// are done, as many and in the same order.
void EnhanceLocalContrastInBands(Bitmap& bmp, int percent, const MeanColour& mean, RenderHost& host, TileTeam& team);

// Every channel with D = c - (mean of the 80 neighbours in its 9 x 9 window,
// margins as above) moves toward the neighbourhood (c - D * Percent div 100)
// where the pixel is close to it in all three channels (|D| at most half the
// picture's mean of that channel), and away from it (c + D * Percent div 100)
// elsewhere. Puts the default cursor back at the end.
void SelectiveSmooth(Bitmap& bmp, int percent, const MeanColour& mean, RenderHost& host);

// Stretches contrast tile by tile: 10 x 10 tiles in rows, each about a
// running mean of the tiles before it in its row (starting at 127), by half
// of Strength percent; a first pass over the tiles at multiples of 10 and a
// second over the tiles offset by 5. Pixels beyond a pass's last whole tile
// are left to the other pass. Outside preview mode it pumps events after
// every tile row, reports progress as passes 1 and 2 of 2 when Strength is
// 20, and ends early on a stop request (in the second pass also after every
// tile, in any mode). Strength must not be negative.
void TileContrast(Bitmap& bmp, int strength, RenderHost& host);

}  // namespace mq
