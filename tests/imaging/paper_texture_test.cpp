/*
 * Tests loading paper pictures into PaperTextures tables and laying a tiled texture over a
 * picture. LoadPaperTextures fills WatercolorTexture from the first paper and ImpastoTexture from
 * the second. It takes each cell from the red channel, leaves zero beyond the paper, keeps the
 * table's mean in the cell just past the last one, and pumps the host per row. Paper larger than
 * the table throws PictureLimitError before anything is filled. ApplyPaperTexture shifts every
 * channel outside row 0 and column 0 by a strength-scaled difference from the tile byte at the
 * wrapped position, and TexturePeriod decides whether the tile's last row and column repeat.
 */
#include <gtest/gtest.h>

#include "imaging/ops/paper_texture.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::Uniform;

// A paper picture whose red channel differs from green and blue, so that a
// reader of the wrong channel shows.
Bitmap Paper(int w, int h, std::uint8_t (*red)(int x, int y)) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetRgb(bmp, x, y, {red(x, y), 3, 250});
    return bmp;
}

// Red is 100 in the left half of a 1024-wide paper and 201 in the right half.
std::uint8_t Halves(int x, int) { return x < 512 ? 100 : 201; }
// Red varies from cell to cell, wrapping modulo 256, so a cell read from the wrong place shows.
std::uint8_t Diagonal(int x, int y) { return static_cast<std::uint8_t>((x * 7 + y * 3) % 256); }

TEST(LoadPaperTextures, TablesHoldTheRedChannelAndTheMeanInTheLastCell) {
    PaperTextures tables;
    EXPECT_FALSE(tables.loaded);
    // A fresh table reports a mean of 0 before any load.
    EXPECT_EQ(tables.WatercolorTexture.mean(), 0);
    test::RecordingHost host;
    LoadPaperTextures(tables, Paper(1024, 768, Diagonal), Paper(1024, 768, Halves), host);

    EXPECT_TRUE(tables.loaded);
    // Corners and inner cells, including one in the last row.
    for (auto [x, y] : {std::pair{0, 0}, {1023, 767}, {500, 300}, {17, 766}})
        EXPECT_EQ(tables.WatercolorTexture.at(x, y), Diagonal(x, y)) << x << "," << y;
    EXPECT_EQ(tables.ImpastoTexture.at(511, 10), 100);
    EXPECT_EQ(tables.ImpastoTexture.at(512, 10), 201);
    // (100 + 201) / 2 = 150.5, truncated.
    EXPECT_EQ(tables.ImpastoTexture.mean(), 150);
    // Cell (1024, 768), diagonally past the paper, holds the mean.
    EXPECT_EQ(tables.ImpastoTexture.at(1024, 768), 150);
    // The other cells just past the last column or row hold zero.
    for (const PaperTable* t : {&tables.WatercolorTexture, &tables.ImpastoTexture}) {
        EXPECT_EQ(t->at(1024, 0), 0);
        EXPECT_EQ(t->at(0, 768), 0);
        EXPECT_EQ(t->at(1024, 767), 0);
        EXPECT_EQ(t->at(1023, 768), 0);
    }
}

TEST(LoadPaperTextures, PumpsBeforeEveryRowBetweenThePapersAndAtTheEnd) {
    PaperTextures tables;
    test::RecordingHost host;
    LoadPaperTextures(tables, Paper(1024, 768, Halves), Paper(1024, 768, Halves), host);
    // One pump per row of each 768-row paper, plus one after the first paper and one at the end.
    EXPECT_EQ(host.pumps, 768 + 1 + 768 + 1);
}

TEST(LoadPaperTextures, SmallerPaperLeavesZerosAndCountsTheMeanOverTheFullTable) {
    PaperTextures tables;
    test::RecordingHost host;
    // 512 x 768 of 255: half the cells, so the mean is 127.
    LoadPaperTextures(tables, Paper(512, 768, [](int, int) -> std::uint8_t { return 255; }),
                      Paper(3, 2, Halves), host);
    EXPECT_EQ(tables.WatercolorTexture.at(511, 0), 255);
    EXPECT_EQ(tables.WatercolorTexture.at(512, 0), 0);
    EXPECT_EQ(tables.WatercolorTexture.mean(), 127);
    // Six cells of 100 among 1024 x 768 give 600 / 786432, which truncates to a mean of 0.
    EXPECT_EQ(tables.ImpastoTexture.mean(), 0);
}

// Every cell of a paper whose rows and columns end part way through the
// filling's bands, and nothing beyond it.
TEST(PaperTableOf, HoldsEveryCellsRedAndZerosBeyondThePaper) {
    const Bitmap paper = Paper(1001, 701, Diagonal);
    const PaperTable table = PaperTableOf(paper);
    int wrong = 0;
    for (int x = 0; x < PaperTable::kPaperWidth; ++x)
        for (int y = 0; y < PaperTable::kPaperHeight; ++y) {
            // Red from Diagonal inside 1001 x 701 and zero everywhere beyond.
            const int expected = x < 1001 && y < 701 ? Diagonal(x, y) : 0;
            // Only the first five mismatches are reported, while wrong still counts every one.
            if (table.at(x, y) != expected && ++wrong <= 5) ADD_FAILURE() << "at " << x << ", " << y;
        }
    EXPECT_EQ(wrong, 0);
}

// A 2 x 2 reload clears the whole table: a cell the first paper filled reads zero again, and four
// cells of 100 average to 0.
TEST(LoadPaperTextures, ReloadingForgetsThePreviousPaper) {
    PaperTextures tables;
    test::RecordingHost host;
    LoadPaperTextures(tables, Paper(1024, 768, Halves), Paper(1024, 768, Halves), host);
    LoadPaperTextures(tables, Paper(2, 2, Halves), Paper(2, 2, Halves), host);
    EXPECT_EQ(tables.WatercolorTexture.at(800, 700), 0);
    EXPECT_EQ(tables.ImpastoTexture.mean(), 0);
}

// Only the impasto paper is too large, yet the watercolour table stays zero, loaded stays false
// and no pump happens, so the size check runs before either table is filled.
TEST(LoadPaperTextures, RefusesPaperLargerThanTheTableBeforeFillingAnything) {
    for (auto [w, h] : {std::pair{1025, 768}, {1024, 769}}) {
        PaperTextures tables;
        test::RecordingHost host;
        EXPECT_THROW(LoadPaperTextures(tables, Paper(1024, 768, Halves), Paper(w, h, Halves), host),
                     PictureLimitError);
        EXPECT_FALSE(tables.loaded);
        EXPECT_EQ(tables.WatercolorTexture.at(0, 0), 0);
        EXPECT_EQ(host.pumps, 0);
    }
}

// One strength case: index picks an entry of strengths, tileByte and pixel fill the tile and the
// picture uniformly, and expected is the value every channel outside row 0 and column 0 must
// reach.
struct TextureCase {
    const char* name;
    TextureStrengths strengths;
    int index;
    std::uint8_t tileByte;
    std::uint8_t pixel;
    std::uint8_t expected;
};

class ApplyPaperTextureCases : public ::testing::TestWithParam<TextureCase> {};

TEST_P(ApplyPaperTextureCases, InnerPixelsShiftAndRowZeroAndColumnZeroStay) {
    const TextureCase& c = GetParam();
    // The tile is uniform, so both periods must give the same result.
    for (TexturePeriod period : {TexturePeriod::TileLessOne, TexturePeriod::FullTile}) {
        Bitmap bmp = Uniform(7, 5, c.pixel);
        ApplyPaperTexture(bmp, Uniform(4, 4, c.tileByte), c.strengths, c.index, period);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(bmp.pixel(x, y)[ch], x == 0 || y == 0 ? c.pixel : c.expected)
                        << x << "," << y;
    }
}

// Each entry adds an offset minus the tile byte times its strength div 10, then clamps to 0..255.
// For example, the normal entry with a white tile gives 128 - 255 = -127, so 200 becomes 73, while
// index -1 and index 3 fall back to the light entry: 10 + 64 - 0 = 74.
INSTANTIATE_TEST_SUITE_P(
    StrengthTables, ApplyPaperTextureCases,
    ::testing::Values(
        // 64 + 77 - (128 * 5) div 10 = 77
        TextureCase{"LightOnMidGreyTileIsNeutral", kStandardTextureStrengths, 0, 128, 77, 77},
        TextureCase{"NormalOnMidGreyTileIsNeutral", kStandardTextureStrengths, 1, 128, 200, 200},
        TextureCase{"NormalWhiteTileDarkensBy127", kStandardTextureStrengths, 1, 255, 200, 73},
        TextureCase{"NormalBlackTileLightensBy128", kStandardTextureStrengths, 1, 0, 100, 228},
        TextureCase{"NormalBlackTileClampsAt255", kStandardTextureStrengths, 1, 0, 200, 255},
        // 256 - 255 * 20 div 10 = -254
        TextureCase{"StrongWhiteTileGivesBlack", kStandardTextureStrengths, 2, 255, 200, 0},
        TextureCase{"StrongWhiteTileLeavesOneOfWhite", kStandardTextureStrengths, 2, 255, 255, 1},
        // 512 - 100 * 40 div 10 = +112
        TextureCase{"DoubledStrengthLightens", kDoubledTextureStrengths, 2, 100, 100, 212},
        TextureCase{"DoubledStrengthDarkens", kDoubledTextureStrengths, 2, 200, 250, 0},
        // K = 15: 200 - 128 * 15 div 10 = +8
        TextureCase{"HatchingNormal", kHatchingTextureStrengths, 1, 128, 50, 58},
        // K = 31: 400 - 128 * 31 div 10 = +4
        TextureCase{"HatchingStrong", kHatchingTextureStrengths, 2, 128, 50, 54},
        // K = 10: 128 - 129 * 10 div 10 = -1
        TextureCase{"HatchingLight", kHatchingTextureStrengths, 0, 129, 50, 49},
        TextureCase{"NoSelectionCountsAsLight", kStandardTextureStrengths, -1, 0, 10, 74},
        TextureCase{"IndexBeyondTheListCountsAsLight", kStandardTextureStrengths, 3, 0, 10, 74}),
    test::CaseName());

// A tile whose last row and column are white and the rest mid-grey: with
// strength 128 mid-grey is neutral and white darkens by 127.
Bitmap TileWithWhiteEdges(int w, int h) {
    Bitmap tile = Uniform(w, h, 128);
    for (int y = 0; y < h; ++y) SetRgb(tile, w - 1, y, {255, 255, 255});
    for (int x = 0; x < w; ++x) SetRgb(tile, x, h - 1, {255, 255, 255});
    return tile;
}

// With TileLessOne, a 5 x 4 tile repeats every 4 x 3, so only its mid-grey cells are read and the
// picture stays unchanged.
TEST(ApplyPaperTexture, TileLessOneNeverUsesTheLastRowAndColumn) {
    Bitmap bmp = Uniform(40, 30, 150);
    ApplyPaperTexture(bmp, TileWithWhiteEdges(5, 4), kStandardTextureStrengths, 1,
                      TexturePeriod::TileLessOne);
    EXPECT_EQ(bmp, Uniform(40, 30, 150));
}

TEST(ApplyPaperTexture, FullTileRepeatsEveryTileSize) {
    Bitmap bmp = Uniform(40, 30, 150);
    ApplyPaperTexture(bmp, TileWithWhiteEdges(5, 4), kStandardTextureStrengths, 1,
                      TexturePeriod::FullTile);
    for (int y = 1; y < 30; ++y)
        for (int x = 1; x < 40; ++x) {
            // With FullTile, the white column 4 and row 3 recur every 5 columns and every 4 rows,
            // and there 150 - 127 gives 23.
            const bool white = x % 5 == 4 || y % 4 == 3;
            ASSERT_EQ(GetRgb(bmp, x, y).g, white ? 23 : 150) << x << "," << y;
        }
}

TEST(ApplyPaperTexture, EachChannelReadsItsOwnTileChannelAtTheWrappedPosition) {
    // Tile 3 x 2 (period 2 x 1 with TileLessOne): the bytes tell the position.
    Bitmap tile(3, 2);
    SetRgb(tile, 0, 0, {10, 20, 30});
    SetRgb(tile, 1, 0, {40, 50, 60});
    Bitmap bmp = Uniform(6, 3, 100);
    ApplyPaperTexture(bmp, tile, kStandardTextureStrengths, 1, TexturePeriod::TileLessOne);
    // c + 128 - t
    EXPECT_EQ(GetRgb(bmp, 2, 1), (Rgb{218, 208, 198}));  // tile (0, 0)
    // Both (3, 2) and (5, 1) wrap to tile cell (1, 0) under the 2 x 1 period.
    EXPECT_EQ(GetRgb(bmp, 3, 2), (Rgb{188, 178, 168}));  // tile (1, 0)
    EXPECT_EQ(GetRgb(bmp, 5, 1), (Rgb{188, 178, 168}));
}

TEST(ApplyPaperTexture, PictureWiderThanTheTileWrapsMidRow) {
    // A tile narrower than one run of the picture, with a period of 3 columns.
    Bitmap tile(3, 1);
    SetRgb(tile, 0, 0, {0, 0, 0});
    SetRgb(tile, 1, 0, {128, 128, 128});
    SetRgb(tile, 2, 0, {255, 255, 255});
    Bitmap bmp = Uniform(11, 2, 100);
    ApplyPaperTexture(bmp, tile, kStandardTextureStrengths, 1, TexturePeriod::FullTile);
    // Column 0 stays; then tile columns 1, 2, 0, 1, 2, ...: neutral, -127, +128.
    const std::uint8_t expected[11] = {100, 100, 0, 228, 100, 0, 228, 100, 0, 228, 100};
    for (int x = 0; x < 11; ++x) EXPECT_EQ(GetRgb(bmp, x, 1).r, expected[x]) << x;
}

TEST(ApplyPaperTexture, RefusesTilesWithoutAPeriodAndOversizedPictures) {
    Bitmap bmp = Uniform(4, 4, 9);
    EXPECT_THROW(ApplyPaperTexture(bmp, Bitmap(), kStandardTextureStrengths, 0,
                                   TexturePeriod::FullTile),
                 std::invalid_argument);
    // Under TileLessOne, a tile one column wide leaves a period of zero columns.
    EXPECT_THROW(ApplyPaperTexture(bmp, Uniform(1, 5, 0), kStandardTextureStrengths, 0,
                                   TexturePeriod::TileLessOne),
                 std::invalid_argument);
    // A 1 x 1 black tile under FullTile has a period of 1 x 1 and is accepted; the light entry
    // adds 64 to 9, giving 73.
    ApplyPaperTexture(bmp, Uniform(1, 1, 0), kStandardTextureStrengths, 0, TexturePeriod::FullTile);
    EXPECT_EQ(GetRgb(bmp, 1, 1).r, 73);
    // One column more than kMaxColumns makes the picture too wide.
    Bitmap wide(kMaxColumns + 1, 1);
    EXPECT_THROW(ApplyPaperTexture(wide, Uniform(4, 4, 0), kStandardTextureStrengths, 0,
                                   TexturePeriod::FullTile),
                 PictureLimitError);
}

}  // namespace
}  // namespace mq
