// One colour blob: how far its rays reach, and which pixels laying it
// changes (its polygon, and the pixels of its box already in its colour,
// which the paper reaches only when the box is large enough).
#include "imaging/shapes/colour_blob.h"

#include <gtest/gtest.h>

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
