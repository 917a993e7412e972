/*
 * Checks Canvas24's basic drawing (setPixel, fillRect, lineTo, copyBlock, stretchDraw) and the
 * BlockAt helper, mostly as table cases. Each DrawCase carries a name, a starting picture as
 * character art, an action on the canvas and the expected art. test::Drawn runs the action, and
 * the result must match. The fillRect box cases instead compare against the same box painted pixel
 * by pixel with setPixel. Cases reach far outside the picture, up to the ends of the int range, to
 * show that clipping neither wraps nor paints stray pixels.
 */
#include "imaging/canvas24.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "support/case_name.h"
#include "support/canvas_case.h"
#include "support/pixel_art.h"

namespace mq {
namespace {

using test::Art;
using test::FromArt;
using test::Ink;
using test::ToArt;

using DrawCase = test::CanvasCase;

class DrawTest : public testing::TestWithParam<DrawCase> {};

TEST_P(DrawTest, GivesThePicture) { EXPECT_EQ(test::Drawn(GetParam()), GetParam().after); }

// Art is a list of rows, so kBlank3x2 is three pixels wide and two high.
const Art kBlank3x2{"...", "..."};
const Art kBlank5x4{".....", ".....", ".....", "....."};
const Art kBlank6x4{"......", "......", "......", "......"};

// Points off the picture, as far as INT_MIN or INT_MAX, must leave the blank untouched.
DrawCase Pixel(const char* name, int x, int y, Art after) {
    return {name, kBlank3x2, [=](Canvas24& c) { c.setPixel(x, y, Ink('A')); }, std::move(after)};
}

INSTANTIATE_TEST_SUITE_P(SetPixel, DrawTest,
                         testing::Values(Pixel("inside", 1, 1, {"...", ".A."}),
                                         Pixel("topLeft", 0, 0, {"A..", "..."}),
                                         Pixel("bottomRight", 2, 1, {"...", "..A"}),
                                         Pixel("leftOfPicture", -1, 0, kBlank3x2),
                                         Pixel("rightOfPicture", 3, 0, kBlank3x2),
                                         Pixel("belowPicture", 0, 2, kBlank3x2),
                                         Pixel("abovePicture", 0, -1, kBlank3x2),
                                         Pixel("farOutside", INT_MIN, INT_MAX, kBlank3x2)),
                         test::CaseName());

// Rects are {left, top, right, bottom} with right and bottom excluded: {1, 1, 3, 3} paints columns
// 1-2 of rows 1-2, and a reversed or zero-width rect paints nothing.
DrawCase Fill(const char* name, Rect r, Art after) {
    return {name, kBlank5x4, [=](Canvas24& c) { c.fillRect(r, Ink('#')); }, std::move(after)};
}

INSTANTIATE_TEST_SUITE_P(
    FillRect, DrawTest,
    testing::Values(Fill("inner", {1, 1, 3, 3}, {".....", ".##..", ".##..", "....."}),
                    Fill("rightAndBottomExcluded", {0, 0, 1, 1},
                         {"#....", ".....", ".....", "....."}),
                    Fill("zeroWidth", {2, 0, 2, 4}, kBlank5x4),
                    Fill("reversed", {3, 3, 1, 1}, kBlank5x4),
                    Fill("partlyOutside", {3, 2, 9, 9}, {".....", ".....", "...##", "...##"}),
                    Fill("beyondRightEdge", {5, 0, 7, 4}, kBlank5x4),
                    Fill("coversEverything", {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                         {"#####", "#####", "#####", "#####"})),
    test::CaseName());

struct BoxCase {
    const char* name;
    Rect box;
    int width, height;
};

class FillRectBoxTest : public testing::TestWithParam<BoxCase> {};

// Boxes wider than the sixteen pixels fillRect lays at a time, and ones of a
// few pixels, give the pixels painted one by one inside the picture: inside
// it, across each edge and corner, beyond it, and on pictures one pixel wide
// or high.
TEST_P(FillRectBoxTest, PaintsTheBoxClippedToThePicture) {
    const BoxCase& c = GetParam();
    const Rgb red{200, 10, 10};
    Bitmap expected(c.width, c.height), filled(c.width, c.height);
    Canvas24 reference(expected);
    for (int y = c.box.top; y < c.box.bottom; ++y)
        for (int x = c.box.left; x < c.box.right; ++x) reference.setPixel(x, y, red);
    Canvas24(filled).fillRect(c.box, red);
    EXPECT_EQ(filled, expected);
}

// Box widths straddle sixteen, as in "oneBlockAndOnePixel" (3 to 20 is 17 pixels), so both the
// whole-block part and the tail are checked.
INSTANTIATE_TEST_SUITE_P(Boxes, FillRectBoxTest,
                         testing::Values(BoxCase{"inside", {15, 10, 25, 20}, 41, 33},
                                         BoxCase{"oneBlockAndOnePixel", {3, 2, 20, 9}, 41, 33},
                                         BoxCase{"acrossTheTopLeftCorner", {-4, -5, 8, 7}, 41, 33},
                                         BoxCase{"acrossTheBottomRightCorner", {32, 24, 46, 38}, 41, 33},
                                         BoxCase{"wholePicture", {-20, -24, 60, 56}, 41, 33},
                                         BoxCase{"beyondTheRight", {55, 5, 65, 15}, 41, 33},
                                         BoxCase{"justLeftOfThePicture", {-4, 8, 0, 12}, 41, 33},
                                         BoxCase{"oneRowPicture", {7, -3, 13, 3}, 41, 1},
                                         BoxCase{"oneColumnPicture", {-3, 7, 3, 13}, 1, 33}),
                         test::CaseName());

// The start pixel is drawn and the end pixel is not: "rightward" paints x 0..3, "leftward" paints
// x 4..1, and a line to its own start paints nothing.
DrawCase Line(const char* name, Point from, Point to, Art after) {
    return {name, kBlank6x4,
            [=](Canvas24& c) {
                c.moveTo(from.x, from.y);
                c.lineTo(to.x, to.y);
            },
            std::move(after)};
}

// Pixels follow the unclipped line: in "clippedAtBothEnds" the slope is 1/3 and y = -1 + (x + 3)/3
// rounds to 0, 0, 1, 1, 1, 2 for x 0..5. In "halfwayStepsAwayFromStart", y = 0.5 at x = 2 goes to
// row 1.
INSTANTIATE_TEST_SUITE_P(
    LineTo, DrawTest,
    testing::Values(
        Line("rightward", {0, 1}, {4, 1}, {"......", "####..", "......", "......"}),
        Line("leftward", {4, 1}, {0, 1}, {"......", ".####.", "......", "......"}),
        Line("downward", {2, 0}, {2, 3}, {"..#...", "..#...", "..#...", "......"}),
        Line("upward", {2, 3}, {2, 0}, {"......", "..#...", "..#...", "..#..."}),
        Line("toItsOwnStart", {2, 2}, {2, 2}, kBlank6x4),
        Line("diagonal", {0, 0}, {3, 3}, {"#.....", ".#....", "..#...", "......"}),
        Line("shallow", {0, 0}, {5, 2}, {"##....", "..##..", "....#.", "......"}),
        Line("shallowBackwards", {5, 2}, {0, 0}, {".#....", "..##..", "....##", "......"}),
        Line("halfwayStepsAwayFromStart", {0, 0}, {4, 1}, {"##....", "..##..", "......", "......"}),
        Line("steep", {1, 0}, {2, 3}, {".#....", ".#....", "..#...", "......"}),
        Line("clippedAtBothEnds", {-3, -1}, {9, 3}, {"##....", "..###.", ".....#", "......"}),
        Line("acrossTheIntRange", {INT_MIN, 1}, {INT_MAX, 1},
             {"......", "######", "......", "......"}),
        Line("longDiagonal", {-1000000000, -1000000000}, {1000000000, 1000000000},
             {"#.....", ".#....", "..#...", "...#.."}),
        Line("outsideThePicture", {-5, -1}, {10, -1}, kBlank6x4)),
    test::CaseName());

// The default pen is '#'. (3, 0) is painted only as the second line's start, because the first
// line leaves out its end, and the second line stops before (3, 3).
TEST(Canvas24, PenMovesToEachEndAndDrawsInItsColour) {
    Bitmap bmp = FromArt(kBlank6x4);
    Canvas24 canvas(bmp);
    EXPECT_EQ(canvas.penColour(), Ink('#'));
    canvas.setPenColour(Ink('P'));
    canvas.moveTo(0, 0);
    canvas.lineTo(3, 0);
    EXPECT_EQ(canvas.penPosition(), (Point{3, 0}));
    canvas.lineTo(3, 3);
    EXPECT_EQ(canvas.penPosition(), (Point{3, 3}));
    EXPECT_EQ(ToArt(bmp), (Art{"PPPP..", "...P..", "...P..", "......"}));
}

const Art kSource{"ABC", "DEF"};
const Art kBlank5x3{".....", ".....", "....."};

// The `from` block of the source is placed with its corner at `at`, and source pixels outside it
// are skipped. In "blockBeforeSource", the corner (-1, -1) maps to (0, 0), so source (0, 0) 'A'
// lands at (1, 1).
DrawCase Copy(const char* name, Point at, Rect from, Art after) {
    return {name, kBlank5x3, [=](Canvas24& c) { c.copyBlock(at.x, at.y, FromArt(kSource), from); },
            std::move(after)};
}

INSTANTIATE_TEST_SUITE_P(
    CopyBlock, DrawTest,
    testing::Values(Copy("whole", {1, 1}, {0, 0, 3, 2}, {".....", ".ABC.", ".DEF."}),
                    Copy("aboveAndLeftOfTarget", {-1, -1}, {0, 0, 3, 2},
                         {"EF...", ".....", "....."}),
                    Copy("pastTargetCorner", {4, 2}, {0, 0, 3, 2}, {".....", ".....", "....A"}),
                    Copy("blockBeyondSource", {0, 0}, {1, 0, 5, 3}, {"BC...", "EF...", "....."}),
                    Copy("blockBeforeSource", {0, 0}, {-1, -1, 2, 1}, {".....", ".AB..", "....."}),
                    Copy("emptyBlock", {0, 0}, {2, 0, 2, 2}, kBlank5x3),
                    Copy("farAway", {INT_MAX, 0}, {0, 0, 3, 2}, kBlank5x3)),
    test::CaseName());

// Source and target are the same bitmap and overlap. "right" gives AABCD rather than a smeared
// AAAAA, so each direction must read pixels before overwriting them.
DrawCase SelfCopy(const char* name, Art before, Point at, Rect from, Art after) {
    return {name, std::move(before),
            [=](Canvas24& c) { c.copyBlock(at.x, at.y, c.bitmap(), from); }, std::move(after)};
}

INSTANTIATE_TEST_SUITE_P(
    CopyWithinOnePicture, DrawTest,
    testing::Values(
        SelfCopy("right", {"ABCD."}, {1, 0}, {0, 0, 4, 1}, {"AABCD"}),
        SelfCopy("left", {".ABCD"}, {0, 0}, {1, 0, 5, 1}, {"ABCDD"}),
        SelfCopy("down", {"A", "B", "C", "."}, {0, 1}, {0, 0, 1, 3}, {"A", "A", "B", "C"}),
        SelfCopy("up", {".", "A", "B", "C"}, {0, 0}, {0, 1, 1, 4}, {"A", "B", "C", "C"})),
    test::CaseName());

// In "fiveToTwo", d = 0 takes 1·5 div 4 = 1 (B) and d = 1 takes 3·5 div 4 = 3 (D). In
// "clippedKeepsTheMapping", picture column 0 is destination pixel 2, so it gets C.
DrawCase Stretch(const char* name, Art src, Art before, Rect to, Art after) {
    return {name, std::move(before), [=](Canvas24& c) { c.stretchDraw(to, FromArt(src)); },
            std::move(after)};
}

// Destination pixel d takes source pixel (2·d + 1)·srcSize div (2·dstSize).
INSTANTIATE_TEST_SUITE_P(
    StretchDraw, DrawTest,
    testing::Values(Stretch("twoToFour", {"AB"}, {"...."}, {0, 0, 4, 1}, {"AABB"}),
                    Stretch("threeToTwo", {"ABC"}, {".."}, {0, 0, 2, 1}, {"AC"}),
                    Stretch("fourToThree", {"ABCD"}, {"..."}, {0, 0, 3, 1}, {"ACD"}),
                    Stretch("fiveToTwo", {"ABCDE"}, {".."}, {0, 0, 2, 1}, {"BD"}),
                    Stretch("oneToThree", {"A"}, {"..."}, {0, 0, 3, 1}, {"AAA"}),
                    Stretch("sameSize", {"ABC"}, {"..."}, {0, 0, 3, 1}, {"ABC"}),
                    Stretch("rowsTwoToFour", {"A", "B"}, {".", ".", ".", "."}, {0, 0, 1, 4},
                            {"A", "A", "B", "B"}),
                    Stretch("rowsFourToThree", {"A", "B", "C", "D"}, {".", ".", "."}, {0, 0, 1, 3},
                            {"A", "C", "D"}),
                    Stretch("intoInnerRect", {"AB", "CD"}, {"......", "......", "......", "......"},
                            {1, 1, 5, 4}, {"......", ".AABB.", ".CCDD.", ".CCDD."}),
                    Stretch("clippedKeepsTheMapping", {"ABCD"}, {"...."}, {-2, 0, 2, 1}, {"CD.."}),
                    Stretch("emptyRect", {"AB"}, {"...."}, {1, 0, 1, 1}, {"...."}),
                    Stretch("reversedRect", {"AB"}, {"...."}, {3, 0, 0, 1}, {"...."})),
    test::CaseName());

// A source with no columns leaves the picture as it was.
TEST(Canvas24, StretchOfEmptyPictureDrawsNothing) {
    Bitmap bmp = FromArt({"..."});
    Canvas24(bmp).stretchDraw({0, 0, 3, 1}, Bitmap(0, 4));
    EXPECT_EQ(ToArt(bmp), (Art{"..."}));
}

// BlockAt gives {x, y, x + width, y + height}, with each edge clamped to int. INT_MAX - 1 + 10
// becomes INT_MAX, and both edges of a block starting at -3·INT_MAX become INT_MIN.
TEST(Canvas24, BlockAtKeepsEdgesInIntRange) {
    EXPECT_EQ(BlockAt(2, 3, 4, 5), (Rect{2, 3, 6, 8}));
    EXPECT_EQ(BlockAt(INT_MAX - 1, 0, 10, 1), (Rect{INT_MAX - 1, 0, INT_MAX, 1}));
    EXPECT_EQ(BlockAt(-3LL * INT_MAX, 0, 10, 1), (Rect{INT_MIN, 0, INT_MIN, 1}));
}

}  // namespace
}  // namespace mq
