// Paper: the watercolour and impasto papers, the aged paper and the strip of
// embossed paper textures. Paper is a height field lit from the top left:
// the lighting of a repeating field averages to nothing over its period, so
// a texture keeps exactly the tone it is laid on.
#include <cmath>
#include <numbers>

#include "imaging/resources/resource_pictures.h"
#include "imaging/resources/synthesis.h"
#include "imaging/ops/single_math.h"

namespace mq::resources {

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// Rounded domes around scattered points, as the bumps of pressed paper.
Field Domes(int w, int h, int cells, std::uint32_t seed) {
    Field domes = PeriodicCells(w, h, cells, seed).nearest;
    const float cell = static_cast<float>(w) / cells;
    for (float& v : domes.values()) {
        const float t = std::max(0.f, 1.f - v / cell);
        v = t * t;
    }
    return domes;
}

// A plain weave of `threadsX` warp and `threadsY` weft threads over the tile
// (even numbers, so the over-and-under pattern repeats), slightly wandering:
// at each crossing one thread lies on top, rounded across and along.
Field Weave(int w, int h, int threadsX, int threadsY, std::uint32_t seed) {
    const Field wanderX = PeriodicNoise(w, h, 40, 2, 0.5, seed);
    const Field wanderY = PeriodicNoise(w, h, 40, 2, 0.5, seed + 1);
    const Field thickness = PeriodicNoise(w, h, 60, 2, 0.5, seed + 2);
    Field weave(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) * threadsX / w + 0.15f * wanderX.at(x, y);
            const float v = static_cast<float>(y) * threadsY / h + 0.15f * wanderY.at(x, y);
            const float fu = u - std::floor(u), fv = v - std::floor(v);
            const bool warpOnTop = (static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) % 2 == 0;
            const float across = SinSingle(std::numbers::pi_v<float> * (warpOnTop ? fu : fv));
            const float along = SinSingle(std::numbers::pi_v<float> * (warpOnTop ? fv : fu));
            weave.at(x, y) = across * (0.55f + 0.45f * along) * (1.f + 0.4f * thickness.at(x, y));
        }
    return weave;
}

// Short curved fibres pressed into the paper, on a repeating tile.
Field Fibres(int w, int h, int count, float amount, std::uint32_t seed) {
    Field fibres(w, h);
    RandomGenerator random(seed);
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(random.nextReal()) * w;
        const float y = static_cast<float>(random.nextReal()) * h;
        const float angle = static_cast<float>(random.nextReal()) * kTau;
        const float bend = (static_cast<float>(random.nextReal()) - 0.5f) * 0.08f;
        const float length = 10.f + 40.f * static_cast<float>(random.nextReal());
        const float sign = random.next(3) == 0 ? -1.f : 1.f;
        for (float s = 0; s < length; s += 0.5f) {
            const float a = angle + bend * s;
            AddDot(fibres, x + s * CosSingle(a), y + s * SinSingle(a), 0.6f, sign * amount * 0.5f, true);
        }
    }
    return fibres;
}

Field Sum(std::initializer_list<std::pair<const Field*, float>> parts) {
    Field sum(parts.begin()->first->width(), parts.begin()->first->height());
    for (auto [field, scale] : parts) sum.add(*field, scale);
    return sum;
}

// A repeating paper of w x h: `base` grey, lit with the given contrast,
// plus slow, faint unevenness of tone; returned one pixel larger each way.
Bitmap LitPaper(const Field& height, float base, double contrast, double unevenness, std::uint32_t seed) {
    Field paper = Emboss(height, contrast);
    Field tone = PeriodicNoise(height.width(), height.height(), 180, 3, 0.5, seed);
    tone.normalise(0.0, unevenness);
    paper.add(tone);
    for (float& v : paper.values()) v += base;
    return ToGreyBitmap(ExtendByOne(paper));
}

// The ten embossed papers, each a repeating height field.
Field EmbossedHeight(int kind, int size) {
    const auto seed = static_cast<std::uint32_t>(1000 + kind);
    switch (kind) {
    case 0:  // fine grain
        return PeriodicNoise(size, size, 3, 2, 0.5, seed);
    case 1: {  // cold-pressed
        const Field domes = Domes(size, size, 14, seed), grain = PeriodicNoise(size, size, 8, 3, 0.5, seed + 1);
        return Sum({{&domes, 1.f}, {&grain, 0.35f}});
    }
    case 2: {  // rough
        const Field lumps = PeriodicNoise(size, size, 24, 5, 0.6, seed), grain = PeriodicNoise(size, size, 4, 2, 0.5, seed + 1);
        return Sum({{&lumps, 1.f}, {&grain, 0.3f}});
    }
    case 3: {  // laid: fine laid lines crossed by chain lines
        Field laid = PeriodicNoise(size, size, 10, 3, 0.5, seed);
        for (float& v : laid.values()) v *= 0.25f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float chain = std::fmod(static_cast<float>(x) * 8 / size + 0.5f, 1.f) - 0.5f;
                const float d = chain * size / 8;
                laid.at(x, y) += 0.5f * SinSingle(kTau * y * 85 / size) + 0.8f * ExpSingle(-d * d / 4.5f);
            }
        return laid;
    }
    case 4:  // canvas
        return Weave(size, size, 36, 36, seed);
    case 5: {  // hammered: broad shallow dimples
        Field dimples = Domes(size, size, 7, seed);
        const Field grain = PeriodicNoise(size, size, 5, 2, 0.5, seed + 1);
        for (float& v : dimples.values()) v = -v;
        return Sum({{&dimples, 1.f}, {&grain, 0.15f}});
    }
    case 6: {  // crumpled
        const Field big = RidgedNoise(size, size, 60, 4, seed), small = RidgedNoise(size, size, 25, 3, seed + 1);
        return Sum({{&big, 1.f}, {&small, 0.5f}});
    }
    case 7: {  // fibrous
        const Field fibres = Fibres(size, size, 600, 1.f, seed), grain = PeriodicNoise(size, size, 5, 2, 0.5, seed + 1);
        return Sum({{&fibres, 1.f}, {&grain, 0.3f}});
    }
    case 8: {  // sand
        Field sand = PeriodicNoise(size, size, 6, 2, 0.5, seed);
        for (float& v : sand.values()) v *= 0.2f;
        RandomGenerator random(seed);
        for (int i = 0; i < 3000; ++i)
            AddDot(sand, static_cast<float>(random.nextReal()) * size, static_cast<float>(random.nextReal()) * size,
                   0.8f + 1.2f * static_cast<float>(random.nextReal()), 0.3f + 0.7f * static_cast<float>(random.nextReal()), true);
        return sand;
    }
    default: {  // crackle: grooves along the borders of irregular cells
        const CellDistances cells = PeriodicCells(size, size, 12, seed);
        const Field grain = PeriodicNoise(size, size, 6, 2, 0.5, seed + 1);
        Field crackle(size, size);
        for (std::size_t i = 0; i < crackle.values().size(); ++i)
            crackle.values()[i] = std::min(1.f, (cells.second.values()[i] - cells.nearest.values()[i]) / 4.f) +
                                  0.2f * grain.values()[i];
        return crackle;
    }
    }
}

}  // namespace

Bitmap MakeWatercolorPaper() {
    constexpr int w = kPaperWidth - 1, h = kPaperHeight - 1;
    const Field domes = Domes(w, h, 40, 11), lumps = PeriodicNoise(w, h, 24, 4, 0.5, 12),
                tooth = PeriodicNoise(w, h, 3, 2, 0.5, 13);
    return LitPaper(Sum({{&domes, 1.f}, {&lumps, 0.6f}, {&tooth, 0.25f}}), 186.f, 12.0, 4.0, 14);
}

Bitmap MakeImpastoPaper() {
    constexpr int w = kPaperWidth - 1, h = kPaperHeight - 1;
    const Field weave = Weave(w, h, 128, 96, 21), ridges = RidgedNoise(w, h, 90, 3, 22),
                tooth = PeriodicNoise(w, h, 3, 2, 0.5, 23);
    return LitPaper(Sum({{&weave, 1.f}, {&ridges, 1.5f}, {&tooth, 0.2f}}), 150.f, 20.0, 5.0, 24);
}

Bitmap MakeAgedPaper() {
    constexpr int w = kAgedPaperWidth, h = kAgedPaperHeight;
    Field paper = PeriodicNoise(w, h, 260, 5, 0.55, 31);  // mottled tone
    paper.normalise(0.0, 7.0);
    // Faint water stains where a slow noise runs high.
    const Field stains = PeriodicNoise(w, h, 90, 3, 0.5, 32);
    for (std::size_t i = 0; i < paper.values().size(); ++i)
        paper.values()[i] -= 40.f * std::max(0.f, stains.values()[i] - 0.35f);
    paper.add(Fibres(w, h, 2500, 5.f, 33));
    paper.add(Emboss(PeriodicNoise(w, h, 6, 2, 0.5, 34), 2.0));
    Field grain = PeriodicNoise(w, h, 2, 2, 0.5, 35);
    grain.normalise(0.0, 2.5);
    paper.add(grain);
    // Foxing: small brown spots with soft edges.
    RandomGenerator random(36);
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>(random.nextReal()) * w, y = static_cast<float>(random.nextReal()) * h;
        const float r = 1.5f + 5.5f * static_cast<float>(random.nextReal());
        const float depth = 10.f + 20.f * static_cast<float>(random.nextReal());
        AddDot(paper, x, y, 2.f * r, -0.3f * depth, false);
        AddDot(paper, x, y, r, -0.7f * depth, false);
    }
    paper.normalise(kAgedPaperGrey, paper.deviation());
    return ToGreyBitmap(paper);
}

Bitmap MakeEmbossedTextureStrip() {
    constexpr int period = kEmbossedTileSize - 1;
    Bitmap strip(kEmbossedColumns * kEmbossedTileSize, 2 * kEmbossedTileSize);
    for (int kind = 0; kind < kEmbossedCount; ++kind) {
        const Bitmap tile = LitPaper(EmbossedHeight(kind, period), 128.f, 16.0 + kind % 3 * 3, 2.0,
                                     static_cast<std::uint32_t>(1100 + kind));
        PlaceTile(strip, tile, kEmbossedTileSize * (kind % kEmbossedColumns),
                  kEmbossedTileSize * (kind / kEmbossedColumns));
    }
    return strip;
}

}  // namespace mq::resources
