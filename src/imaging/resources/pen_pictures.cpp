// The pen-hatching strip of the first pen-and-ink sketch: nine tiles of ink
// lines, from dense cross-hatching to sparse horizontal strokes.
#include <vector>

#include "imaging/resources/resource_pictures.h"
#include "imaging/resources/synthesis.h"

namespace mq::resources {

namespace {

// One tile's line families and how often its strokes break off.
struct PenTile {
    std::vector<Hatching> lines;
    float breaks;  // 0 unbroken .. 1 mostly gaps
};

const PenTile kPenTiles[kPenTileCount] = {
    {{{45, 4.5f, 1.3f}, {135, 4.5f, 1.3f}, {0, 5.f, 1.2f}, {90, 5.f, 1.2f}}, 0.f},
    {{{45, 5.f, 1.3f}, {135, 5.f, 1.3f}, {90, 6.f, 1.2f}}, 0.f},
    {{{45, 5.f, 1.2f}, {135, 5.5f, 1.2f}}, 0.f},
    {{{45, 7.f, 1.2f}, {135, 7.f, 1.2f}}, 0.05f},
    {{{45, 5.f, 1.2f}}, 0.05f},
    {{{45, 7.f, 1.1f}}, 0.1f},
    {{{60, 9.f, 1.1f}}, 0.15f},
    {{{90, 9.f, 1.1f}}, 0.2f},
    {{{90, 14.f, 1.f}}, 0.35f},
};

// Ink of one tile: each family pressed unevenly, with gaps where the pen
// lifted; crossing lines darken each other.
Field PenInk(const PenTile& tile, std::uint32_t seed) {
    Field ink(kPenTileWidth, kPenTileHeight);
    for (const Hatching& lines : tile.lines) {
        const Field cover = HatchLines(kPenTileWidth, kPenTileHeight, lines, seed);
        const Field pressure = PeriodicNoise(kPenTileWidth, kPenTileHeight, 30, 2, 0.5, seed + 1);
        const Field lifts = PeriodicNoise(kPenTileWidth, kPenTileHeight, 12, 2, 0.5, seed + 2);
        for (std::size_t i = 0; i < ink.values().size(); ++i) {
            const float gap = lifts.values()[i] < tile.breaks * 1.6f - 0.8f ? 0.f : 1.f;
            ink.values()[i] += cover.values()[i] * gap * (0.85f + 0.3f * pressure.values()[i]);
        }
        seed += 10;
    }
    return ink;
}

}  // namespace

Bitmap MakePenHatchingStrip() {
    Bitmap strip(kPenColumns * kPenTileWidth, (kPenTileCount / kPenColumns) * kPenTileHeight);
    for (int k = 0; k < kPenTileCount; ++k) {
        const Bitmap tile = ToGreyBitmap(InkToGrey(PenInk(kPenTiles[k], 500u + 37u * k), 2.2f));
        PlaceTile(strip, tile, kPenTileWidth * (k % kPenColumns), kPenTileHeight * (k / kPenColumns));
    }
    return strip;
}

}  // namespace mq::resources
