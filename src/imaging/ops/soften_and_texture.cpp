/*
 * Cuts one paper's cell out of the texture strip, and runs the common finish: the picture is
 * copied into dst, softened, then pressed with the tile that FinishingOptions points to.
 */
#include "imaging/ops/soften_and_texture.h"

#include <stdexcept>
#include <string>

#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/tiles.h"

namespace mq {

Bitmap BuildTextureTile(const Bitmap& strip, int textureIndex) {
    // Ten papers at five a row round up to 2 rows, so the strip must be at least 1280 x 512
    // pixels.
    constexpr int kRows = (kTextureCount + kTexturesPerRow - 1) / kTexturesPerRow;
    if (strip.width() < kTexturesPerRow * kTextureTileSize || strip.height() < kRows * kTextureTileSize)
        throw std::invalid_argument("texture strip of " + std::to_string(strip.width()) + " x " +
                                    std::to_string(strip.height()) + " cannot hold ten papers");
    const int n = textureIndex >= 0 && textureIndex < kTextureCount ? textureIndex : 0;
    Bitmap tile(kTextureTileSize, kTextureTileSize);
    GetImageListTile(strip, tile, kTextureTileSize, kTextureTileSize, n % kTexturesPerRow,
                     n / kTexturesPerRow);
    return tile;
}

void ApplySoftenAndTexture(const Bitmap& src, Bitmap& dst, const FinishingOptions& options) {
    if (options.texture && !options.tile)
        throw std::invalid_argument("the texture finish needs a texture tile");
    // The copy is skipped when both are the same picture, which is what lets the finish run in
    // place.
    if (&dst != &src) dst = src;
    // Softening comes before the texture, so the pressed paper is not blurred.
    if (options.soften) SoftenImage(dst);
    if (options.texture)
        ApplyPaperTexture(dst, *options.tile, kStandardTextureStrengths, options.strengthIndex,
                          TexturePeriod::TileLessOne);
}

}  // namespace mq
