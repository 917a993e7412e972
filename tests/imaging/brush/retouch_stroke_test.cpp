/*
 * Tests a retouch stroke from begin and stamps to FinishStroke, using a renderer that inverts
 * colours. Stamps draw a visible trace on the result and mark a mask. FinishStroke widens the
 * painted pixels by 10 on each side, clips that box to the result and hands the renderer the
 * source's part of it, shifted by the frame offsets. The rendered colours go back only where the
 * mask was painted, weighted by the stamp opacity. Afterwards the mask is cleared and the tip
 * released, and no box is returned when nothing landed on the picture.
 */
#include "imaging/brush/retouch_stroke.h"

#include <gtest/gtest.h>

#include "imaging/filter_fixtures.h"

namespace mq {
namespace {

using test::Solid;

// The rendering of the tests: the area's colours inverted, and what the
// renderer was handed.
struct Inverting {
    // calls counts the renderer's runs; area and dst keep copies of the two bitmaps as they
    // arrived, before dst is overwritten.
    int calls = 0;
    Bitmap area, dst;

    StrokeRenderer renderer() {
        return [this](Bitmap& a, Bitmap& d) {
            ++calls;
            area = a;
            dst = d;
            for (int y = 0; y < d.height(); ++y)
                for (int x = 0; x < d.width(); ++x) {
                    const Rgb c = GetRgb(a, x, y);
                    SetRgb(d, x, y, {std::uint8_t(255 - c.r), std::uint8_t(255 - c.g), std::uint8_t(255 - c.b)});
                }
        };
    }
};

// A fixed seed of 7, with channels limited to 40..215 so that no value sits at either end.
Bitmap Source(int w, int h) { return test::RandomPicture(w, h, 7, 40, 215); }

Rgb Inverted(Rgb c) { return {std::uint8_t(255 - c.r), std::uint8_t(255 - c.g), std::uint8_t(255 - c.b)}; }

int Distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

struct OpacityCase {
    int opacity;
    int atMost;  // the largest change in a channel at the tip's middle, of 255 - 2 x 40
};

class StrokeOpacity : public testing::TestWithParam<OpacityCase> {};

TEST_P(StrokeOpacity, TheMiddleOfTheTipTakesTheEffectByTheOpacity) {
    const Bitmap source = Source(120, 90);
    Bitmap result = source;
    RetouchStroke stroke;
    // A 40-pixel tip stamped at (60, 45) reaches rows 25..64 at most, so (60, 5) lies outside it.
    stroke.begin(result, RetouchTipShape(), 40, false);
    stroke.stamp(result, 60, 45, GetParam().opacity);
    Inverting render;
    ASSERT_TRUE(FinishStroke(stroke, result, source, 0, 0, false, render.renderer()));
    const Rgb middle = GetRgb(result, 60, 45), was = GetRgb(source, 60, 45);
    if (GetParam().opacity == 100) {
        EXPECT_EQ(middle, Inverted(was));
    }
    EXPECT_LE(Distance(middle, was), GetParam().atMost);
    EXPECT_EQ(GetRgb(result, 60, 5), GetRgb(source, 60, 5)) << "outside the tip the result stays";
}

// At 5 % the mask keeps at least 242 of 255: a change of at most 13 x 175 / 255.
INSTANTIATE_TEST_SUITE_P(Opacities, StrokeOpacity, testing::Values(OpacityCase{100, 255}, OpacityCase{5, 9}));

TEST(FinishStroke, RendersTheSourcesBoxAndRemovesTheTrace) {
    const Bitmap source = Source(100, 80);
    Bitmap result = Solid(100, 80, {10, 20, 30});
    const Bitmap before = result;
    RetouchStroke stroke;
    stroke.begin(result, Solid(200, 200, {0, 0, 0}), 10, false);
    stroke.stamp(result, 30, 30, 100);
    stroke.stamp(result, 50, 30, 100);
    // While painting, the 10-pixel black tip at full opacity shows as 150, 0, 150 at the stamp.
    EXPECT_EQ(GetRgb(result, 30, 30), (Rgb{150, 0, 150})) << "the trace shows while painting";
    Inverting render;
    const std::optional<Rect> box = FinishStroke(stroke, result, source, 0, 0, false, render.renderer());
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, (Rect{15, 15, 64, 44}));  // painted 25..54 x 25..34
    EXPECT_EQ(render.calls, 1);
    // 49 x 29 is the box's 64 - 15 by 44 - 15: the painted 25..54 x 25..34 widened by 10 on each
    // side.
    Bitmap expectedArea(49, 29);
    Canvas24(expectedArea).copyBlock(0, 0, source, *box);
    EXPECT_EQ(render.area, expectedArea);
    EXPECT_EQ(render.dst, render.area) << "the renderer gets a copy of the area";
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool painted = ((x >= 25 && x < 35) || (x >= 45 && x < 55)) && y >= 25 && y < 35;
            ASSERT_EQ(GetRgb(result, x, y), painted ? Inverted(GetRgb(source, x, y)) : GetRgb(before, x, y))
                << x << "," << y;
        }
    EXPECT_FALSE(stroke.tip);
    // paintedBox(10) finds no box once the mask is cleared, and the mask keeps the result's width.
    EXPECT_FALSE(stroke.mask.paintedBox(10)) << "the mask is unpainted for the next stroke";
    EXPECT_EQ(stroke.mask.width(), 100);
}

TEST(FinishStroke, PaintingTheSamePlaceTwiceDoesNotStrengthenTheEffect) {
    const Bitmap source = Source(80, 60);
    const auto strokeWith = [&](int stamps) {
        Bitmap result = Solid(80, 60, {200, 200, 200});
        RetouchStroke stroke;
        stroke.begin(result, RetouchTipShape(), 30, false);
        // Four stamps at opacity 50 on the same spot give the same result as one, so the mask does
        // not add up over stamps.
        for (int i = 0; i < stamps; ++i) stroke.stamp(result, 40, 30, 50);
        Inverting render;
        FinishStroke(stroke, result, source, 0, 0, false, render.renderer());
        return result;
    };
    EXPECT_EQ(strokeWith(1), strokeWith(4));
}

TEST(FinishStroke, AReleaseOffThePictureRendersNothing) {
    const Bitmap source = Source(50, 40);
    Bitmap result = Solid(50, 40, {9, 9, 9});
    RetouchStroke stroke;
    stroke.begin(result, Solid(200, 200, {0, 0, 0}), 10, false);
    // The stamp lands wholly off the 50 x 40 picture, so no pixel is painted.
    stroke.stamp(result, 200, -100, 100);
    Inverting render;
    EXPECT_FALSE(FinishStroke(stroke, result, source, 0, 0, false, render.renderer()));
    EXPECT_EQ(render.calls, 0);
    EXPECT_EQ(result, Solid(50, 40, {9, 9, 9}));
    EXPECT_FALSE(stroke.tip);
}

TEST(FinishStroke, AStrokeAtTheEdgeIsClippedThere) {
    const Bitmap source = Source(60, 50);
    Bitmap result = source;
    RetouchStroke stroke;
    stroke.begin(result, Solid(200, 200, {0, 0, 0}), 20, false);
    stroke.stamp(result, 58, 2, 100);
    Inverting render;
    const std::optional<Rect> box = FinishStroke(stroke, result, source, 0, 0, false, render.renderer());
    ASSERT_TRUE(box);
    // The stamp at (58, 2) paints 48..59 x 0..11 after clipping; widened by 10 this is 38..69 x
    // 0..21, clipped on the right to 60, so the area is 22 wide.
    EXPECT_EQ(*box, (Rect{38, 0, 60, 21}));
    EXPECT_EQ(render.area.width(), 22);
    EXPECT_EQ(GetRgb(result, 59, 0), Inverted(GetRgb(source, 59, 0)));
}

// A framed result is larger than the source: the area comes from the source
// shifted by the frame's width, white where the box lies on the frame.
TEST(FinishStroke, AFramedResultTakesTheSourceShiftedByTheFrame) {
    const Bitmap source = Source(40, 30);
    Bitmap result = Solid(60, 50, {0, 0, 0});
    RetouchStroke stroke;
    stroke.begin(result, Solid(200, 200, {0, 0, 0}), 4, false);
    stroke.stamp(result, 14, 14, 100);  // painted 12..15: source pixels 2..5
    Inverting render;
    const std::optional<Rect> box = FinishStroke(stroke, result, source, 10, 10, false, render.renderer());
    ASSERT_TRUE(box);
    // With offsets 10, 10 the box corner (2, 2) maps to source (-8, -8), which lies off the source
    // and so is white, and area (12, 12) maps to source (4, 4).
    EXPECT_EQ(*box, (Rect{2, 2, 25, 25}));
    EXPECT_EQ(GetRgb(render.area, 0, 0), (Rgb{255, 255, 255})) << "on the frame, beyond the source";
    EXPECT_EQ(GetRgb(render.area, 12, 12), GetRgb(source, 4, 4));
    EXPECT_EQ(GetRgb(result, 14, 14), Inverted(GetRgb(source, 4, 4)));
}

TEST(FinishStroke, TheMergeGetsTheTraceFreeResultsPartAsItsSecondPicture) {
    const Bitmap source = Source(40, 30);
    Bitmap result = Solid(40, 30, {1, 2, 3});
    RetouchStroke stroke;
    stroke.begin(result, Solid(200, 200, {0, 0, 0}), 4, false);
    stroke.stamp(result, 20, 15, 100);
    Bitmap handed;
    // With the merge flag set, the renderer's second bitmap is the result's box without the trace:
    // the painted 18..21 x 13..16 widened by 10 gives 23 x 23 of the original colour.
    FinishStroke(stroke, result, source, 0, 0, true, [&](Bitmap&, Bitmap& d) { handed = d; });
    EXPECT_EQ(handed, Solid(23, 23, {1, 2, 3}));
}

TEST(TipPreview, FadesTheTipTowardWhiteAndCentresIt) {
    const Bitmap shape = Solid(200, 200, {0, 0, 0});
    const Bitmap full = TipPreview(shape, 50, 100);
    EXPECT_EQ(GetRgb(full, 100, 100), (Rgb{0, 0, 0}));
    EXPECT_EQ(GetRgb(full, 75, 75), (Rgb{0, 0, 0}));
    EXPECT_EQ(GetRgb(full, 74, 75), (Rgb{255, 255, 255}));
    EXPECT_EQ(GetRgb(full, 125, 125), (Rgb{255, 255, 255}));
    // At opacity 40, black fades to 255 - 255 x 40 / 100 = 153; at 100 it stays black over the
    // 50-pixel tip centred at 100, on x 75..124.
    EXPECT_EQ(GetRgb(TipPreview(shape, 50, 40), 100, 100), (Rgb{153, 153, 153}));
}

TEST(RetouchTipShape, IsDarkInTheMiddleAndWhiteAtTheBorder) {
    const Bitmap shape = RetouchTipShape();
    ASSERT_EQ(shape.width(), 200);
    EXPECT_EQ(GetRgb(shape, 100, 100), (Rgb{0, 0, 0}));
    EXPECT_EQ(GetRgb(shape, 0, 100), (Rgb{255, 255, 255}));
    EXPECT_EQ(GetRgb(shape, 0, 0), (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace mq
