// One colour blob: how far its rays reach, and which pixels laying it
// changes (its polygon, and the pixels of its box already in its colour,
// which the paper reaches only when the box is large enough); growing and
// laying against their rules worked plainly.
#include "imaging/shapes/colour_blob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/ops/vector_width.h"
#include "support/case_name.h"

namespace mq {
namespace {

Bitmap Uniform(int w, int h, Rgb c) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetRgb(bmp, x, y, c);
    return bmp;
}

ColourBlob BlobAt(int x, int y, Rgb c) {
    ColourBlob blob;
    blob.x = x;
    blob.y = y;
    blob.colour[0] = c.b;
    blob.colour[1] = c.g;
    blob.colour[2] = c.r;
    return blob;
}

struct Box {
    int minX, minY, maxX, maxY;
    bool operator==(const Box&) const = default;
};

// A source that matches the blob colour everywhere never spends the budget
// (the white paper's distance even adds to it), so the rays reach the
// picture's edges; a lone pixel amid its opposite colour spends it at the
// first step, so the box is its 3 x 3 neighbourhood.
TEST(GrowBlob, RunsToTheEdgesOnAMatchingSourceAndStopsAtOnceOnAnOpposite) {
    const BlobRays rays;
    const Bitmap paper(30, 20);  // white
    RandomGenerator random(5);

    ColourBlob matching = BlobAt(12, 7, {40, 90, 160});
    GrowBlob(Uniform(30, 20, {40, 90, 160}), paper, rays, 1850, 5, random, matching);
    EXPECT_EQ((Box{matching.minX, matching.minY, matching.maxX, matching.maxY}), (Box{0, 0, 29, 19}));

    Bitmap lone = Uniform(30, 20, {255, 255, 255});
    SetRgb(lone, 12, 7, {0, 0, 0});
    ColourBlob dark = BlobAt(12, 7, {0, 0, 0});
    GrowBlob(lone, paper, rays, 1850, 5, random, dark);
    EXPECT_EQ((Box{dark.minX, dark.minY, dark.maxX, dark.maxY}), (Box{11, 6, 13, 8}));
    for (const Point& p : dark.outline) {
        EXPECT_LE(std::abs(p.x - 12), 2);
        EXPECT_LE(std::abs(p.y - 7), 2);
    }
}

// The rays grown plainly: each point floor(direction x m) in doubles, the
// box taking in every point sampled.
void PlainGrow(const Bitmap& src, const Bitmap& dst, int startBudget, int costFactor, RandomGenerator& random,
               ColourBlob& blob) {
    const auto distance = [](const std::uint8_t* a, const std::uint8_t* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    const auto along = [](float d, int m) { return static_cast<int>(std::floor(static_cast<double>(d) * m)); };
    blob.minX = dst.width();
    blob.minY = dst.height();
    blob.maxX = blob.maxY = 0;
    blob.samples = 0;
    int previous = 0;
    for (int i = 0; i < kBlobRays; ++i) {
        const float c = static_cast<float>(std::cos(i * 0.0419)), s = static_cast<float>(std::sin(i * 0.0419));
        long long budget = startBudget;
        int m = 1;
        while (budget > 0) {
            const int px = blob.x + along(c, m), py = blob.y + along(s, m);
            if (px < 0 || py < 0 || px >= src.width() || py >= src.height()) break;
            blob.minX = std::min(blob.minX, px);
            blob.minY = std::min(blob.minY, py);
            blob.maxX = std::max(blob.maxX, px);
            blob.maxY = std::max(blob.maxY, py);
            ++blob.samples;
            long long v = distance(src.pixel(px, py), blob.colour) - distance(dst.pixel(px, py), blob.colour) / 19;
            v = v > 300 ? 4 * v : v > 120 ? 2 * v : v;
            budget -= v * costFactor;
            ++m;
        }
        if (previous > 0) m = (4 * m + 7 * previous) / 11;
        m = m * (100 - random.next(6)) / 100;
        previous = m;
        blob.outline[i] = {blob.x + along(c, m), blob.y + along(s, m)};
    }
}

// A painting of patches: blocks of a few colours, one of them the blob's,
// with a little noise, so that rays run on and stop.
Bitmap Patches(int w, int h, Rgb colour, RandomGenerator& random, int side = 13) {
    const Rgb inks[4] = {colour, {255, 255, 255}, {20, 200, 90}, {colour.r, 60, 250}};
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = inks[(x / side + y / side * 3) % 4];
            if (random.next(6) == 0) c.g = static_cast<std::uint8_t>(random.next(256));
            SetRgb(bmp, x, y, c);
        }
    return bmp;
}

// Growing gives what the plain rays give: the outline, the box, the
// samples and the generator's draws, near the edges and in the middle, and
// on pictures one pixel wide or high.
TEST(GrowBlob, GivesWhatThePlainRaysGive) {
    const BlobRays rays;
    const int sizes[][2] = {{1, 1}, {1, 40}, {40, 1}, {4, 4}, {8, 3}, {2, 2}};
    RandomGenerator random(12);
    for (int i = 0; i < 240; ++i) {
        const bool fixed = i < 6 * 8;
        const int w = fixed ? sizes[i % 6][0] : 1 + random.next(90), h = fixed ? sizes[i % 6][1] : 1 + random.next(70);
        const Rgb colour{static_cast<std::uint8_t>(random.next(256)), 120, 40};
        const Bitmap src = Patches(w, h, colour, random), dst = Patches(w, h, {255, 255, 255}, random);
        ColourBlob grown = BlobAt(random.next(w), random.next(h), colour), plain = grown;
        const int budget = 50 + random.next(1800), costFactor = 1 + random.next(13);
        RandomGenerator a(random.next(1000)), b = a;
        GrowBlob(src, dst, rays, budget, costFactor, a, grown);
        PlainGrow(src, dst, budget, costFactor, b, plain);
        ASSERT_EQ((Box{grown.minX, grown.minY, grown.maxX, grown.maxY}), (Box{plain.minX, plain.minY, plain.maxX, plain.maxY}))
            << "blob " << i;
        ASSERT_EQ(grown.samples, plain.samples) << "blob " << i;
        ASSERT_EQ(grown.outline, plain.outline) << "blob " << i;
        ASSERT_EQ(a.seed(), b.seed()) << "blob " << i;
    }
}

// On a black painting a black blob pays the source's distance itself: at
// 120 and 300 a step costs it once and twice, just above them twice and
// four times, the lengths telling which.
TEST(GrowBlob, PaysTheCostStepsAsThePlainRaysDo) {
    const BlobRays rays;
    Bitmap painting(60, 50);
    painting.fill(0);
    for (const int distance : {120, 121, 300, 301}) {
        const Bitmap src = Uniform(60, 50, {static_cast<std::uint8_t>(distance - 100), 50, 50});
        ColourBlob grown = BlobAt(30, 25, {0, 0, 0}), plain = grown;
        RandomGenerator a(3), b(3);
        GrowBlob(src, painting, rays, 1850, 1, a, grown);
        PlainGrow(src, painting, 1850, 1, b, plain);
        EXPECT_EQ(grown.outline, plain.outline) << distance;
        EXPECT_EQ(grown.samples, plain.samples) << distance;
    }
}

// The whole fractions of the rays' directions give floor(direction x m)
// exactly, for every ray and lengths far beyond any picture.
TEST(GrowBlob, RayStepsAreTheDirectionsTimesTheLength) {
    const BlobRays rays;
    for (int i = 0; i < kBlobRays; ++i) {
        const float c = static_cast<float>(std::cos(i * 0.0419)), s = static_cast<float>(std::sin(i * 0.0419));
        for (const int m : {0, 1, 2, 3, 7, 100, 1023, 40000, 1 << 20})
            ASSERT_EQ((Point{rays.x[i].at(m), rays.y[i].at(m)}),
                      (Point{static_cast<int>(std::floor(double(c) * m)), static_cast<int>(std::floor(double(s) * m))}))
                << "ray " << i << " at " << m;
    }
}

// Paper whose grain sits 200 below its mean: a printed pixel of the blob
// colour gets + 200 x 64 div 255 = 50 on every channel.
PaperTable DarkGrainPaper() {
    PaperTable paper;
    paper.at(PaperTable::kColumns - 1, PaperTable::kRows - 1) = 200;
    return paper;
}

struct LayCase {
    const char* name;
    int maxY;          // the box is (10, 10) - (20, maxY)
    Rgb painting;      // the painting under the blob, everywhere
    bool boxChanges;   // every pixel of the box changes
};

class LayBlobTest : public testing::TestWithParam<LayCase> {};

// The blob's outline is the square (14, 14) - (16, 16), the last of its
// points repeated; its colour is (100, 150, 200).
TEST_P(LayBlobTest, ChangesItsPolygonAndTheBoxPixelsOfItsColourWhenPrinted) {
    const LayCase& c = GetParam();
    const Rgb colour{100, 150, 200};
    const PaperTable paper = DarkGrainPaper();
    Bitmap dst = Uniform(40, 40, c.painting);
    const Bitmap before = dst;
    ColourBlob blob = BlobAt(15, 15, colour);
    blob.minX = 10, blob.minY = 10, blob.maxX = 20, blob.maxY = c.maxY;
    blob.outline.fill({14, 16});
    blob.outline[0] = {14, 14};
    blob.outline[1] = {16, 14};
    blob.outline[2] = {16, 16};
    BlobPainter painter(40, 40, paper);
    RandomGenerator random(3);
    painter.lay(dst, blob, random);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inBox = x >= 10 && x <= 20 && y >= 10 && y <= c.maxY;
            const bool inPolygon = x >= 14 && x <= 16 && y >= 14 && y <= 16;
            const bool changes = inBox && (c.boxChanges || (inPolygon && c.painting != colour));
            EXPECT_EQ(GetRgb(dst, x, y) != GetRgb(before, x, y), changes) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LayBlobTest,
    testing::Values(LayCase{"sidesAddingTo19GetNoPaper", 19, {100, 150, 200}, false},
                    LayCase{"sidesAddingTo20GetThePaperOnEveryPixelOfTheColour", 20, {100, 150, 200}, true},
                    LayCase{"otherColoursOutsideThePolygonStay", 20, {30, 30, 30}, false},
                    LayCase{"smallBoxOnOtherColours", 19, {30, 30, 30}, false}),
    test::CaseName{});

// Laying done plainly: the box copied, the polygon filled, the paper read
// at ((x + red) mod 1023, y mod 767) for the pixels of the colour, then
// every box pixel, columns outer, mixed unless it shows the canvas's colour.
void PlainLay(Bitmap& dst, const ColourBlob& blob, const PaperTable& paper, RandomGenerator& random) {
    const bool boxed = blob.minX <= blob.maxX && blob.minY <= blob.maxY;
    Bitmap canvas = dst;
    if (boxed) {
        ShapeSpans spans;
        FillSpans(canvas, spans.polygonCover(blob.outline, {blob.minX, blob.minY, blob.maxX + 1, blob.maxY + 1}),
                  {blob.colour[2], blob.colour[1], blob.colour[0]});
        if (std::abs(blob.minX - blob.maxX) + std::abs(blob.minY - blob.maxY) >= 20)
            for (int y = blob.minY; y <= blob.maxY; ++y)
                for (int x = blob.minX; x <= blob.maxX; ++x) {
                    std::uint8_t* p = canvas.pixel(x, y);
                    if (p[0] != blob.colour[0] || p[1] != blob.colour[1] || p[2] != blob.colour[2]) continue;
                    const int o = (paper.mean() - paper.at((x + blob.colour[2]) % 1023, y % 767)) * 64 / 255;
                    for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::clamp(blob.colour[c] + o, 0, 255));
                }
    }
    const int base = random.next(30 - blob.diff * 30 / 765) + 5;
    if (!boxed) return;
    for (int x = blob.minX; x <= blob.maxX; ++x)
        for (int y = blob.minY; y <= blob.maxY; ++y) {
            const int jitter = random.next(5);
            const std::uint8_t* c = canvas.pixel(x, y);
            std::uint8_t* d = dst.pixel(x, y);
            if (c[0] == d[0] && c[1] == d[1] && c[2] == d[2]) continue;
            const int dx = x - blob.x, dy = y - blob.y;
            const int r = static_cast<int>(std::floor(std::sqrt(static_cast<double>(dy * dy + dx * dx))));
            const int a = std::clamp(base + r / 6 + jitter, 0, 90);
            for (int i = 0; i < 3; ++i) d[i] = static_cast<std::uint8_t>((a * d[i] + (100 - a) * c[i]) / 100);
        }
}

struct PlainLayCase {
    const char* name;
    int width, height, blobs;
    int patch;  // the source's patches; 0: one colour, so that boxes span the picture
};

class LayBlobPlain : public testing::TestWithParam<PlainLayCase> {};

// Laying gives what laying plainly gives, blob after blob on one painting:
// boxes of every size up to the picture's, paper or none, centres near the
// edges, the paper's pattern wrapping on a picture wider than it, and the
// generator's draws, at every vector width.
TEST_P(LayBlobPlain, GivesWhatPlainLayingGives) {
    const PlainLayCase& c = GetParam();
    const BlobRays rays;
    PaperTable paper;
    for (int x = 0; x < PaperTable::kPaperWidth; ++x)
        for (int y = 0; y < PaperTable::kPaperHeight; ++y) paper.at(x, y) = static_cast<std::uint8_t>((x * 13 + y * y) % 256);
    paper.at(PaperTable::kColumns - 1, PaperTable::kRows - 1) = 140;
    for (const VectorWidth width : UsableVectorWidths()) {
    RandomGenerator random(40);
    const Bitmap src = c.patch > 0 ? Patches(c.width, c.height, {90, 60, 30}, random, c.patch)
                                    : Uniform(c.width, c.height, {90, 60, 30});
    Bitmap laid(c.width, c.height), plain(c.width, c.height);
    BlobPainter painter(c.width, c.height, paper, width);
    for (int i = 0; i < c.blobs; ++i) {
        // Mostly the source's colour at the centre, as a chosen centre has it.
        const int x = random.next(c.width), y = random.next(c.height);
        ColourBlob blob = BlobAt(x, y, i % 4 == 0 ? GetRgb(src, random.next(c.width), random.next(c.height)) : GetRgb(src, x, y));
        blob.diff = random.next(766);
        RandomGenerator grow(random.next(1000));
        GrowBlob(src, laid, rays, 30 + random.next(1800), 1 + random.next(3), grow, blob);
        RandomGenerator a(random.next(1000)), b = a;
        painter.lay(laid, blob, a);
        PlainLay(plain, blob, paper, b);
        ASSERT_EQ(laid, plain) << static_cast<int>(width) << " bytes, blob " << i;
        ASSERT_EQ(a.seed(), b.seed()) << static_cast<int>(width) << " bytes, blob " << i;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Paintings, LayBlobPlain,
                         testing::Values(PlainLayCase{"patches", 163, 121, 200, 50},
                                         PlainLayCase{"widerThanThePaper", 1250, 30, 30, 0}),
                         test::CaseName{});

// Every box pixel draws one Random(5) after the base, whatever it shows;
// a blob whose rays found no point draws the base only.
TEST(LayBlob, DrawsOncePerBoxPixelAfterTheBase) {
    const PaperTable paper;
    Bitmap dst(30, 30);
    ColourBlob blob = BlobAt(5, 5, {0, 0, 0});
    blob.minX = 3, blob.minY = 4, blob.maxX = 9, blob.maxY = 6;  // 7 x 3
    blob.outline.fill({5, 5});
    BlobPainter painter(30, 30, paper);
    RandomGenerator laid(8), expected(8);
    painter.lay(dst, blob, laid);
    for (int i = 0; i < 1 + 21; ++i) expected.next(5);
    EXPECT_EQ(laid.seed(), expected.seed());

    blob.minX = 30, blob.minY = 30, blob.maxX = 0, blob.maxY = 0;  // empty
    RandomGenerator empty(8), one(8);
    painter.lay(dst, blob, empty);
    one.next(5);
    EXPECT_EQ(empty.seed(), one.seed());
}

}  // namespace
}  // namespace mq
