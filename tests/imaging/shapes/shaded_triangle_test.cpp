// The shaded triangle fill: which rows and columns it covers, clipping on
// every side, vertex order, colours beyond 0..255 kept in range, and the
// fill byte for byte as its rules worked plainly give it.
#include "imaging/shapes/shaded_triangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/random.h"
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

// The fill worked plainly from its rules, channel by channel, each sum
// taken in double precision and kept as a float.
void PlainShade(Bitmap& bmp, TShadedTriangle t) {
    const auto stored = [](double v) { return static_cast<float>(v); };
    const auto height = [&](int from, int to) { return to == from ? 0.001f : stored(double(to) - from); };
    const auto rounded = [](float v) { return static_cast<int>(std::clamp<double>(std::nearbyint(v), -2e9, 2e9)); };
    struct Edge {
        float x, c[3], dx, dc[3];
    };
    const auto edge = [&](const ShadedVertex& a, const ShadedVertex& b, float h) {
        const float from[3] = {a.R, a.G, a.B}, to[3] = {b.R, b.G, b.B};
        Edge e{float(a.X), {from[0], from[1], from[2]}, stored((double(b.X) - a.X) / h), {}};
        for (int i = 0; i < 3; ++i) e.dc[i] = stored((double(to[i]) - from[i]) / h);
        return e;
    };
    const auto advance = [&](Edge& e) {
        e.x = stored(double(e.x) + e.dx);
        for (int i = 0; i < 3; ++i) e.c[i] = stored(double(e.c[i]) + e.dc[i]);
    };
    auto& v = t.v;
    int lowest = v[1].Y > v[0].Y ? 1 : 0;
    if (v[2].Y > v[lowest].Y) lowest = 2;
    if (lowest != 2) std::swap(v[lowest], v[2]);
    if (!(v[1].Y > v[0].Y)) std::swap(v[0], v[1]);
    const float tall = height(v[0].Y, v[2].Y), upper = height(v[0].Y, v[1].Y);
    const bool v1Right = v[1].X > stored((double(v[2].X) - v[0].X) * upper / tall + v[0].X);
    Edge longEdge = edge(v[0], v[2], tall), shortEdge = edge(v[0], v[1], upper);
    Edge& left = v1Right ? longEdge : shortEdge;
    Edge& right = v1Right ? shortEdge : longEdge;
    const auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            if (y > bmp.height() - 1) return false;
            if (y >= 0) {
                float w = stored(double(right.x) - left.x + 1);
                if (w == 0) w = 0.001f;
                float step[3], c[3];
                for (int i = 0; i < 3; ++i) step[i] = stored((double(right.c[i]) - left.c[i]) / w);
                int first = 0;
                if (left.x < 0) {
                    for (int i = 0; i < 3; ++i) c[i] = stored(left.c[i] + double(step[i]) * -double(left.x));
                } else {
                    first = rounded(left.x);
                    for (int i = 0; i < 3; ++i) c[i] = left.c[i];
                }
                const int last = double(right.x) - 1 > bmp.width() - 1 ? bmp.width() - 1 : rounded(right.x) - 1;
                for (int x = first; x <= last; ++x) {
                    const auto byte = [](float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 255.0f)); };
                    SetRgb(bmp, x, y, {byte(c[0]), byte(c[1]), byte(c[2])});
                    for (int i = 0; i < 3; ++i) c[i] = stored(double(c[i]) + step[i]);
                }
            }
            advance(left);
            advance(right);
        }
        return true;
    };
    if (!rows(v[0].Y, v[1].Y)) return;
    shortEdge = edge(v[1], v[2], height(v[1].Y, v[2].Y));
    rows(v[1].Y, v[2].Y);
}

struct PlainCase {
    const char* name;
    int reachX, reachY;  // corners within +-reach of the picture
    float lo, hi;        // corner colours drawn from lo .. hi
    int flatEvery;       // every so many triangles has two corners on one row
};

class ShadeTrianglePlain : public testing::TestWithParam<PlainCase> {};

// Byte for byte the plain fill, on a picture of odd size whose untouched
// pixels show too: corners near it and far beyond it (past 2^23, where
// floats are whole), flat halves, and colours beyond 0..255 in fractions.
TEST_P(ShadeTrianglePlain, GivesThePlainFillByteForByte) {
    const PlainCase& c = GetParam();
    RandomGenerator random(23);
    for (int i = 0; i < 400; ++i) {
        TShadedTriangle t;
        for (ShadedVertex& v : t.v) {
            v.X = static_cast<int>(static_cast<long long>(random.nextReal() * (2.0 * c.reachX + 31)) - c.reachX);
            v.Y = static_cast<int>(static_cast<long long>(random.nextReal() * (2.0 * c.reachY + 19)) - c.reachY);
            v.R = c.lo + float(random.nextReal()) * (c.hi - c.lo);
            v.G = c.lo + float(random.nextReal()) * (c.hi - c.lo);
            v.B = c.lo + float(random.nextReal()) * (c.hi - c.lo);
        }
        if (i % c.flatEvery == 0) t.v[1].Y = t.v[i % 3 == 0 ? 2 : 0].Y;
        Bitmap shaded = FromArt(Art(19, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234")), plain = shaded;
        ShadeTriangle(shaded, t);
        PlainShade(plain, t);
        ASSERT_EQ(shaded, plain) << "triangle " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Corners, ShadeTrianglePlain,
    testing::Values(PlainCase{"nearThePicture", 12, 12, 0, 255, 5}, PlainCase{"reachingOut", 200, 200, -300, 600, 4},
                    PlainCase{"columnsBeyondWholeFloats", 1 << 26, 60, -1000, 1000, 3},
                    PlainCase{"flatColoursOfOneRowEach", 30, 30, 0, 255, 1}),
    test::CaseName{});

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
