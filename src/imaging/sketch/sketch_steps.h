// Steps the sketch engines share around their drawing.
#pragma once

#include "imaging/ops/paper_texture.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"

namespace mq {

// An engine's own texture step: when the "Texture" option is on, presses the
// chosen tile into the drawing with the engine's strengths and period.
// Throws std::invalid_argument when the option is on without a tile.
void ApplyTextureOption(Bitmap& bmp, const FinishingOptions& options, const TextureStrengths& strengths,
                        TexturePeriod period);

// Dst takes Src's size, all white.
void MakeWhiteSheet(const Bitmap& src, Bitmap& dst);

}  // namespace mq
