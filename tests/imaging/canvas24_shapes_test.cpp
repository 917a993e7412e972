// The polygon and ellipse drawing rules: which edge pixels are inside, the
// outline over the fill, clipping, and the runs the engines visit agreeing
// with what the canvas paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/line_walk.h"
#include "imaging/random.h"
#include "imaging/shape_spans.h"
#include "support/case_name.h"
#include "support/canvas_case.h"
#include "support/pixel_art.h"

namespace mq {
namespace {

using test::Art;
using test::FromArt;
using test::Ink;
using test::ToArt;

using ShapeCase = test::CanvasCase;

class ShapeTest : public testing::TestWithParam<ShapeCase> {};

// Outlines are drawn with a pen of their own colour.
TEST_P(ShapeTest, GivesThePicture) { EXPECT_EQ(test::Drawn(GetParam(), Ink('B')), GetParam().after); }

Art Blank(int w, int h) { return Art(h, std::string(w, '.')); }

ShapeCase Polygon(const char* name, Art before, std::vector<Point> v, Art after) {
    return {name, std::move(before), [v](Canvas24& c) { c.polygon(v, Ink('A')); }, std::move(after)};
}

// The fill alone: what a brush paints inside the outline.
ShapeCase PolygonFill(const char* name, Art before, std::vector<Point> v, Art after) {
    return {name, std::move(before),
            [v](Canvas24& c) {
                ShapeSpans spans;
                const Rect all{0, 0, c.bitmap().width(), c.bitmap().height()};
                FillSpans(c.bitmap(), spans.polygonFill(v, all), Ink('A'));
            },
            std::move(after)};
}

INSTANTIATE_TEST_SUITE_P(
    Polygon, ShapeTest,
    testing::Values(
        PolygonFill("rectangleFillKeepsRightAndBottomOut", Blank(5, 4), {{1, 1}, {4, 1}, {4, 3}, {1, 3}},
                    {".....", ".AAA.", ".AAA.", "....."}),
        Polygon("outlineAddsRightAndBottomEdges", Blank(6, 5), {{1, 1}, {4, 1}, {4, 3}, {1, 3}},
                {"......", ".BBBB.", ".BAAB.", ".BBBB.", "......"}),
        PolygonFill("crossingEdgesGiveTwoTriangles", Blank(6, 4), {{0, 0}, {6, 0}, {0, 4}, {6, 4}},
                    {".AAAA.", "..AA..", "..AA..", ".AAAA."}),
        PolygonFill("evenOddLeavesTheDoubleCoveredHole", Blank(6, 6),
                    {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}},
                    {"AAAAAA", "AAAAAA", "AA..AA", "AA..AA", "AAAAAA", "AAAAAA"}),
        PolygonFill("centreOnTheRightSlantStaysOut", Blank(4, 4), {{0, 0}, {4, 0}, {0, 4}},
                    {"AAA.", "AA..", "A...", "...."}),
        Polygon("collinearPointsDrawOnlyTheLine", Blank(5, 3), {{0, 1}, {2, 1}, {4, 1}},
                {".....", "BBBBB", "....."}),
        Polygon("onePointDrawsNothing", Blank(3, 3), {{1, 1}}, Blank(3, 3)),
        Polygon("noPointsDrawNothing", Blank(3, 3), {}, Blank(3, 3)),
        Polygon("clippedOnEverySide", Blank(3, 3), {{-5, -5}, {9, -5}, {9, 9}, {-5, 9}},
                {"AAA", "AAA", "AAA"}),
        Polygon("farOutsideDrawsNothing", Blank(3, 3), {{100, 100}, {200, 100}, {150, 200}}, Blank(3, 3))),
    test::CaseName());

ShapeCase Ellipse(const char* name, Art before, Rect box, std::optional<Rgb> fill, int pen, Art after) {
    return {name, std::move(before), [=](Canvas24& c) { c.ellipse(box, fill, pen); }, std::move(after)};
}

INSTANTIATE_TEST_SUITE_P(
    Ellipse, ShapeTest,
    testing::Values(
        Ellipse("fiveByFiveWithItsOutline", Blank(5, 5), {0, 0, 5, 5}, Ink('A'), 1,
                {".BBB.", "BAAAB", "BAAAB", "BAAAB", ".BBB."}),
        Ellipse("outlineOnlyKeepsTheInside", Art(5, "CCCCC"), {0, 0, 5, 5}, std::nullopt, 1,
                {"CBBBC", "BCCCB", "BCCCB", "BCCCB", "CBBBC"}),
        Ellipse("noPenFillsTheWholeEllipse", Blank(5, 5), {0, 0, 5, 5}, Ink('A'), 0,
                {".AAA.", "AAAAA", "AAAAA", "AAAAA", ".AAA."}),
        Ellipse("onePixelBoxIsAllOutline", Blank(4, 3), {2, 1, 3, 2}, Ink('A'), 1, {"....", "..B.", "...."}),
        Ellipse("flatBoxIsAllOutline", Blank(4, 2), {0, 0, 4, 2}, Ink('A'), 1, {"BBBB", "BBBB"}),
        Ellipse("widePenIsCentredOnTheEdge", Blank(7, 7), {1, 1, 6, 6}, Ink('A'), 2,
                {"..BBB..", ".BBBBB.", "BBAAABB", "BBAAABB", "BBAAABB", ".BBBBB.", "..BBB.."}),
        Ellipse("clippedAboveAndLeft", Blank(3, 3), {-2, -2, 3, 3}, Ink('A'), 1, {"AAB", "AAB", "BB."}),
        Ellipse("emptyBoxDrawsNothing", Blank(3, 3), {2, 0, 2, 3}, Ink('A'), 1, Blank(3, 3)),
        Ellipse("reversedBoxDrawsNothing", Blank(3, 3), {3, 3, 0, 0}, Ink('A'), 1, Blank(3, 3)),
        Ellipse("boxOfTheWholeIntRange", Blank(3, 3), {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Ink('A'), 1,
                {"AAA", "AAA", "AAA"})),
    test::CaseName());

// A 1-pixel outline closes the fill in: no inside pixel has a 4-neighbour
// that is neither inside nor on the outline.
class EllipseOutline : public testing::TestWithParam<Rect> {};

TEST_P(EllipseOutline, LeavesNoGapAndKeepsToTheBox) {
    const Rect box = GetParam();
    Bitmap bmp(60, 40);
    Canvas24 canvas(bmp);
    canvas.setPenColour(Ink('B'));
    canvas.ellipse(box, Ink('A'), 1);
    int inside = 0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            const Rgb c = GetRgb(bmp, x, y);
            const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            if (c != Ink('.')) {
                EXPECT_TRUE(inBox) << x << "," << y;
            }
            if (c != Ink('A')) continue;
            ++inside;
            for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
                EXPECT_NE(GetRgb(bmp, nx, ny), Ink('.')) << "gap beside " << x << "," << y;
        }
    EXPECT_GT(inside, 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, EllipseOutline,
                         testing::Values(Rect{1, 1, 59, 39}, Rect{5, 2, 55, 9}, Rect{20, 1, 27, 39},
                                         Rect{10, 10, 14, 14}, Rect{3, 4, 33, 34}, Rect{2, 2, 41, 5}));

// The runs an engine visits are exactly what the canvas paints with pen and
// brush of one colour, for polygons of every shape, also reaching outside.
TEST(PolygonCover, IsWhatTheCanvasPaintsWithOneColour) {
    RandomGenerator random(77);
    ShapeSpans spans;
    for (int i = 0; i < 300; ++i) {
        std::vector<Point> v(3 + random.next(4));
        for (Point& p : v) p = {random.next(50) - 10, random.next(40) - 8};
        Bitmap painted(30, 24), covered(30, 24);
        Canvas24 canvas(painted);
        canvas.setPenColour(Ink('A'));
        canvas.polygon(v, Ink('A'));
        FillSpans(covered, spans.polygonCover(v, {0, 0, 30, 24}), Ink('A'));
        ASSERT_EQ(ToArt(painted), ToArt(covered)) << "polygon " << i;
    }
}

// The pixels of `clip` a polygon covers, worked pixel by pixel: the fill
// holds the pixels whose centre has an odd number of edge crossings at or
// left of it, (2x + 1)·dy >= 2·xa·dy + (2y + 1 - 2ya)·dx for an edge from a
// down to b (a.y <= y < b.y); the outline adds the canvas's line pixels.
std::vector<std::vector<bool>> CoverByPixels(const std::vector<Point>& v, const Rect& clip, bool outline) {
    using Wide = __int128;
    const int w = clip.right - clip.left, h = clip.bottom - clip.top;
    std::vector<std::vector<bool>> in(h, std::vector<bool>(w, false));
    for (int y = clip.top; y < clip.bottom; ++y)
        for (int x = clip.left; x < clip.right; ++x) {
            bool odd = false;
            for (std::size_t i = 0; i < v.size(); ++i) {
                Point a = v[i], b = v[(i + 1) % v.size()];
                if (a.y > b.y) std::swap(a, b);
                if (y < a.y || y >= b.y) continue;
                const Wide dx = Wide(b.x) - a.x, dy = Wide(b.y) - a.y;
                if ((2 * Wide(x) + 1) * dy >= 2 * Wide(a.x) * dy + (2 * Wide(y) + 1 - 2 * Wide(a.y)) * dx) odd = !odd;
            }
            in[y - clip.top][x - clip.left] = odd;
        }
    if (outline)
        for (std::size_t i = 0; i < v.size(); ++i)
            ForEachLinePixel(v[i], v[(i + 1) % v.size()], clip,
                             [&](int x, int y) { in[y - clip.top][x - clip.left] = true; });
    return in;
}

std::vector<std::vector<bool>> CoverOfRuns(const std::vector<RowSpan>& runs, const Rect& clip) {
    std::vector<std::vector<bool>> in(clip.bottom - clip.top, std::vector<bool>(clip.right - clip.left, false));
    for (const RowSpan& run : runs)
        for (int x = run.x0; x < run.x1; ++x) in.at(run.y - clip.top).at(x - clip.left) = true;
    return in;
}

// Runs of one row never touch, and rows come from the top.
bool RunsAreMaximalAndInOrder(const std::vector<RowSpan>& runs) {
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const RowSpan &a = runs[i - 1], &b = runs[i];
        if (b.y < a.y || (b.y == a.y && b.x0 <= a.x1)) return false;
    }
    return std::all_of(runs.begin(), runs.end(), [](const RowSpan& r) { return r.x0 < r.x1; });
}

struct CoverCase {
    const char* name;
    int vertices;    // up to 8 take the few-edge path where wider than rows of bits
    long long reach;  // how far the vertices lie from the clip's centre
    Rect clip;
};

// Vertices in pairs on either side of the clip's centre, `reach` away along
// a random direction and a few pixels off it, so that every other edge
// passes through the clip however far its ends lie.
std::vector<Point> ThroughTheClip(const CoverCase& c, RandomGenerator& random) {
    const long long cx = (c.clip.left + c.clip.right) / 2, cy = (c.clip.top + c.clip.bottom) / 2;
    const auto at = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    std::vector<Point> v;
    while (static_cast<int>(v.size()) < c.vertices) {
        const double angle = random.nextReal() * 6.283185307179586;
        const long long ux = std::llround(std::cos(angle) * c.reach), uy = std::llround(std::sin(angle) * c.reach);
        const int spread = (c.clip.right - c.clip.left) / 2;
        for (const int side : {1, -1})
            if (static_cast<int>(v.size()) < c.vertices)
                v.push_back({at(cx + side * ux + random.next(2 * spread + 1) - spread),
                             at(cy + side * uy + random.next(2 * spread + 1) - spread)});
    }
    if (random.next(3) == 0) {  // a short edge
        const long long dx = random.next(9) - 4;
        const long long dy = random.next(9) - 4;
        v[1] = {at(v[0].x + dx), at(v[0].y + dy)};
    }
    return v;
}

class PolygonRuns : public testing::TestWithParam<CoverCase> {};

// Fill and cover against the pixel-by-pixel rule, with vertices from near
// the clip to far beyond it (products past 64 bits), clips away from the
// origin, and polygons of few and of many edges.
TEST_P(PolygonRuns, FollowTheCentreRuleAndTheCanvasLines) {
    const CoverCase& c = GetParam();
    RandomGenerator random(31);
    ShapeSpans spans;
    int filled = 0;
    for (int i = 0; i < 150; ++i) {
        const std::vector<Point> v = ThroughTheClip(c, random);
        const std::vector<RowSpan> fill = spans.polygonFill(v, c.clip);
        filled += !fill.empty();
        ASSERT_TRUE(RunsAreMaximalAndInOrder(fill)) << i;
        ASSERT_EQ(CoverOfRuns(fill, c.clip), CoverByPixels(v, c.clip, false)) << "fill " << i;
        const std::vector<RowSpan> cover = spans.polygonCover(v, c.clip);
        ASSERT_TRUE(RunsAreMaximalAndInOrder(cover)) << i;
        ASSERT_EQ(CoverOfRuns(cover, c.clip), CoverByPixels(v, c.clip, true)) << "cover " << i;
    }
    EXPECT_GT(filled, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonRuns,
    testing::Values(CoverCase{"quadsNearTheClip", 4, 25, {5, -7, 45, 23}},
                    CoverCase{"trianglesReachingOut", 3, 400, {-20, 10, 20, 40}},
                    CoverCase{"eightEdgesFarOut", 8, 1 << 20, {100, 200, 140, 230}},
                    CoverCase{"quadsBeyondSixtyFourBits", 4, 3LL << 30, {-1000, 5000, -960, 5030}},
                    CoverCase{"manyEdges", 20, 30, {0, 0, 40, 30}},
                    CoverCase{"manyEdgesBeyondSixtyFourBits", 12, 3LL << 30, {-20, -20, 20, 10}},
                    CoverCase{"quadsOverSeveralWordsOfColumns", 4, 90, {-37, 5, 163, 21}},
                    CoverCase{"quadsWiderThanRowsOfBits", 4, 400, {0, 0, 300, 10}},
                    CoverCase{"manyEdgesWiderThanRowsOfBits", 12, 400, {-10, 3, 290, 11}}),
    test::CaseName());

// Clipping changes nothing inside: a shape drawn on a small picture is the
// same shape drawn on a large one, cut.
TEST(ShapeClipping, GivesTheCutOfTheUnclippedShape) {
    RandomGenerator random(5);
    for (int i = 0; i < 100; ++i) {
        std::vector<Point> v(4);
        for (Point& p : v) p = {random.next(40) - 15, random.next(40) - 15};
        const Rect box{random.next(30) - 12, random.next(30) - 12, random.next(30) - 2, random.next(30) - 2};
        Bitmap small(10, 10), large(40, 40);
        for (Bitmap* bmp : {&small, &large}) {
            Canvas24 canvas(*bmp);
            canvas.setPenColour(Ink('B'));
            const int shift = bmp == &large ? 15 : 0;
            std::vector<Point> moved = v;
            for (Point& p : moved) p = {p.x + shift, p.y + shift};
            canvas.polygon(moved, Ink('A'));
            canvas.setPenColour(Ink('C'));
            canvas.ellipse({box.left + shift, box.top + shift, box.right + shift, box.bottom + shift}, Ink('D'), 1 + i % 3);
        }
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) ASSERT_EQ(GetRgb(small, x, y), GetRgb(large, x + 15, y + 15)) << i;
    }
}

TEST(PolygonPen, StaysWhereItWas) {
    Bitmap bmp(5, 5);
    Canvas24 canvas(bmp);
    canvas.moveTo(3, 4);
    const std::vector<Point> v{{0, 0}, {4, 0}, {0, 4}};
    canvas.polygon(v, Ink('A'));
    EXPECT_EQ(canvas.penPosition(), (Point{3, 4}));
}

}  // namespace
}  // namespace mq
