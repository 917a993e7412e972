// The free-pixel bits against a plain scan of the destination: every range
// of every row and column, on sizes around the 64-bit word, before and
// after pixels are taken.
#include "imaging/region/free_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "imaging/random.h"
#include "support/case_name.h"

namespace mq {
namespace {

struct SizeCase {
    const char* name;
    int w, h;
};

bool White(const Bitmap& bmp, int x, int y) {
    const std::uint8_t* p = bmp.pixel(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

// A white picture with about a third of its pixels painted in a colour
// that has one or two channels at 255.
Bitmap Speckled(int w, int h, RandomGenerator& random) {
    Bitmap bmp(w, h);
    constexpr Rgb kNearWhite[] = {{255, 255, 254}, {254, 255, 255}, {255, 0, 255}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (random.next(3) == 0) SetRgb(bmp, x, y, kNearWhite[random.next(3)]);
    return bmp;
}

enum class Walk { Row, Column };

// What a walk along row or column `line` from a to b lists.
std::vector<int> Listed(const FreePixels& free, Walk walk, int line, int a, int b) {
    std::vector<int> found;
    const auto add = [&](int i) {
        found.push_back(i);
        return true;
    };
    if (walk == Walk::Row) free.forRow(line, a, b, add);
    else free.forColumn(line, a, b, add);
    return found;
}

// Every range [a, b] of every row and column lists exactly the white
// pixels of `bmp` in it, ascending; an empty range (b < a) lists none.
void ExpectMatches(const FreePixels& free, const Bitmap& bmp) {
    const int w = bmp.width(), h = bmp.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(free.isFree(x, y), White(bmp, x, y)) << x << "," << y;
    for (const Walk walk : {Walk::Row, Walk::Column}) {
        const bool rows = walk == Walk::Row;
        for (int line = 0; line < (rows ? h : w); ++line)
            for (int a = 0; a < (rows ? w : h); ++a)
                for (int b = a - 1; b < (rows ? w : h); ++b) {
                    std::vector<int> plain;
                    for (int i = a; i <= b; ++i)
                        if (rows ? White(bmp, i, line) : White(bmp, line, i)) plain.push_back(i);
                    ASSERT_EQ(Listed(free, walk, line, a, b), plain)
                        << (rows ? "row " : "column ") << line << " from " << a << " to " << b;
                }
    }
}

class FreePixelsTest : public testing::TestWithParam<SizeCase> {};

TEST_P(FreePixelsTest, ListsTheWhitePixelsOfEveryRange) {
    RandomGenerator random(11);
    const Bitmap bmp = Speckled(GetParam().w, GetParam().h, random);
    ExpectMatches(FreePixels(bmp), bmp);
}

TEST_P(FreePixelsTest, TakenPixelsAreNoLongerListed) {
    RandomGenerator random(12);
    Bitmap bmp = Speckled(GetParam().w, GetParam().h, random);
    FreePixels free(bmp);
    for (int i = 0; i < bmp.width() * bmp.height() / 4; ++i) {
        const int x = random.next(bmp.width()), y = random.next(bmp.height());
        free.take(x, y);
        SetRgb(bmp, x, y, {254, 254, 254});
    }
    ExpectMatches(free, bmp);
}

// A walk ends at the first position whose visit returns false.
TEST_P(FreePixelsTest, StopsWhereTheVisitSaysSo) {
    const SizeCase& c = GetParam();
    const Bitmap bmp(c.w, c.h);
    const FreePixels free(bmp);
    std::vector<int> seen;
    const auto upToThree = [&](int i) {
        seen.push_back(i);
        return seen.size() < 3;
    };
    free.forRow(0, 0, c.w - 1, upToThree);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(std::min(c.w, 3)));
    seen.clear();
    free.forColumn(c.w - 1, 0, c.h - 1, upToThree);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(std::min(c.h, 3)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FreePixelsTest,
                         testing::Values(SizeCase{"onePixel", 1, 1}, SizeCase{"oneRow", 130, 1},
                                         SizeCase{"oneColumn", 1, 129}, SizeCase{"justUnderAWord", 63, 5},
                                         SizeCase{"oneWord", 64, 64}, SizeCase{"justOverAWord", 65, 66},
                                         SizeCase{"threeWordsTall", 3, 190}),
                         test::CaseName());

}  // namespace
}  // namespace mq
