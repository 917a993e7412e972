// Cropping and the two resamplers.
//
// The resamplers fill Dst at the size the caller gave it; they report no
// progress and cannot be stopped. An empty Dst is left as it is; an empty
// Src with a non-empty Dst has nothing to resample and raises
// std::invalid_argument.
#pragma once

#include <span>

#include "imaging/ops/column_range.h"
#include "imaging/ops/tile_team.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"

namespace mq {

// Replaces `bmp` by its block of |left - right| x |top - bottom| pixels whose
// top-left corner is (left, top); parts of the block outside the picture
// stay white. Callers pass left <= right and top <= bottom.
void CropBitmap(Bitmap& bmp, int left, int top, int right, int bottom);

// Bilinear resampling with 15-bit weights, for the live preview and brush
// tips. Rows and columns start at the source's first and step by
// ((srcSize - 1) shl 15) div dstSize, so the last source row and column are
// only ever read as the lower or right neighbour. Both pictures at most
// 21845 x 15001.
void ResampleBilinear(const Bitmap& src, Bitmap& dst);

// Bilinear resizing in 16.16 fixed point, for every change of a picture's
// size; equal sizes give an exact copy. Both pictures at most 32768 x 15001.
void SmoothResize(const Bitmap& src, Bitmap& dst);

// SmoothResize's pixels of Dst that read a source pixel within `reach`, one
// range of source columns for each source row; the others are left as they
// are. For a picture whose other pixels are known: a reduction blends only
// what the ranges reach, a copy or an enlargement fills the whole of Dst.
void SmoothResizeWhere(const Bitmap& src, Bitmap& dst, std::span<const ColumnRange> reach);

// The two with vectors of `width` bytes (the two above take the widest the
// processor runs), their rows shared by a team as large as the idle cores
// allow for the picture, or by the team given; every width and every team
// gives the same pixels.
void ResampleBilinearWithVectors(const Bitmap& src, Bitmap& dst, VectorWidth width);
void SmoothResizeWithVectors(const Bitmap& src, Bitmap& dst, VectorWidth width);
void ResampleBilinearWithVectors(const Bitmap& src, Bitmap& dst, VectorWidth width, TileTeam& team);
void SmoothResizeWithVectors(const Bitmap& src, Bitmap& dst, VectorWidth width, TileTeam& team);

}  // namespace mq
