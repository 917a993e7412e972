/*
 * Checks Canvas24::floodFill on small pictures drawn as character art and on one very large
 * picture. Each FillCase turns its art into a bitmap, fills from the start point over the given
 * surface colour with ink 'F', and compares the result back as art. The cases cover walls,
 * diagonal gaps, exact colour matching, starts off the picture or off the surface, and a surface
 * already of the fill colour. The spiral test checks that one long connected region is filled
 * completely and that nothing else is painted.
 */
#include <gtest/gtest.h>

#include <string>

#include "imaging/canvas24.h"
#include "support/case_name.h"
#include "support/pixel_art.h"

namespace mq {
namespace {

using test::Art;
using test::FromArt;
using test::Ink;
using test::ToArt;

// A picture, the start point and the colour filled over, the picture after;
// the fill colour is always 'F'.
struct FillCase {
    const char* name;
    Art before;
    Point start;
    char surface;
    Art after;
};

// gtest prints a failing parameter through this overload, so failures name the case instead of
// dumping its bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FloodFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FloodFillTest, FillsTheConnectedSurface) {
    const FillCase& c = GetParam();
    Bitmap bmp = FromArt(c.before);
    // The surface colour is passed explicitly rather than read from the start pixel, which is why
    // a start of another colour ("startNotOfTheSurface") leaves the picture unchanged.
    Canvas24(bmp).floodFill(c.start.x, c.start.y, Ink(c.surface), Ink('F'));
    EXPECT_EQ(ToArt(bmp), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas24, FloodFillTest,
    testing::Values(
        FillCase{"wholePicture", {"...", "..."}, {1, 1}, '.', {"FFF", "FFF"}},
        FillCase{"stopsAtOtherColours", {".#.", ".#.", "..."}, {0, 0}, '.', {"F#F", "F#F", "FFF"}},
        FillCase{"diagonalIsNotConnected", {".#", "#."}, {0, 0}, '.', {"F#", "#."}},
        FillCase{"onlyTheExactColour", {"AAB", "ABA"}, {0, 0}, 'A', {"FFB", "FBA"}},
        FillCase{"reachesBackAroundAWall", {"....", ".##.", "..#.", "###."}, {0, 2}, '.',
                 {"FFFF", "F##F", "FF#F", "###F"}},
        FillCase{"concaveSpansBelow", {".#.#.", ".#.#.", "....."}, {4, 0}, '.',
                 {"F#F#F", "F#F#F", "FFFFF"}},
        FillCase{"startNotOfTheSurface", {"A..", "..."}, {0, 0}, '.', {"A..", "..."}},
        FillCase{"startOutsideLeft", {"..", ".."}, {-1, 0}, '.', {"..", ".."}},
        FillCase{"startOutsideBelow", {"..", ".."}, {0, 2}, '.', {"..", ".."}},
        FillCase{"startOutsideRight", {"..", ".."}, {2, 1}, '.', {"..", ".."}},
        FillCase{"surfaceIsTheFill", {"FF.", "..."}, {0, 0}, 'F', {"FF.", "..."}},
        FillCase{"oneColumn", {".", ".", "#", "."}, {0, 1}, '.', {"F", "F", "#", "."}},
        FillCase{"oneRow", {"..#.."}, {4, 0}, '.', {"..#FF"}}),
    test::CaseName());

// A one-pixel corridor winding inwards through a 4000 x 4000 picture of
// walls: 8 million pixels in one region, each reached from the one before.
TEST(Canvas24, FloodFillFollowsALongSpiral) {
    constexpr int kSide = 4000;
    Bitmap bmp(kSide, kSide);
    bmp.fill(0);
    const Rgb corridor{255, 255, 255}, fill{1, 2, 3};
    long long carved = 0;
    // Corner pixels are reached twice, once by a row and once by a column, so the early return
    // keeps `carved` a count of distinct pixels that can equal `filled`.
    const auto carve = [&](int x, int y) {
        if (GetRgb(bmp, x, y) == corridor) return;
        SetRgb(bmp, x, y, corridor);
        ++carved;
    };
    // Each ring sits two pixels inside the last, so one wall pixel stays between neighbouring
    // rings: the first ring runs x 1..3998 on y 1, and the next starts at (3, 3).
    for (int l = 1, t = 1, r = kSide - 2, b = kSide - 2; l <= r && t <= b; l += 2, t += 2, r -= 2, b -= 2) {
        for (int x = l; x <= r; ++x) carve(x, t);
        for (int y = t; y <= b; ++y) carve(r, y);
        if (t + 2 <= b)
            for (int x = r; x >= l; --x) carve(x, b);
        if (l + 2 <= r) {
            // The left column stops at t + 2, leaving (l, t + 1) as wall, so the ring does not
            // close on its own top row.
            for (int y = b; y >= t + 2; --y) carve(l, y);
            // Bridges the wall from the left column to the next ring's top row, e.g. (2, 3) joins
            // (1, 3) to (3, 3) in the outermost ring.
            carve(l + 1, t + 2);  // into the next ring
        }
    }

    Canvas24(bmp).floodFill(1, 1, corridor, fill);

    long long filled = 0, left = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Rgb c = GetRgb(bmp, x, y);
            filled += c == fill;
            left += c == corridor;
        }
    EXPECT_GT(carved, 7'000'000);
    // Equal counts plus no corridor left mean every carved pixel was filled, and the black walls
    // took no fill colour.
    EXPECT_EQ(filled, carved);
    EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace mq
