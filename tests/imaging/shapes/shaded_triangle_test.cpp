// The shaded triangle fill: which rows and columns it covers, clipping on
// every side, vertex order, and colours beyond 0..255 kept in range.
#include "imaging/shapes/shaded_triangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/case_name.h"
#include "support/pixel_art.h"

namespace mq {
namespace {

using test::Art;
using test::FromArt;
using test::Ink;
using test::ToArt;

ShadedVertex Flat(int x, int y, char ink = 'A') {
    const Rgb c = Ink(ink);
    return {x, y, float(c.r), float(c.g), float(c.b)};
}

TShadedTriangle Tri(ShadedVertex a, ShadedVertex b, ShadedVertex c) { return {{a, b, c}}; }

struct CoverCase {
    const char* name;
    TShadedTriangle triangle;
    Art after;
};

class ShadeTriangleCover : public testing::TestWithParam<CoverCase> {};

TEST_P(ShadeTriangleCover, FillsTheRowsAndColumnsOfItsRules) {
    Bitmap bmp = FromArt(Art(5, "....."));
    ShadeTriangle(bmp, GetParam().triangle);
    EXPECT_EQ(ToArt(bmp), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadeTriangleCover,
    testing::Values(
        // The upper half has no rows; the bottom row and each run's right end stay out.
        CoverCase{"twoVerticesOnTheTopRow", Tri(Flat(0, 0), Flat(4, 0), Flat(0, 4)),
                  {"AAAA.", "AAA..", "AA...", "A....", "....."}},
        CoverCase{"threeVerticesOnOneRowDrawNothing", Tri(Flat(0, 2), Flat(2, 2), Flat(4, 2)), Art(5, ".....")},
        // Run ends round half to even: 0.5 to 0, 3.5 to 4, 1.5 and 2.5 to 2.
        CoverCase{"pointingDownRoundsHalvesToEven", Tri(Flat(0, 0), Flat(4, 0), Flat(2, 4)),
                  {"AAAA.", "AAAA.", ".AA..", ".....", "....."}},
        CoverCase{"runsWhoseEndsCrossDrawNothing", Tri(Flat(2, 0), Flat(2, 4), Flat(2, 2)), Art(5, ".....")},
        CoverCase{"beyondEverySide", Tri(Flat(-9, -9), Flat(20, -9), Flat(2, 20)), Art(5, "AAAAA")},
        CoverCase{"whollyBelowThePicture", Tri(Flat(0, 6), Flat(4, 6), Flat(2, 9)), Art(5, ".....")}),
    test::CaseName{});

// A triangle with distinct rows gives the same pixels in any vertex order.
TEST(ShadeTriangle, FillsTheSamePixelsInAnyVertexOrder) {
    const std::array<ShadedVertex, 3> v{{{1, 0, 10, 200, 30}, {17, 5, 250, 0, 90}, {4, 13, 60, 60, 255}}};
    std::array<int, 3> order{0, 1, 2};
    Bitmap first;
    do {
        Bitmap bmp(20, 16);
        ShadeTriangle(bmp, Tri(v[order[0]], v[order[1]], v[order[2]]));
        if (first.empty()) first = bmp;
        EXPECT_EQ(bmp, first) << order[0] << order[1] << order[2];
    } while (std::next_permutation(order.begin(), order.end()));
}

// Cut by the picture's edges, a triangle keeps its pixels where they lie,
// with the colours carried to the left edge (within the rounding of where
// the unclipped run starts).
TEST(ShadeTriangle, ClipsOnEverySideKeepingItsColours) {
    const int shift = 30;
    const TShadedTriangle t = Tri({-13, -11, 0, 90, 250}, {17, 3, 250, 40, 0}, {-4, 25, 120, 250, 60});
    TShadedTriangle moved = t;
    for (ShadedVertex& v : moved.v) {
        v.X += shift;
        v.Y += shift;
    }
    Bitmap small(8, 9), large(80, 80);
    ShadeTriangle(small, t);
    ShadeTriangle(large, moved);
    const Rgb white{255, 255, 255};
    int compared = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            const Rgb a = GetRgb(small, x, y), b = GetRgb(large, x + shift, y + shift);
            ASSERT_EQ(a == white, b == white) << x << "," << y;
            EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 30) << x << "," << y;
            ++compared;
        }
    EXPECT_EQ(compared, 72);
}

// Corner colours outside 0..255 are kept in range pixel by pixel; the fill
// goes on to its end.
TEST(ShadeTriangle, KeepsChannelsWithin0To255) {
    Bitmap bmp(6, 6);
    ShadeTriangle(bmp, Tri({0, 0, 400, -50, 128}, {6, 0, 400, -50, 128}, {0, 6, 400, -50, 128}));
    EXPECT_EQ(GetRgb(bmp, 0, 0), (Rgb{255, 0, 128}));
    EXPECT_EQ(GetRgb(bmp, 0, 5), (Rgb{255, 0, 128}));
    EXPECT_EQ(GetRgb(bmp, 5, 5), (Rgb{255, 255, 255}));
}

// Along a run the colour moves from the left edge's toward the right's.
TEST(ShadeTriangle, ShadesBetweenTheCorners) {
    Bitmap bmp(11, 3);
    ShadeTriangle(bmp, Tri({0, 0, 0, 0, 0}, {10, 0, 200, 100, 50}, {0, 2, 0, 0, 0}));
    EXPECT_EQ(GetRgb(bmp, 0, 0), (Rgb{0, 0, 0}));
    const Rgb mid = GetRgb(bmp, 5, 0), late = GetRgb(bmp, 9, 0);
    EXPECT_GT(mid.r, 80);
    EXPECT_LT(mid.r, 110);
    EXPECT_GT(late.r, mid.r);
    EXPECT_GT(late.g, mid.g);
}

}  // namespace
}  // namespace mq
