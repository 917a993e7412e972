// The stages of the textured region painting after its regions, each on its
// own for tests. Both let the program's events in as they go (outside the
// preview), and a stop asked there ends them, the rest of the picture left
// as it was.
#pragma once

#include "imaging/host.h"
#include "imaging/picture.h"
#include "imaging/random.h"

namespace mq {

// The tone, pixel by pixel, columns outer and rows inner: n is (R + G + B)
// div 32 on the watercolour paper and 0 otherwise, plus one draw of
// Random(n div 4) for every pixel; each channel c becomes c + n + tone - 127,
// clamped to 0..255.
void AdjustTone(Bitmap& dst, bool watercolor, int tone, RandomGenerator& random, RenderHost& host);

// Darkens `dst` by o = (g div 4) x (356 - (R + G + B) div 3) div 256, at most
// 65, where o reaches 5: g is the sum of the source's channel differences to
// the right and downward neighbours, R, G, B the source's own channels. The
// last column and row are never darkened.
void DarkenEdges(const Bitmap& src, Bitmap& dst, RenderHost& host);

}  // namespace mq
