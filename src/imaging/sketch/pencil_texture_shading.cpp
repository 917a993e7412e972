#include "imaging/sketch/pencil_texture_shading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/effect_run.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/tiles.h"
#include "imaging/resources/resource_pictures.h"

namespace mq {

namespace {

constexpr int kTileWidth = resources::kPencilTileWidth;    // 256
constexpr int kTileHeight = resources::kPencilTileHeight;  // 205
constexpr int kLevels = resources::kPencilTileCount;       // 10; level 10 is white

// The ten tiles, darkest first, cut from the pencil-hatching strip; the
// middle six are sharpened once, the two darkest and the two lightest are
// used as cut.
std::array<Bitmap, kLevels> CutPencilTiles(RenderHost& host) {
    const Bitmap& strip = RunResources::Catalogue().pictureFor("pencil.hatching", host);
    std::array<Bitmap, kLevels> tiles;
    for (int i = 0; i < kLevels; ++i) {
        tiles[i].setSize(kTileWidth, kTileHeight);
        GetImageListTile(strip, tiles[i], kTileWidth, kTileHeight, i % resources::kPencilColumns,
                         i / resources::kPencilColumns);
        if (i >= 2 && i <= 7) Sharpen3x3(tiles[i]);
    }
    return tiles;
}

// Bluish and grey pixels lose a third of their blue excess over red and
// green; the tone is then kept within 0..255.
int Tone(int o, int red, int green, int blue) {
    if (blue >= red && blue >= green) o -= ((blue - red) + (blue - green)) / 3;
    return std::clamp(o, 0, 255);
}

// The tone between two tile bytes at remainder f (0..23): the next level's
// byte x f div 24 plus the current one's x (24 - f) div 24, each part from a
// table of the remainders and bytes, worked out as the program is built.
class ToneTables {
public:
    constexpr ToneTables() {
        for (int f = 0; f < 24; ++f)
            for (int v = 0; v < 256; ++v) {
                next_[f][v] = static_cast<std::uint8_t>(v * f / 24);
                current_[f][v] = static_cast<std::uint8_t>((24 - f) * v / 24);
            }
    }
    unsigned of(int f, std::uint8_t next, std::uint8_t current) const { return next_[f][next] + current_[f][current]; }

private:
    std::uint8_t next_[24][256] = {}, current_[24][256] = {};
};

constexpr ToneTables kTones;

// What a drawing byte d becomes with the fill byte f, at index 256 d + f:
// ((255 - mix) d + mix f) div 255 as a byte.
std::vector<std::uint8_t> MixTable(int mix) {
    std::vector<std::uint8_t> table(256 * 256);
    for (int d = 0; d < 256; ++d)
        for (int f = 0; f < 256; ++f) table[256 * d + f] = static_cast<std::uint8_t>(((255 - mix) * d + mix * f) / 255);
    return table;
}

}  // namespace

void ShadeWithPencilTextures(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                             const RunContext& run) {
    const int mix = 2 * params.P3;
    const int lift = params.P4 / 2 - 120;
    run.random.setSeed(1969);
    if (dst.width() != src.width() || dst.height() != src.height()) dst.setSize(src.width(), src.height());
    CheckPictureLimits(src.width(), 0);

    const std::array<Bitmap, kLevels> tiles = CutPencilTiles(run.host);
    const std::vector<std::uint8_t> white(3 * kTileWidth, 255);
    // Tile rows of levels 0..11 for the current picture row; levels 10 and
    // 11 (the "next" level of 10 and of 9) are plain white.
    std::array<const std::uint8_t*, kLevels + 2> level{};
    level[kLevels] = level[kLevels + 1] = white.data();

    const std::vector<std::uint8_t> mixed = MixTable(mix);
    LoopEvents events(&run.host, 16);
    for (int y = 0; y < src.height(); ++y) {
        if (!events.at(y)) return;
        for (int i = 0; i < kLevels; ++i) level[i] = tiles[i].row(y % kTileHeight);
        const std::uint8_t* s = src.row(y);
        std::uint8_t* d = dst.row(y);
        for (int x = 0; x < src.width(); ++x, s += 3, d += 3) {
            const unsigned light = std::min(255, (d[2] + d[1] + 2 * d[0]) / 3);
            const int o = Tone((s[0] + s[1] + s[2]) / 3 + lift, s[2], s[1], s[0]);
            const int q = o / 24, f = o - 24 * q;
            const std::uint8_t* current = level[q] + 3 * (x % kTileWidth);
            const std::uint8_t* next = level[q + 1] + 3 * (x % kTileWidth);
            for (int ch = 0; ch < 3; ++ch) {
                const unsigned tone = kTones.of(f, next[ch], current[ch]);
                const unsigned fill = ((255 - light) * d[ch] + light * tone) / 255;
                d[ch] = mixed[256 * d[ch] + fill];
            }
        }
    }
}

}  // namespace mq
