// The common finish of most effects: "Soften edges" and "Texture".
#pragma once

#include "imaging/ops/paper_texture.h"
#include "imaging/picture.h"

namespace mq {

// The finishing options as the settings panel holds them when a run starts.
struct FinishingOptions {
    bool soften = false;           // "Soften edges"
    bool texture = false;          // "Texture"
    int strengthIndex = 0;         // the strength list: 0 light, 1 normal, 2 strong
    const Bitmap* tile = nullptr;  // the texture tile; required while texture is on
};

// The texture tile is one 256 x 256 cell of the strip of ten embossed papers,
// five a row: paper n (0..9) is the cell in column n mod 5, row n div 5.
inline constexpr int kTextureTileSize = 256;
inline constexpr int kTexturesPerRow = 5;
inline constexpr int kTextureCount = 10;

// Cuts the tile of paper `textureIndex` out of the strip; an index outside
// 0..9 (a settings file without a choice) takes paper 0. Throws
// std::invalid_argument for a strip too small to hold the ten cells.
Bitmap BuildTextureTile(const Bitmap& strip, int textureIndex);

// Makes dst a copy of src, then softens it when asked and presses the tile in
// with the standard strengths, repeating every tile size less one. src and
// dst may be the same picture. Throws std::invalid_argument when texture is
// on without a tile.
void ApplySoftenAndTexture(const Bitmap& src, Bitmap& dst, const FinishingOptions& options);

}  // namespace mq
