// Graphite: the pencil-hatching strip, the grain picture of the first pencil
// sketch, the two pencil strokes and the pencil tip. Graphite catches on the
// tooth of the paper, so every mark is broken by a fine grain; tones are set
// by how much graphite a mark lays down, found by bisection.
#include <cmath>
#include <vector>

#include "imaging/resources/resource_pictures.h"
#include "imaging/resources/synthesis.h"
#include "imaging/ops/single_math.h"

namespace mq::resources {

namespace {

// The tooth of drawing paper: how readily each pixel takes graphite, 0.45..1.
Field Tooth(int w, int h, std::uint32_t seed) {
    Field tooth = PeriodicNoise(w, h, 1.5, 2, 0.6, seed);
    for (float& v : tooth.values()) v = std::clamp(0.72f + 0.9f * v, 0.45f, 1.f);
    return tooth;
}

// Graphite laid by hatching families over a repeating tile, with a faint
// smudge `smudge` everywhere (dark tones are worked over until no paper
// shows), and pressure that comes and goes.
Field Graphite(int w, int h, const std::vector<Hatching>& families, float smudge, std::uint32_t seed) {
    const Field tooth = Tooth(w, h, seed);
    Field graphite(w, h, smudge);
    for (const Hatching& family : families) {
        seed += 10;
        const Field cover = HatchLines(w, h, family, seed);
        const Field pressure = PeriodicNoise(w, h, 40, 3, 0.5, seed + 1);
        for (std::size_t i = 0; i < graphite.values().size(); ++i)
            graphite.values()[i] += cover.values()[i] * (0.75f + 0.5f * pressure.values()[i]);
    }
    for (std::size_t i = 0; i < graphite.values().size(); ++i) graphite.values()[i] *= tooth.values()[i];
    return graphite;
}

double MeanGrey(const Field& graphite, float strength) {
    double sum = 0;
    for (float g : graphite.values()) sum += 255.0 * ExpSingle(-strength * g);
    return sum / static_cast<double>(graphite.values().size());
}

// Grey of the graphite, pressed so hard that the mean grey is `mean`.
Field AtMeanGrey(const Field& graphite, double mean) {
    const float strength = SolveSteady([&](float s) { return MeanGrey(graphite, s); }, mean, 0.f, 40.f);
    return InkToGrey(graphite, strength);
}

struct PencilTile {
    std::vector<Hatching> families;
    float smudge;
};

const PencilTile kPencilTiles[kPencilTileCount] = {
    {{{30, 3.5f, 2.2f}, {120, 3.5f, 2.2f}, {75, 4.f, 2.f}, {165, 4.f, 2.f}}, 0.6f},
    {{{30, 4.f, 2.2f}, {120, 4.f, 2.2f}, {75, 4.5f, 2.f}, {165, 4.5f, 2.f}}, 0.5f},
    {{{30, 4.f, 2.f}, {120, 4.f, 2.f}, {75, 5.f, 2.f}}, 0.4f},
    {{{30, 4.5f, 2.f}, {120, 5.f, 2.f}, {75, 6.f, 1.8f}}, 0.2f},
    {{{30, 4.5f, 2.f}, {120, 5.5f, 1.8f}}, 0.1f},
    {{{30, 5.f, 1.8f}, {120, 7.f, 1.6f}}, 0.f},
    {{{30, 5.f, 1.8f}}, 0.f},
    {{{30, 6.f, 1.6f}}, 0.f},
    {{{30, 8.f, 1.5f}}, 0.f},
    {{{30, 11.f, 1.4f}}, 0.f},
};

// A single stroke of graphite centred in a square picture.
Bitmap PencilMark(int size, const BristleMark& mark, double darkest, std::uint32_t seed) {
    Field graphite(size, size);
    RandomGenerator random(seed);
    PaintBristleMark(graphite, mark, random);
    const Field tooth = Tooth(size, size, seed + 1);
    float most = 0;
    for (std::size_t i = 0; i < graphite.values().size(); ++i) {
        graphite.values()[i] *= tooth.values()[i];
        most = std::max(most, graphite.values()[i]);
    }
    // The heaviest graphite reaches the grey `darkest`.
    return ToGreyBitmap(InkToGrey(graphite, static_cast<float>(std::log(255.0 / darkest) / most)));
}

}  // namespace

Bitmap MakePencilHatchingStrip() {
    Bitmap strip(kPencilColumns * kPencilTileWidth, 2 * kPencilTileHeight);
    for (int k = 0; k < kPencilTileCount; ++k) {
        const PencilTile& tile = kPencilTiles[k];
        const Field graphite = Graphite(kPencilTileWidth, kPencilTileHeight, tile.families, tile.smudge,
                                        700u + 53u * k);
        PlaceTile(strip, ToGreyBitmap(AtMeanGrey(graphite, kPencilTileMeans[k])),
                  kPencilTileWidth * (k % kPencilColumns), kPencilTileHeight * (k / kPencilColumns));
    }
    return strip;
}

Bitmap MakeGrainPicture() {
    const Field graphite = Graphite(kGrainWidth, kGrainHeight, {{35, 4.f, 2.f}, {125, 5.f, 1.8f}}, 0.25f, 900);
    // Each column pressed to its own tone: mean x / 2, from black to white.
    Field grey(kGrainWidth, kGrainHeight);
    Field column(1, kGrainHeight);
    for (int x = 0; x < kGrainWidth; ++x) {
        for (int y = 0; y < kGrainHeight; ++y) column.at(0, y) = graphite.at(x, y);
        const Field shaded = AtMeanGrey(column, std::min(255, x / 2));
        for (int y = 0; y < kGrainHeight; ++y) grey.at(x, y) = shaded.at(0, y);
    }
    return ToGreyBitmap(grey);
}

Bitmap MakePencilStroke() {
    return PencilMark(kPencilStrokeSize,
                      {.from = {14, 53}, .bend = {50, 44}, .to = {86, 50}, .width = 6, .bristles = 7,
                       .taperIn = 0.15f, .taperOut = 0.35f, .bristleRadius = 0.9f},
                      55, 1201);
}

Bitmap MakePencilStroke2() {
    return PencilMark(kPencilStrokeSize,
                      {.from = {12, 47}, .bend = {50, 57}, .to = {88, 51}, .width = 4.5f, .bristles = 5,
                       .dryness = 0.15f, .taperIn = 0.1f, .taperOut = 0.5f, .bristleRadius = 0.8f},
                      70, 1202);
}

Bitmap MakePencilTip() {
    return PencilMark(kPencilTipSize,
                      {.from = {50, 178}, .bend = {110, 105}, .to = {196, 64}, .width = 34, .bristles = 26,
                       .dryness = 0.1f, .taperIn = 0.25f, .taperOut = 0.4f, .bristleRadius = 1.3f},
                      45, 1203);
}

}  // namespace mq::resources
