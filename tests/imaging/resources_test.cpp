/*
 * These tests check every named resource in the catalogue: its size, its kind, that it is built
 * once and then kept, and that it can be built again to the same pixels. Helpers measure a
 * rectangle of a picture through its red channel, which stands for all three channels in the grey
 * pictures. The measures are mean, deviation, average step between two columns or rows, and the
 * count, extent and centroid of pixels below a threshold. The picture tests use these to check
 * grain, tone order, seamless tiling and marks kept clear of their cell corners; brush tests
 * measure the alpha channel instead. Finally, the documentation page and its PNG files must match
 * the pictures as they are built now.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "imaging/codecs/picture_file.h"
#include "imaging/ops/paper_texture.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/random.h"
#include "imaging/resources/catalogue.h"
#include "imaging/resources/resource_page.h"
#include "imaging/resources/resource_pictures.h"
#include "support/recording_host.h"

namespace mq::resources {
namespace {

// `left` and `top` are the first pixel; `width` and `height` are counts, so the rectangle ends at
// `left + width - 1`.
struct Rect {
    int left, top, width, height;
};

// Averages the red channel over `r`; an empty rectangle would divide by zero.
double MeanRed(const Bitmap& bmp, Rect r) {
    double sum = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) sum += GetRgb(bmp, x, y).r;
    return sum / (1.0 * r.width * r.height);
}

// The population standard deviation of red about `MeanRed` over the same rectangle.
double Deviation(const Bitmap& bmp, Rect r) {
    const double m = MeanRed(bmp, r);
    double sum = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) sum += std::pow(GetRgb(bmp, x, y).r - m, 2);
    return std::sqrt(sum / (1.0 * r.width * r.height));
}

// Stops at the first pixel whose channels differ.
bool IsGrey(const Bitmap& bmp) {
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            const Rgb c = GetRgb(bmp, x, y);
            if (c.r != c.g || c.g != c.b) return false;
        }
    return true;
}

// Columns `from` and `to` count from `r.left`. The result is the mean absolute red difference
// between them over every row of `r`.
double ColumnStep(const Bitmap& bmp, Rect r, int from, int to) {
    double sum = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        sum += std::abs(GetRgb(bmp, r.left + from, y).r - GetRgb(bmp, r.left + to, y).r);
    return sum / r.height;
}

// The row counterpart of `ColumnStep`, with rows counted from `r.top` and averaged over the width
// of `r`.
double RowStep(const Bitmap& bmp, Rect r, int from, int to) {
    double sum = 0;
    for (int x = r.left; x < r.left + r.width; ++x)
        sum += std::abs(GetRgb(bmp, x, r.top + from).r - GetRgb(bmp, x, r.top + to).r);
    return sum / r.width;
}

// A tile repeated edge to edge shows no seam: stepping from its last column
// to its first changes the picture no more than some step inside it does.
void ExpectSeamless(const Bitmap& bmp, Rect r) {
    // `inside` is the largest step between neighbouring columns of the tile. For example, if no
    // two neighbours differ by more than 12 on average, the step from the last column back to the
    // first may be at most 12. Rows are checked the same way.
    double inside = 0;
    for (int x = 0; x + 1 < r.width; ++x) inside = std::max(inside, ColumnStep(bmp, r, x, x + 1));
    EXPECT_LE(ColumnStep(bmp, r, r.width - 1, 0), inside);
    inside = 0;
    for (int y = 0; y + 1 < r.height; ++y) inside = std::max(inside, RowStep(bmp, r, y, y + 1));
    EXPECT_LE(RowStep(bmp, r, r.height - 1, 0), inside);
}

// A picture of period size - 1: its last column and row repeat the first.
void ExpectLastRepeatsFirst(const Bitmap& bmp, Rect r) {
    // Exact zero means that in every row the last pixel's red equals the first, and likewise for
    // every column.
    EXPECT_EQ(ColumnStep(bmp, r, r.width - 1, 0), 0.0);
    EXPECT_EQ(RowStep(bmp, r, r.height - 1, 0), 0.0);
}

// Every pixel farther than `reach` from the centre of the cell is white, so
// the mark survives any turn about that centre.
void ExpectClearBeyond(const Bitmap& bmp, Rect r, double reach) {
    // Pixel centres sit at x + 0.5. For a 100×100 cell and a reach of 46, the corners, about 70
    // from the centre, must be white (red at least 250). `ASSERT_GE` ends this helper at the first
    // pixel that fails.
    const double cx = r.left + r.width / 2.0, cy = r.top + r.height / 2.0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > reach) {
                ASSERT_GE(GetRgb(bmp, x, y).r, 250) << x << "," << y;
            }
}

struct Marked {
    int count = 0;
    double meanGrey = 0, cx = 0, cy = 0, covariance = 0;
    // The bounds start past any real coordinate, so the first marked pixel sets them. With no
    // marks they stay there, and `right - left` is negative.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// The pixels of a cell darker than `below`: how many, how dark, where.
Marked MarkedPixels(const Bitmap& bmp, Rect r, int below) {
    // Coordinates are taken relative to the rectangle. The covariance is E[xy] − E[x]E[y]. Rows
    // grow downward, so a negative value means a mark rising to the right on screen.
    Marked m;
    double sx = 0, sy = 0, sxy = 0, sg = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) {
            const int g = GetRgb(bmp, x, y).r;
            if (g >= below) continue;
            ++m.count;
            sx += x - r.left, sy += y - r.top, sxy += 1.0 * (x - r.left) * (y - r.top), sg += g;
            m.left = std::min(m.left, x - r.left), m.right = std::max(m.right, x - r.left);
            m.top = std::min(m.top, y - r.top), m.bottom = std::max(m.bottom, y - r.top);
        }
    if (m.count) {
        m.cx = sx / m.count, m.cy = sy / m.count, m.meanGrey = sg / m.count;
        m.covariance = sxy / m.count - m.cx * m.cy;
    }
    return m;
}

// ---- the catalogue --------------------------------------------------------

struct SizeCase {
    const char* name;
    int width, height;
    // True for the brushes, which are looked up with `FindBrush` and carry alpha.
    bool alpha;
};

class CatalogueSizes : public ::testing::TestWithParam<SizeCase> {};

// The other lookup must throw for the name, and a second lookup must give the same object, not a
// rebuilt one.
TEST_P(CatalogueSizes, NamedPictureHasItsSizeAndKind) {
    const SizeCase& c = GetParam();
    if (c.alpha) {
        const BrushBitmap& brush = FindBrush(c.name);
        EXPECT_EQ(brush.width(), c.width);
        EXPECT_EQ(brush.height(), c.height);
        EXPECT_EQ(&FindBrush(c.name), &brush) << "built once, then kept";
        EXPECT_THROW(FindPicture(c.name), std::out_of_range);
    } else {
        const Bitmap& picture = FindPicture(c.name);
        EXPECT_EQ(picture.width(), c.width);
        EXPECT_EQ(picture.height(), c.height);
        EXPECT_EQ(&FindPicture(c.name), &picture) << "built once, then kept";
        EXPECT_THROW(FindBrush(c.name), std::out_of_range);
    }
}

// This table also serves as the full list: the catalogue test requires the catalogue to have
// exactly this many entries.
const SizeCase kSizes[] = {
    {"paper.watercolour", 1024, 768, false},
    {"paper.impasto", 1024, 768, false},
    {"paper.textures", 1280, 512, false},
    {"paper.aged", 1452, 1032, false},
    {"pen.hatching", 300, 600, false},
    {"pencil.hatching", 1280, 410, false},
    {"pencil.grain", 512, 166, false},
    {"pencil.stroke", 100, 100, false},
    {"pencil.stroke2", 100, 100, false},
    {"pencil.tip", 250, 250, false},
    {"brush.tips", 1250, 2000, false},
    {"brush.custom", 64, 64, false},
    {"brush.3d", 94, 95, true},
    {"brush.3d.builtin", 94, 95, true},
    {"brush.simulated.large", 80, 80, true},
    {"brush.simulated.medium", 54, 56, true},
    {"brush.simulated.small", 38, 39, true},
    {"frame.1", 1500, 1125, false},
    {"frame.2", 1500, 1125, false},
    {"frame.3", 1500, 1125, false},
    {"frame.4", 1500, 1125, false},
    {"frame.5", 1500, 1125, false},
    {"frame.6", 2551, 1945, false},
    {"frame.7", 892, 600, false},
    {"frame.8", 799, 598, false},
    {"frame.9", 799, 598, false},
    {"frame.10", 1800, 1453, false},
    {"frame.11", 1796, 1496, false},
    {"frame.12", 1800, 1475, false},
    {"frame.13", 1800, 1514, false},
    {"frame.14", 1800, 1466, false},
};

INSTANTIATE_TEST_SUITE_P(Resources, CatalogueSizes, ::testing::ValuesIn(kSizes), [](const auto& info) {
    // Dots become underscores, so names like "paper.watercolour" form valid test names.
    std::string name = info.param.name;
    for (char& ch : name)
        if (ch == '.') ch = '_';
    return name;
});

// Each name appears once, each entry has exactly one of a picture maker or a brush maker, and each
// has a description. The count equals `kSizes`, so every entry has its size case.
TEST(Catalogue, ListsEveryResourceOnceAndRefusesUnknownNames) {
    std::set<std::string_view> names;
    for (const ResourceEntry& entry : AllResources()) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        EXPECT_NE(entry.picture == nullptr, entry.brush == nullptr) << entry.name;
        EXPECT_FALSE(entry.description.empty());
    }
    EXPECT_EQ(names.size(), std::size(kSizes));
    // Names that are not in the catalogue throw.
    EXPECT_THROW(FindPicture("Repository.Image2"), std::out_of_range);
    EXPECT_THROW(FindPicture("Image1"), std::out_of_range);
}

TEST(Catalogue, StandardAndCurrentThreeDBrushStartAlike) {
    EXPECT_EQ(FindBrush("brush.3d"), FindBrush("brush.3d.builtin"));
}

// The synthesis draws from generators of its own (it is handed none of a
// run's), so making a picture again gives the same pixels.
TEST(Synthesis, IsRepeatable) {
    // Each maker, called again, must equal the kept picture. Frames 8 and 9 must be identical.
    EXPECT_EQ(MakeBrushTipSheet(), FindPicture("brush.tips"));
    EXPECT_EQ(MakePencilHatchingStrip(), FindPicture("pencil.hatching"));
    EXPECT_EQ(MakePaintBrush3D(), FindBrush("brush.3d"));
    EXPECT_EQ(MakeAgedPaper(), FindPicture("paper.aged"));
    EXPECT_EQ(MakeFramePicture(7), FindPicture("frame.7"));
    EXPECT_EQ(FindPicture("frame.9"), FindPicture("frame.8"));
}

// ---- paper ------------------------------------------------------------------

class PaperPictures : public ::testing::TestWithParam<const char*> {};

// Each paper is grey, shows grain (deviation at least 6), stays between 100 and 220 on average,
// and has its last column and row equal to its first. That gives a period of 1023×767.
TEST_P(PaperPictures, GreyGrainedAndRepeatingEvery1023By767) {
    const Bitmap& paper = FindPicture(GetParam());
    EXPECT_TRUE(IsGrey(paper));
    const Rect all{0, 0, 1024, 768};
    EXPECT_GE(Deviation(paper, all), 6.0) << "paper shows grain";
    EXPECT_GT(MeanRed(paper, all), 100.0);
    EXPECT_LT(MeanRed(paper, all), 220.0);
    ExpectLastRepeatsFirst(paper, all);
}

INSTANTIATE_TEST_SUITE_P(Resources, PaperPictures,
                         ::testing::Values("paper.watercolour", "paper.impasto"),
                         [](const auto& info) { return info.index == 0 ? "Watercolor" : "Impasto"; });

// Each table's mean must equal the paper's mean red, truncated to an integer.
TEST(PaperPictures, FillThePaperTablesWithTheirMean) {
    PaperTextures tables;
    test::RecordingHost host;
    const Bitmap& watercolor = FindPicture("paper.watercolour");
    const Bitmap& impasto = FindPicture("paper.impasto");
    LoadPaperTextures(tables, watercolor, impasto, host);
    EXPECT_EQ(tables.WatercolorTexture.mean(), static_cast<int>(MeanRed(watercolor, {0, 0, 1024, 768})));
    EXPECT_EQ(tables.ImpastoTexture.mean(), static_cast<int>(MeanRed(impasto, {0, 0, 1024, 768})));
}

TEST(EmbossedTextures, TenMidGreyTilesThatRepeatEvery255) {
    // The 1280×512 strip holds 5×2 tiles of 256×256, row by row. The mean is taken over one period
    // of 255×255, and column 255 must repeat column 0.
    const Bitmap& strip = FindPicture("paper.textures");
    EXPECT_TRUE(IsGrey(strip));
    for (int k = 0; k < kEmbossedCount; ++k) {
        SCOPED_TRACE("texture " + std::to_string(k));
        const Rect tile{256 * (k % 5), 256 * (k / 5), 256, 256};
        EXPECT_NEAR(MeanRed(strip, {tile.left, tile.top, 255, 255}), 128.0, 3.0);
        EXPECT_GE(Deviation(strip, tile), 8.0);
        ExpectLastRepeatsFirst(strip, tile);
    }
}

// Texturing a flat grey of 120 must keep its mean within 3. The rectangle skips the first row and
// column.
TEST(EmbossedTextures, EachIsNeutralInTheNormalTextureStep) {
    const Bitmap& strip = FindPicture("paper.textures");
    Bitmap grey(600, 400);
    grey.fill(120);
    for (int k = 0; k < kEmbossedCount; ++k) {
        const Bitmap tile = BuildTextureTile(strip, k);
        Bitmap textured;
        ApplySoftenAndTexture(grey, textured, {.texture = true, .strengthIndex = 1, .tile = &tile});
        EXPECT_NEAR(MeanRed(textured, {1, 1, 599, 399}), 120.0, 3.0) << "texture " << k;
    }
}

// The whole paper averages close to `kAgedPaperGrey`, and even the small 57×64 corner at the top
// left stays within 12 of it.
TEST(AgedPaper, MottledAroundTheReferenceGreyAlsoInTheCornerTheEngineReads) {
    const Bitmap& paper = FindPicture("paper.aged");
    EXPECT_TRUE(IsGrey(paper));
    EXPECT_NEAR(MeanRed(paper, {0, 0, 1452, 1032}), kAgedPaperGrey, 1.0);
    EXPECT_NEAR(MeanRed(paper, {0, 0, 57, 64}), kAgedPaperGrey, 12.0);
    EXPECT_GE(Deviation(paper, {0, 0, 1452, 1032}), 4.0);
}

// ---- pen and pencil -----------------------------------------------------------

TEST(PenHatching, NineTilesFromDenseToSparseInkOnWhite) {
    // The 300×600 strip is cut into 3×3 tiles of 100×200, row by row, and their means must rise
    // from tile to tile. Each tile has ink (pixels under 60) and pixels that are not dark. The
    // first tile averages under 110, and the last, at (200, 400), averages over 200.
    const Bitmap& strip = FindPicture("pen.hatching");
    EXPECT_TRUE(IsGrey(strip));
    double previous = 0;
    for (int k = 0; k < kPenTileCount; ++k) {
        SCOPED_TRACE("tile " + std::to_string(k));
        const Rect tile{100 * (k % 3), 200 * (k / 3), 100, 200};
        const double mean = MeanRed(strip, tile);
        EXPECT_GT(mean, previous);
        previous = mean;
        EXPECT_GT(MarkedPixels(strip, tile, 60).count, 100) << "ink lines";
        EXPECT_LT(MarkedPixels(strip, tile, 250).count, 100 * 200) << "white paper between";
        ExpectSeamless(strip, tile);
    }
    EXPECT_LT(MeanRed(strip, {0, 0, 100, 200}), 110.0);
    EXPECT_GT(MeanRed(strip, {200, 400, 100, 200}), 200.0);
}

// The 1280×410 strip holds 5×2 tiles of 256×205. Their means must rise and lie within 3 of
// `kPencilTileMeans`.
TEST(PencilHatching, TenTilesDarkestToLightestAtTheExpectedGreys) {
    const Bitmap& strip = FindPicture("pencil.hatching");
    EXPECT_TRUE(IsGrey(strip));
    double previous = 0;
    for (int k = 0; k < kPencilTileCount; ++k) {
        SCOPED_TRACE("tile " + std::to_string(k));
        const Rect tile{256 * (k % 5), 205 * (k / 5), 256, 205};
        const double mean = MeanRed(strip, tile);
        EXPECT_NEAR(mean, kPencilTileMeans[k], 3.0);
        EXPECT_GT(mean, previous);
        previous = mean;
        EXPECT_GE(Deviation(strip, tile), 3.0) << "hatching, not a flat grey";
        ExpectSeamless(strip, tile);
    }
}

TEST(GrainPicture, ToneRunsFromBlackAtTheLeftToWhiteAtTheRight) {
    const Bitmap& grain = FindPicture("pencil.grain");
    EXPECT_TRUE(IsGrey(grain));
    // The engine reads column 2 L for tone L: columns average half their index.
    for (int x = 0; x + 16 <= 512; x += 16)
        EXPECT_NEAR(MeanRed(grain, {x, 0, 16, 166}), std::min(255.0, (x + 7.5) / 2), 4.0) << "columns " << x;
    // Columns 0 to 15 average index 7.5, so their expected grey is 3.75; columns 496 to 511 give
    // 251.75. The first eight columns must be nearly black, and the last two exactly white.
    EXPECT_LT(MeanRed(grain, {0, 0, 8, 166}), 6.0);
    EXPECT_EQ(MeanRed(grain, {510, 0, 2, 166}), 255.0);
    EXPECT_GE(Deviation(grain, {240, 0, 32, 166}), 15.0) << "hatching shows in the mid-tones";
    // Rows 10 and 90 differ by more than 5 on average across the whole width.
    EXPECT_GT(RowStep(grain, {0, 0, 512, 166}, 10, 90), 5.0) << "rows differ";
}

class PencilStrokes : public ::testing::TestWithParam<const char*> {};

// Pixels under 241 form the stroke, and those under 110 are a smaller, darker part of it. The
// stroke must span at least 60 columns but at most 20 rows, with its centroid within 6 of (50,
// 50).
TEST_P(PencilStrokes, OneDarkStrokeAcrossTheMiddleClearOfTheCorners) {
    const Bitmap& stroke = FindPicture(GetParam());
    const Rect all{0, 0, 100, 100};
    ExpectClearBeyond(stroke, all, 46);
    const Marked dark = MarkedPixels(stroke, all, 241);
    EXPECT_LT(MarkedPixels(stroke, all, 110).count, dark.count);
    EXPECT_GT(MarkedPixels(stroke, all, 110).count, 20) << "dark graphite";
    EXPECT_GE(dark.right - dark.left, 60) << "a stroke, long";
    EXPECT_LE(dark.bottom - dark.top, 20) << "and narrow";
    EXPECT_NEAR(dark.cx, 50, 6);
    EXPECT_NEAR(dark.cy, 50, 6);
}

INSTANTIATE_TEST_SUITE_P(Resources, PencilStrokes,
                         ::testing::Values("pencil.stroke", "pencil.stroke2"),
                         [](const auto& info) { return info.index == 0 ? "First" : "Second"; });

TEST(PencilTip, GraphiteMarkClearOfTheCorners) {
    const Bitmap& tip = FindPicture("pencil.tip");
    // A reach of 120 in a 250×250 cell leaves only the corners, which must be white.
    ExpectClearBeyond(tip, {0, 0, 250, 250}, 120);
    EXPECT_GT(MarkedPixels(tip, {0, 0, 250, 250}, 100).count, 500);
}

// ---- brushes ------------------------------------------------------------------

Rect BrushCell(int t) { return {250 * (t % 5), 250 * (t / 5), 250, 250}; }

// The 1250×2000 sheet holds 5×8 cells of 250×250, row by row. Each tip marks between 625 and 25000
// pixels under 200 (1 % to 40 % of its cell) and has some pixels under 130.
TEST(BrushTipSheet, ThirtyEightDarkTipsClearOfTheirCornersAndTwoWhiteCells) {
    const Bitmap& sheet = FindPicture("brush.tips");
    EXPECT_TRUE(IsGrey(sheet));
    for (int t = 0; t < kBrushTipCount; ++t) {
        SCOPED_TRACE("tip " + std::to_string(t));
        const Rect cell = BrushCell(t);
        const int marked = MarkedPixels(sheet, cell, 200).count;
        EXPECT_GT(marked, 250 * 250 / 100);
        EXPECT_LT(marked, 250 * 250 * 4 / 10);
        EXPECT_GT(MarkedPixels(sheet, cell, 130).count, 0) << "grey to black paint";
        ExpectClearBeyond(sheet, cell, 122);
    }
    // A threshold of 255 counts any non-white pixel, so the last two cells must be pure white.
    for (int t : {38, 39}) EXPECT_EQ(MarkedPixels(sheet, BrushCell(t), 255).count, 0) << "cell " << t;
}

TEST(BrushTipSheet, TheTwoTipsOfTheMatchedStrokesRunTheirWays) {
    const Bitmap& sheet = FindPicture("brush.tips");
    // Cell 11 starts at (250, 500) and cell 36 at (250, 1750).
    const Marked dark = MarkedPixels(sheet, BrushCell(11), 200);    // row 2, column 1
    const Marked light = MarkedPixels(sheet, BrushCell(36), 200);   // row 7, column 1
    EXPECT_LT(dark.covariance, -300) << "lower left up to the right (rows grow downward)";
    EXPECT_GT(light.covariance, 300) << "upper left down to the right";
    EXPECT_LT(dark.meanGrey + 30, light.meanGrey) << "the second is lighter";
    EXPECT_LT(dark.meanGrey, 110) << "the first is dark grey";
}

TEST(CustomBrushDefault, RoundDarkDabOnWhite) {
    const Bitmap& brush = FindPicture("brush.custom");
    ExpectClearBeyond(brush, {0, 0, 64, 64}, 30);
    EXPECT_LT(MeanRed(brush, {24, 24, 16, 16}), 140.0);
}

// Alpha of a brush: the mean over a centred box, the largest on the outer
// ring, and how many different values it takes.
struct AlphaStats {
    // Mean alpha over the middle third of the brush in both directions.
    double centreMean = 0;
    // The largest alpha in the outermost two pixels on every side.
    int ringMax = 0;
    std::size_t levels = 0;
    // Standard deviation of alpha along the middle row's central half.
    double rowDeviation = 0;
};

// For a width of 94 the centre box takes the x with |2x − 94| < 31, which is columns 32 to 62. The
// row samples run from 23 to 69, that is 47 = w/2 values; the widths used here are even, so w/2 is
// always the sample count.
AlphaStats AlphaOf(const BrushBitmap& b) {
    AlphaStats s;
    std::set<int> levels;
    const int w = b.width(), h = b.height();
    double sum = 0;
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = b.pixel(x, y)[3];
            levels.insert(a);
            if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) s.ringMax = std::max(s.ringMax, a);
            if (std::abs(2 * x - w) < w / 3 && std::abs(2 * y - h) < h / 3) sum += a, ++n;
        }
    s.centreMean = sum / n;
    s.levels = levels.size();
    double m = 0, q = 0;
    for (int x = w / 4; x < 3 * w / 4; ++x) m += b.pixel(x, h / 2)[3];
    m /= w / 2;
    for (int x = w / 4; x < 3 * w / 4; ++x) q += std::pow(b.pixel(x, h / 2)[3] - m, 2);
    s.rowDeviation = std::sqrt(q / (w / 2));
    return s;
}

// Every colour byte must be black, so the brush's whole shape lies in its alpha.
TEST(ThreeDBrush, BlackWithAnIrregularBristleAlphaFadingAtTheEdges) {
    const BrushBitmap& brush = FindBrush("brush.3d");
    for (int y = 0; y < brush.height(); ++y)
        for (int x = 0; x < brush.width(); ++x)
            for (int c = 0; c < 3; ++c) ASSERT_EQ(brush.pixel(x, y)[c], 0);
    const AlphaStats alpha = AlphaOf(brush);
    EXPECT_GT(alpha.centreMean, 120.0);
    EXPECT_LT(alpha.ringMax, 15) << "the engine skips alpha below 15";
    EXPECT_GT(alpha.levels, 64u) << "soft, not a cut-out";
    EXPECT_GT(alpha.rowDeviation, 15.0) << "bristles across the brush";
}

class SimulatedBrushes : public ::testing::TestWithParam<const char*> {};

// The simulated brushes must have a dense centre, an almost clear outer ring, more than 32 alpha
// levels, and streaks along the middle row.
TEST_P(SimulatedBrushes, RoundDabWithSoftAlphaEdges) {
    const AlphaStats alpha = AlphaOf(FindBrush(GetParam()));
    EXPECT_GT(alpha.centreMean, 100.0);
    EXPECT_LE(alpha.ringMax, 10);
    EXPECT_GT(alpha.levels, 32u);
    EXPECT_GT(alpha.rowDeviation, 8.0) << "bristle streaks";
}

INSTANTIATE_TEST_SUITE_P(Resources, SimulatedBrushes,
                         ::testing::Values("brush.simulated.large", "brush.simulated.medium",
                                           "brush.simulated.small"),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "Large" : info.index == 1 ? "Medium" : "Small");
                         });

// ---- the resource page ----------------------------------------------------------

// The resource page shows every picture, as it is built now: a change to a
// picture without writing the page's files again (mq-resources) shows here.
TEST(ResourcePage, ShowsEveryPictureAsItIsBuilt) {
    // Reads docs/resources.md under the source folder. A missing file reads as empty, which the
    // next check catches.
    const std::string folder = std::string(MQ_SOURCE_DIR) + "/docs/";
    const std::string page = [&] {
        std::ifstream in(folder + "resources.md");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_FALSE(page.empty());
    // For each entry, its name must appear in the page and its PNG must exist. A picture's PNG
    // must equal the picture; a brush's PNG is 2 × width + 4 wide at the brush's height. In every
    // case the PNG must equal what `PagePicture` builds.
    for (const ResourceEntry& entry : AllResources()) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_NE(page.find(entry.name), std::string::npos);
        const std::string file = folder + "resources/" + std::string(entry.name) + ".png";
        ASSERT_TRUE(std::filesystem::exists(file));
        const Bitmap shown = ReadPictureFile(file);
        if (entry.picture) {
            EXPECT_TRUE(shown == entry.picture());
        } else {
            EXPECT_EQ(shown.width(), 2 * entry.brush().width() + 4);
            EXPECT_EQ(shown.height(), entry.brush().height());
        }
        EXPECT_TRUE(shown == PagePicture(entry));
    }
}

}  // namespace
}  // namespace mq::resources
