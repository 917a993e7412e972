/*
 * Checks ApplySoftenAndTexture, which writes into the destination a picture of the source's size,
 * optionally softened and then optionally textured from a paper tile, and BuildTextureTile, which
 * cuts one 256 x 256 paper out of a strip of ten. Most expectations are built by calling
 * SoftenImage and ApplyPaperTexture directly, so they pin the order of the steps, the strength
 * table and index, and the tile period rather than raw pixel values.
 */
#include <gtest/gtest.h>

#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/soften_and_texture.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::Uniform;

// A picture with some structure, so that softening changes it.
Bitmap Stripes(int w, int h) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Where x / 2 + y is odd the red byte is 255, otherwise (13x + 7y) mod 200; e.g. (2,
            // 0) gives 255 and (1, 0) gives 13. Green is the complement and blue stays 90, so
            // neighbouring pixels differ and softening has work to do.
            const auto v = static_cast<std::uint8_t>((x / 2 + y) % 2 ? 255 : (x * 13 + y * 7) % 200);
            SetRgb(bmp, x, y, {v, static_cast<std::uint8_t>(255 - v), 90});
        }
    return bmp;
}

TEST(ApplySoftenAndTexture, BothOptionsOffGiveAnExactCopyAtTheSourceSize) {
    const Bitmap src = Stripes(9, 7);
    // The destination starts 3 x 30 and black, so the comparison also shows that its size is
    // replaced by the source's.
    Bitmap dst = Uniform(3, 30, 0);
    ApplySoftenAndTexture(src, dst, {});
    EXPECT_EQ(dst, src);
}

TEST(ApplySoftenAndTexture, LightTextureOnAMidGreyTileChangesNothing) {
    const Bitmap src = Stripes(12, 10);
    const Bitmap tile = Uniform(256, 256, 128);
    Bitmap dst;
    ApplySoftenAndTexture(src, dst, {.texture = true, .strengthIndex = 0, .tile = &tile});
    EXPECT_EQ(dst, src);
}

TEST(ApplySoftenAndTexture, StrongTextureOnAWhiteTileBlackensAllButRowAndColumnZero) {
    Bitmap src = Stripes(12, 10);
    // Stripes gives 255 only in red, with green its complement and blue 90, so this pixel is the
    // one place where all three channels meet the 255 -> 1 case.
    SetRgb(src, 5, 5, {255, 255, 255});
    const Bitmap tile = Uniform(256, 256, 255);
    Bitmap dst;
    ApplySoftenAndTexture(src, dst, {.texture = true, .strengthIndex = 2, .tile = &tile});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::uint8_t before = src.pixel(x, y)[c];
                // Row 0 and column 0 keep their source bytes; elsewhere a 255 becomes 1 and any
                // other byte 0.
                const std::uint8_t want = x == 0 || y == 0 ? before : before == 255 ? 1 : 0;
                ASSERT_EQ(dst.pixel(x, y)[c], want) << x << "," << y << " channel " << c;
            }
}

TEST(ApplySoftenAndTexture, SoftenAloneIsTheSoftenFilter) {
    const Bitmap src = Stripes(10, 8);
    Bitmap expected = src;
    SoftenImage(expected);
    Bitmap dst;
    ApplySoftenAndTexture(src, dst, {.soften = true});
    EXPECT_EQ(dst, expected);
    EXPECT_NE(dst, src);
}

TEST(ApplySoftenAndTexture, SoftensBeforeTheTextureStep) {
    // A strong white texture maps 255 to 1 and everything else to 0, so the
    // order shows: softening afterwards would leave values between.
    const Bitmap src = Stripes(10, 8);
    const Bitmap tile = Uniform(256, 256, 255);
    Bitmap expected = src;
    SoftenImage(expected);
    // The same two steps by hand, with the standard strengths at index 2 and the TileLessOne
    // period.
    ApplyPaperTexture(expected, tile, kStandardTextureStrengths, 2, TexturePeriod::TileLessOne);
    Bitmap dst;
    ApplySoftenAndTexture(src, dst, {.soften = true, .texture = true, .strengthIndex = 2, .tile = &tile});
    EXPECT_EQ(dst, expected);
}

TEST(ApplySoftenAndTexture, UsesTheTileWithPeriodTileLessOne) {
    // Column 255 of the tile is white, the rest neutral: never used.
    Bitmap tile = Uniform(256, 256, 128);
    // The 600-wide source passes the tile's width twice, so if column 255 were ever read, some
    // pixel of the 90-grey result would differ from the source.
    for (int y = 0; y < 256; ++y) SetRgb(tile, 255, y, {255, 255, 255});
    const Bitmap src = Uniform(600, 3, 90);
    Bitmap dst;
    ApplySoftenAndTexture(src, dst, {.texture = true, .strengthIndex = 1, .tile = &tile});
    EXPECT_EQ(dst, src);
}

TEST(ApplySoftenAndTexture, SourceAndDestinationMayBeTheSamePicture) {
    const Bitmap tile = Uniform(256, 256, 200);
    const FinishingOptions options{.soften = true, .texture = true, .strengthIndex = 1, .tile = &tile};
    Bitmap expected;
    ApplySoftenAndTexture(Stripes(10, 8), expected, options);
    Bitmap same = Stripes(10, 8);
    // The call with one picture as both source and destination must match the call into a separate
    // destination.
    ApplySoftenAndTexture(same, same, options);
    EXPECT_EQ(same, expected);
}

TEST(ApplySoftenAndTexture, TextureWithoutATileIsRefused) {
    Bitmap dst;
    // The texture flag with no tile pointer throws std::invalid_argument.
    EXPECT_THROW(ApplySoftenAndTexture(Uniform(4, 4, 0), dst, {.texture = true}),
                 std::invalid_argument);
}

// A strip of ten papers in which every pixel tells its cell and position.
Bitmap NumberedStrip() {
    Bitmap strip(1280, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 1280; ++x) {
            // Cells run five to a row of 256 x 256 squares: (300, 260) gives 1 * 5 + 1 = 6. Red
            // holds cell * 20, green x mod 256 and blue y mod 256, so a tile pixel shows the cell
            // it came from and its offset.
            const int cell = (y / 256) * 5 + x / 256;
            SetRgb(strip, x, y,
                   {static_cast<std::uint8_t>(cell * 20), static_cast<std::uint8_t>(x % 256),
                    static_cast<std::uint8_t>(y % 256)});
        }
    return strip;
}

struct TileCase {
    int index;
    int cell;
};

class BuildTextureTileCases : public ::testing::TestWithParam<TileCase> {};

TEST_P(BuildTextureTileCases, CutsCellColumnNMod5RowNDiv5) {
    static const Bitmap strip = NumberedStrip();
    // Index n is cut from column n mod 5 and row n div 5 of the strip: 7 gives column 2, row 1,
    // cell 7.
    const Bitmap tile = BuildTextureTile(strip, GetParam().index);
    ASSERT_EQ(tile.width(), 256);
    ASSERT_EQ(tile.height(), 256);
    const auto cellByte = static_cast<std::uint8_t>(GetParam().cell * 20);
    for (auto [x, y] : {std::pair{0, 0}, {255, 255}, {17, 200}, {255, 0}})
        EXPECT_EQ(GetRgb(tile, x, y), (Rgb{cellByte, static_cast<std::uint8_t>(x),
                                           static_cast<std::uint8_t>(y)}))
            << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Papers, BuildTextureTileCases,
                         ::testing::Values(TileCase{0, 0}, TileCase{4, 4}, TileCase{5, 5},
                                           TileCase{7, 7}, TileCase{9, 9},
                                           // no choice stored, or one beyond the ten
                                           TileCase{-1, 0}, TileCase{10, 0}),
                         [](const auto& info) {
                             const int n = info.param.index;
                             return n < 0 ? std::string("NoChoice") : "Index" + std::to_string(n);
                         });

TEST(BuildTextureTile, RefusesAStripTooSmallForTenPapers) {
    // The strip must be at least 1280 x 512; one pixel short in either direction throws.
    EXPECT_THROW(BuildTextureTile(Bitmap(1279, 512), 0), std::invalid_argument);
    EXPECT_THROW(BuildTextureTile(Bitmap(1280, 511), 0), std::invalid_argument);
}

}  // namespace
}  // namespace mq
