/*
 * Checks that GetImageListTile copies one cell of a picture laid out as a grid of equal cells into
 * a destination bitmap. A 1280 x 512 strip whose pixels encode their own place lets each copied
 * pixel be traced to its source. The edge cases use a 4 x 2 picture to show that only what lies
 * inside both pictures is written, the rest reading '.'.
 */
#include "imaging/ops/tiles.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/pixel_art.h"

namespace mq {
namespace {

using test::Art;
using test::FromArt;
using test::ToArt;

// A 1280 x 512 strip of 256 x 256 cells; each pixel names its place.
Rgb StripColour(int x, int y) {
    // Red and green are the low bytes of x and y, repeating every 256 pixels; blue is col + 5 *
    // row, e.g. (300, 260) gives (44, 4, 6) in cell (1, 1).
    return {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x / 256 + 5 * (y / 256))};
}

const Bitmap& Strip() {
    // Built once on first use and shared by every case.
    static const Bitmap strip = [] {
        Bitmap bmp(1280, 512);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 1280; ++x) SetRgb(bmp, x, y, StripColour(x, y));
        return bmp;
    }();
    return strip;
}

struct CellCase {
    int col, row;
};

class ImageListTileTest : public testing::TestWithParam<CellCase> {};

TEST_P(ImageListTileTest, CopiesTheCell) {
    const CellCase& c = GetParam();
    Bitmap dst(256, 256);
    // Cell (col, row) starts at (256 * col, 256 * row), which the expected colour adds back.
    GetImageListTile(Strip(), dst, 256, 256, c.col, c.row);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(GetRgb(dst, x, y), StripColour(256 * c.col + x, 256 * c.row + y))
                << x << "," << y;
}

// (4, 1) is the strip's bottom-right cell.
INSTANTIATE_TEST_SUITE_P(Cells, ImageListTileTest,
                         testing::Values(CellCase{4, 1}, CellCase{0, 0}, CellCase{2, 1},
                                         CellCase{3, 0}));

struct EdgeCase {
    const char* name;
    int w, h, col, row;
    Art result;
};

// Names each case in test output by its name field.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class ImageListTileEdgeTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(ImageListTileEdgeTest, CopiesWhatLiesInsideBothPictures) {
    const EdgeCase& c = GetParam();
    Bitmap dst(3, 2);
    // With 3 x 2 cells, cell (1, 0) starts at x = 3, so only the D/H column lies inside the
    // source.
    GetImageListTile(FromArt({"ABCD", "EFGH"}), dst, c.w, c.h, c.col, c.row);
    EXPECT_EQ(ToArt(dst), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageListTileEdgeTest,
    testing::Values(EdgeCase{"cellPartlyPastTheStrip", 3, 2, 1, 0, {"D..", "H.."}},
                    EdgeCase{"cellPastTheStrip", 2, 2, 2, 0, {"...", "..."}},
                    EdgeCase{"cellLargerThanDestination", 4, 2, 0, 0, {"ABC", "EFG"}},
                    EdgeCase{"secondRowOfOneHighCells", 2, 1, 1, 1, {"GH.", "..."}}),
    test::CaseName());

}  // namespace
}  // namespace mq
