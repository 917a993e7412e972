/*
 * Tests for the brush mask, a byte grid reset to 255 that stamps lower. BlendThroughMask mixes a
 * rendering into a result by the mask's bytes at an offset, and paintedBox gives the lowered area
 * widened by a margin and clipped. StampBrushMask lowers the grid by a tip and an opacity and
 * tints an overlay, StampOnPicture does the same with the picture as the overlay, unpaint restores
 * the grid, and BrushTip scales a shape to a tip.
 */
#include "imaging/brush/brush_mask.h"

#include <gtest/gtest.h>

#include "imaging/filter_fixtures.h"

namespace mq {
namespace {

using test::Solid;

// A tip of one grey level (its red, green and blue all `level`).
Bitmap FlatTip(int side, std::uint8_t level) { return Solid(side, side, {level, level, level}); }

// One mask byte at (1,2), with grey levels for the rendering, the starting result and the byte
// expected there.
struct BlendCase {
    const char* name;
    std::uint8_t mask, rendering, result, expected;
};

class BlendTable : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendTable, MixesRenderingAndResultByTheMaskByte) {
    const BlendCase& c = GetParam();
    BrushMask mask;
    mask.reset(4, 3);
    // Only (1,2) is lowered; every other byte stays 255, which is why (0,0) keeps the result.
    mask.lower(1, 2, c.mask);
    Bitmap rendering = Solid(4, 3, {c.rendering, c.rendering, c.rendering});
    Bitmap area = Solid(4, 3, {c.result, c.result, c.result});
    BlendThroughMask(mask, 0, 0, rendering, area);
    EXPECT_EQ(GetRgb(area, 1, 2), (Rgb{c.expected, c.expected, c.expected}));
    EXPECT_EQ(GetRgb(area, 0, 0), (Rgb{c.result, c.result, c.result})) << "an unpainted byte keeps the result";
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, BlendTable,
    ::testing::Values(BlendCase{"HalfTruncates", 128, 255, 0, 127}, BlendCase{"FullTakesRendering", 0, 200, 10, 200},
                      BlendCase{"NoneKeepsResult", 255, 200, 10, 10}, BlendCase{"Mixed", 64, 100, 200, 125}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlendThroughMask, BlendsOnlyTheAreaThatLiesOverTheMask) {
    BrushMask mask;
    mask.reset(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) mask.lower(x, y, 0);
    Bitmap rendering = Solid(4, 4, {9, 9, 9});
    Bitmap area = Solid(4, 4, {200, 200, 200});
    BlendThroughMask(mask, 8, -2, rendering, area);  // columns 8, 9 and rows 0, 1 lie over the mask
    // Area pixel (x,y) lies over mask (x+8, y−2): (0,2) maps to mask (8,0), while (2,2) maps to
    // column 10, past the mask, and (0,1) maps to row −1, so both keep 200.
    EXPECT_EQ(GetRgb(area, 0, 2), (Rgb{9, 9, 9}));
    EXPECT_EQ(GetRgb(area, 1, 3), (Rgb{9, 9, 9}));
    EXPECT_EQ(GetRgb(area, 2, 2), (Rgb{200, 200, 200}));
    EXPECT_EQ(GetRgb(area, 0, 1), (Rgb{200, 200, 200}));
}

struct BoxCase {
    const char* name;
    int width, height;
    Rect painted;  // right and bottom excluded
    Rect expected;
};

class PaintedBoxTable : public ::testing::TestWithParam<BoxCase> {};

// The expected right and bottom are the last painted column and row plus ten, clipped to the mask:
// Inside's last column 60 gives 70 and its last row 8 gives 18, and top 5 − 10 clips to 0.
TEST_P(PaintedBoxTable, WidensByTenAndClips) {
    const BoxCase& c = GetParam();
    BrushMask mask;
    mask.reset(c.width, c.height);
    for (int y = c.painted.top; y < c.painted.bottom; ++y)
        for (int x = c.painted.left; x < c.painted.right; ++x) mask.lower(x, y, 100);
    const std::optional<Rect> box = mask.paintedBox(10);
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, PaintedBoxTable,
    ::testing::Values(BoxCase{"Inside", 1000, 800, {50, 5, 61, 9}, {40, 0, 70, 18}},
                      BoxCase{"TopLeftCorner", 30, 30, {0, 0, 3, 2}, {0, 0, 12, 11}},
                      BoxCase{"BottomRightCorner", 30, 20, {25, 15, 30, 20}, {15, 5, 30, 20}},
                      BoxCase{"OnePixel", 100, 100, {40, 60, 41, 61}, {30, 50, 50, 70}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrushMask, AStampOutsideThePicturePaintsNothingAndFindsNoBox) {
    BrushMask mask;
    mask.reset(50, 40);
    Bitmap tip = FlatTip(10, 0);
    Bitmap overlay = Solid(10, 10, {255, 255, 255});
    // A 10-pixel tip at (60,−30) falls wholly outside a 50×40 mask, so no byte is lowered.
    StampBrushMask(mask, tip, overlay, 60, -30, 100);
    EXPECT_FALSE(mask.paintedBox(10));
    EXPECT_EQ(GetRgb(overlay, 5, 5), (Rgb{255, 0, 255})) << "the trace is drawn on the overlay all the same";
}

TEST(BrushMask, UnpaintBringsEveryByteBackAndKeepsTheSize) {
    BrushMask mask;
    mask.reset(20, 20);
    Bitmap picture = Solid(20, 20, {0, 0, 0});
    StampOnPicture(mask, FlatTip(8, 0), picture, 3, 4, 100);
    ASSERT_TRUE(mask.paintedBox(10));
    mask.unpaint();
    EXPECT_FALSE(mask.paintedBox(10));
    EXPECT_EQ(mask.width(), 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(mask.at(x, y), 255);
}

struct OpacityCase {
    int opacity;
    std::uint8_t tipRed, expected;
};

class StampOpacity : public ::testing::TestWithParam<OpacityCase> {};

// The 2×2 tip at (2,2) covers columns and rows 2 and 3, so (2,3) is stamped and (1,1) keeps 255.
TEST_P(StampOpacity, LowersTheMaskByTheTipAndTheOpacity) {
    const OpacityCase& c = GetParam();
    BrushMask mask;
    mask.reset(6, 6);
    Bitmap overlay(2, 2);
    StampBrushMask(mask, FlatTip(2, c.tipRed), overlay, 2, 2, c.opacity);
    EXPECT_EQ(mask.at(2, 3), c.expected);
    EXPECT_EQ(mask.at(1, 1), 255);
}

// At 100 % the mask takes the tip's red; at 5 % a black tip leaves 242, so
// a stroke changes the result by at most 13 / 255.
INSTANTIATE_TEST_SUITE_P(Opacities, StampOpacity,
                         ::testing::Values(OpacityCase{100, 0, 0}, OpacityCase{100, 77, 77}, OpacityCase{5, 0, 242},
                                           OpacityCase{5, 255, 254}, OpacityCase{50, 100, 177},
                                           OpacityCase{100, 255, 255}));

// Lowering keeps the smaller byte, so repeating a stamp or stamping a lighter tip over it leaves
// the mask as one stamp made it.
TEST(StampBrushMask, PaintingTheSamePlaceTwiceKeepsTheStrongerStamp) {
    BrushMask once, twice;
    once.reset(30, 30);
    twice.reset(30, 30);
    Bitmap tip(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const auto v = static_cast<std::uint8_t>(std::min(255, 20 * (std::abs(x - 6) + std::abs(y - 6))));
            SetRgb(tip, x, y, {v, v, v});
        }
    Bitmap overlay(12, 12);
    StampBrushMask(once, tip, overlay, 5, 5, 60);
    StampBrushMask(twice, tip, overlay, 5, 5, 60);
    StampBrushMask(twice, tip, overlay, 5, 5, 60);
    StampBrushMask(twice, FlatTip(12, 250), overlay, 5, 5, 60);  // a weaker stamp over it changes nothing
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(once.at(x, y), twice.at(x, y)) << x << "," << y;
}

TEST(StampBrushMask, TintsTheOverlayMagentaWhereTheTipPaints) {
    BrushMask mask;
    mask.reset(4, 1);
    Bitmap tip(4, 1);
    SetRgb(tip, 0, 0, {0, 0, 0});
    SetRgb(tip, 1, 0, {249, 40, 100});
    SetRgb(tip, 2, 0, {250, 0, 0});
    SetRgb(tip, 3, 0, {20, 20, 20});
    Bitmap overlay(4, 1);
    SetRgb(overlay, 0, 0, {0, 0, 0});
    SetRgb(overlay, 1, 0, {10, 200, 10});
    SetRgb(overlay, 2, 0, {10, 200, 10});
    SetRgb(overlay, 3, 0, {255, 255, 255});
    // Tip reds 0, 249, 250 and 20 probe where tinting stops: 249 still changes the overlay, 250
    // does not.
    StampBrushMask(mask, tip, overlay, 0, 0, 100);
    EXPECT_EQ(GetRgb(overlay, 0, 0), (Rgb{150, 0, 150}));
    EXPECT_EQ(GetRgb(overlay, 1, 0), (Rgb{10, 120, 50}));
    EXPECT_EQ(GetRgb(overlay, 2, 0), (Rgb{10, 200, 10})) << "red above 249 leaves the overlay";
    EXPECT_EQ(GetRgb(overlay, 3, 0), (Rgb{255, 60, 255}));
}

TEST(StampOnPicture, ASingleClickStampsTheTipAndShowsTheTraceClippedAtTheEdge) {
    BrushMask mask;
    mask.reset(20, 16);
    Bitmap picture = Solid(20, 16, {0, 100, 0});
    // The 10-pixel tip at (14,−3) covers mask columns 14..19 and rows 0..6 once clipped; the box
    // is then 14 − 10 = 4 on the left, with the right and bottom clipped to 20 and 16.
    StampOnPicture(mask, FlatTip(10, 0), picture, 14, -3, 100);
    const std::optional<Rect> box = mask.paintedBox(10);
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, (Rect{4, 0, 20, 16}));
    EXPECT_EQ(mask.at(14, 0), 0);
    EXPECT_EQ(mask.at(19, 6), 0);
    EXPECT_EQ(mask.at(13, 0), 255);
    EXPECT_EQ(mask.at(14, 7), 255);
    EXPECT_EQ(GetRgb(picture, 17, 3), (Rgb{150, 0, 150}));
    EXPECT_EQ(GetRgb(picture, 13, 3), (Rgb{0, 100, 0}));
    EXPECT_EQ(GetRgb(picture, 17, 7), (Rgb{0, 100, 0}));
}

struct TipCase {
    int size;
    bool doubled;
    int side;
};

class BrushTipSide : public ::testing::TestWithParam<TipCase> {};

// Odd sizes round up to even before doubling: 199 gives 200, or 400 doubled, and 5 gives 6, or 12
// doubled.
TEST_P(BrushTipSide, RoundsUpToEvenAndDoubles) {
    Bitmap shape = Solid(200, 200, {0, 0, 0});
    const Bitmap tip = BrushTip(shape, GetParam().size, GetParam().doubled);
    EXPECT_EQ(tip.width(), GetParam().side);
    EXPECT_EQ(tip.height(), GetParam().side);
    // A black bottom-right corner shows the scaled shape reaches the tip's last pixel.
    EXPECT_EQ(GetRgb(tip, tip.width() - 1, tip.height() - 1), (Rgb{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BrushTipSide,
                         ::testing::Values(TipCase{199, true, 400}, TipCase{199, false, 200}, TipCase{99, false, 100},
                                           TipCase{60, false, 60}, TipCase{5, true, 12}));

}  // namespace
}  // namespace mq
