#include <gtest/gtest.h>

#include "filter_fixtures.h"
#include "imaging/ops/neighbourhood.h"
#include "support/case_name.h"
#include "support/recording_host.h"

namespace mq {
namespace {

using test::ProgressCall;
using test::Uniform;

// A checkerboard of 50 and 200: every tile's contrast change moves every pixel.
Bitmap Checkerboard(int w, int h) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp.pixel(x, y)[0] = bmp.pixel(x, y)[1] = bmp.pixel(x, y)[2] = (x + y) % 2 ? 200 : 50;
    return bmp;
}

struct UniformCase {
    const char* name;
    int size, value, strength;
    int firstPass;   // what pass 1 makes of every pixel
    int secondPass;  // what pass 2's one tile at (5, 5) makes of its pixels
};

const UniformCase kUniformCases[] = {
    // Running = (200 - 127) div 2 + 127 = 163; 200 + 37 * 10 div 100 = 203.
    // Pass 2's tile reaches beyond the picture, where the tile still holds
    // 203: Running = 165 and 203 -> 206.
    {"WholeTile", 10, 200, 20, 203, 206},
    // The 6 x 6 picture fills part of a white tile: mean (36 * 100 + 64 *
    // 255) div 100 = 199, Running 163, 100 -> 69. Pass 2 takes one pixel;
    // the rest of its tile is what pass 1 left there: mean 188, Running
    // 157, 69 -> 25.
    {"TileBeyondASmallPictureKeepsWhatTheTileHeld", 6, 100, 100, 69, 25},
};

class TileContrastUniform : public testing::TestWithParam<UniformCase> {};

TEST_P(TileContrastUniform, WorkedValues) {
    const UniformCase& c = GetParam();
    Bitmap bmp = Uniform(c.size, c.size, std::uint8_t(c.value));
    test::RecordingHost host;
    TileContrast(bmp, c.strength, host);
    for (int y = 0; y < c.size; ++y)
        for (int x = 0; x < c.size; ++x)
            EXPECT_EQ(GetRgb(bmp, x, y).g, x >= 5 && y >= 5 ? c.secondPass : c.firstPass)
                << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Neighbourhood, TileContrastUniform, testing::ValuesIn(kUniformCases),
                         test::CaseName());

TEST(TileContrast, PassesCoverWholeTilesOnly) {
    // 25 x 25: pass 1 covers tiles at 0 and 10, pass 2 those at 5 and 15, so
    // the bottom-left and top-right 5 x 5 corners are never touched.
    const Bitmap original = Checkerboard(25, 25);
    Bitmap bmp = original;
    test::RecordingHost host;
    TileContrast(bmp, 100, host);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) {
            const bool untouched = (x < 5 && y >= 20) || (y < 5 && x >= 20);
            EXPECT_EQ(GetRgb(bmp, x, y) == GetRgb(original, x, y), untouched) << x << "," << y;
        }
}

TEST(TileContrast, ReportsProgressOnlyForStrength20AndPumpsAfterEveryTileRow) {
    Bitmap bmp = Uniform(25, 25, 90);
    test::RecordingHost host;
    TileContrast(bmp, 20, host);
    EXPECT_EQ(host.progress,
              (std::vector<ProgressCall>{{0, 1, 1, 2}, {1, 1, 1, 2}, {0, 1, 2, 2}, {1, 1, 2, 2}}));
    EXPECT_EQ(host.pumps, 4);

    test::RecordingHost other;
    TileContrast(bmp, 30, other);
    EXPECT_TRUE(other.progress.empty());
    EXPECT_EQ(other.pumps, 4);

    test::RecordingHost preview;
    preview.preview = true;
    TileContrast(bmp, 20, preview);
    EXPECT_TRUE(preview.progress.empty());
    EXPECT_EQ(preview.pumps, 0);
}

TEST(TileContrast, StopInTheFirstPassEndsAfterTheTileRow) {
    const Bitmap original = Checkerboard(30, 30);
    Bitmap bmp = original;
    test::RecordingHost host;
    host.stopAtPump = 1;
    TileContrast(bmp, 100, host);
    EXPECT_EQ(host.pumps, 1);
    for (int y = 0; y < 30; ++y)
        EXPECT_EQ(GetRgb(bmp, 3, y) == GetRgb(original, 3, y), y >= 10) << y;
}

TEST(TileContrast, StopInTheSecondPassEndsAfterTheCurrentTile) {
    // Outside preview, stopping at the last pump of pass 1 gives pass 1 alone.
    const Bitmap original = Checkerboard(25, 25);
    Bitmap firstPass = original;
    test::RecordingHost host;
    host.stopAtPump = 2;
    TileContrast(firstPass, 100, host);

    // In preview the first pass never looks at the flag; the second stops
    // after its first tile, (5, 5) .. (14, 14).
    Bitmap bmp = original;
    test::RecordingHost preview;
    preview.preview = true;
    preview.stop = true;
    TileContrast(bmp, 100, preview);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) {
            const bool inFirstTile = x >= 5 && x < 15 && y >= 5 && y < 15;
            EXPECT_EQ(GetRgb(bmp, x, y) == GetRgb(firstPass, x, y), !inFirstTile) << x << "," << y;
        }
}

TEST(TileContrast, RefusesANegativeStrength) {
    Bitmap bmp = Uniform(12, 12, 90);
    test::RecordingHost host;
    EXPECT_THROW(TileContrast(bmp, -2, host), std::invalid_argument);
}

}  // namespace
}  // namespace mq
