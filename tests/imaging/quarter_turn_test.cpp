/*
 * Checks the two quarter-turn routines on pixel art and on generated pictures. Rotate90Copy turns
 * clockwise for any positive direction and counter-clockwise otherwise, sizing the destination to
 * the turned shape. Rotate90InPlace turns clockwise for 90 and counter-clockwise for any other
 * value. Clockwise, a source pixel (x, y) lands at (h-1-y, x); counter-clockwise it lands at (y,
 * w-1-x). A turn whose new height would pass kMaxRows throws PictureLimitError and leaves the
 * picture as it was.
 */
#include "imaging/ops/quarter_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/pixel_art.h"

namespace mq {
namespace {

using test::Art;
using test::FromArt;
using test::ToArt;

const Art kThreeByTwo{"ABC", "DEF"};
const Art kClockwise{"DA", "EB", "FC"};         // the top row becomes the right column
const Art kCounterClockwise{"CF", "BE", "AD"};  // the top row becomes the left column

struct QuarterCase {
    const char* name;
    bool inPlace;
    int value;  // Direction of Rotate90Copy, Degrees of Rotate90InPlace
    Art result;
};

void PrintTo(const QuarterCase& c, std::ostream* os) { *os << c.name; }

class QuarterTurnTest : public testing::TestWithParam<QuarterCase> {};

TEST_P(QuarterTurnTest, TurnsThreeByTwo) {
    const QuarterCase& c = GetParam();
    Bitmap bmp = FromArt(kThreeByTwo);
    if (c.inPlace) {
        Rotate90InPlace(bmp, c.value);
    } else {
        // The 7 by 7 destination has the wrong size, so the copy must resize it, and the source is
        // checked to be untouched.
        Bitmap dst(7, 7);
        Rotate90Copy(c.value, bmp, dst);
        EXPECT_EQ(ToArt(bmp), kThreeByTwo);
        bmp = dst;
    }
    EXPECT_EQ(ToArt(bmp), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuarterTurnTest,
    testing::Values(QuarterCase{"copyDirectionOne", false, 1, kClockwise},
                    QuarterCase{"copyAnyPositiveDirection", false, 5, kClockwise},
                    QuarterCase{"copyDirectionZero", false, 0, kCounterClockwise},
                    QuarterCase{"copyDirectionMinusOne", false, -1, kCounterClockwise},
                    QuarterCase{"inPlaceNinety", true, 90, kClockwise},
                    QuarterCase{"inPlaceMinusNinety", true, -90, kCounterClockwise},
                    QuarterCase{"inPlaceAnyOtherValue", true, 180, kCounterClockwise}),
    test::CaseName());

TEST(Rotate90Copy, FillsADestinationOfTheTurnedSizeAndMayTurnItsOwnSource) {
    const Bitmap src = FromArt(kThreeByTwo);
    Bitmap sized = FromArt({"##", "##", "##"});
    Rotate90Copy(1, src, sized);
    EXPECT_EQ(ToArt(sized), kClockwise);
    // With source and destination as one object, the turn must still come out whole.
    Bitmap same = src;
    Rotate90Copy(-1, same, same);
    EXPECT_EQ(ToArt(same), kCounterClockwise);
}

struct RoundTripCase {
    const char* name;
    std::vector<int> turns;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class QuarterRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(QuarterRoundTripTest, RestoresThePicture) {
    // Larger than one copying tile, and of odd sizes.
    Bitmap start(131, 70);
    // Each pixel's channels come from x, y and x^y. Since x reaches only 130 and y 69, all values
    // fit a byte and every pixel differs from the others.
    for (int y = 0; y < start.height(); ++y)
        for (int x = 0; x < start.width(); ++x)
            SetRgb(start, x, y, {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y)});
    Bitmap bmp = start;
    // Four quarter turns either way, or one each way, must give back the start, so a misplaced
    // pixel anywhere shows.
    for (const int degrees : GetParam().turns) Rotate90InPlace(bmp, degrees);
    EXPECT_EQ(bmp, start);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarterRoundTripTest,
                         testing::Values(RoundTripCase{"fourClockwise", {90, 90, 90, 90}},
                                         RoundTripCase{"fourCounterClockwise",
                                                       {-90, -90, -90, -90}},
                                         RoundTripCase{"thereAndBack", {90, -90}}),
                         test::CaseName());

TEST(QuarterTurn, LargePictureMatchesTheMapping) {
    Bitmap src(150, 97);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            SetRgb(src, x, y, {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x + y)});
    Bitmap cw, ccw;
    Rotate90Copy(1, src, cw);
    Rotate90Copy(-1, src, ccw);
    ASSERT_EQ(cw.width(), 97);
    ASSERT_EQ(cw.height(), 150);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            // For example, source (0, 0) lands clockwise at (96, 0), the top-right of the 97-wide
            // result, and counter-clockwise at (0, 149), its bottom-left.
            ASSERT_EQ(GetRgb(cw, 96 - y, x), GetRgb(src, x, y));
            ASSERT_EQ(GetRgb(ccw, y, 149 - x), GetRgb(src, x, y));
        }
}

TEST(QuarterTurn, RefusesATurnBeyondTheRowLimit) {
    // One column past kMaxRows, so either turn would give that many rows.
    Bitmap wide(kMaxRows + 1, 2);
    SetRgb(wide, 0, 0, {1, 2, 3});
    Bitmap dst;
    EXPECT_THROW(Rotate90Copy(1, wide, dst), PictureLimitError);
    EXPECT_THROW(Rotate90InPlace(wide, 90), PictureLimitError);
    // After both throws the width and the marked pixel are as before, so neither turn altered the
    // picture before refusing.
    EXPECT_EQ(wide.width(), kMaxRows + 1);
    EXPECT_EQ(GetRgb(wide, 0, 0), (Rgb{1, 2, 3}));
}

TEST(QuarterTurn, EmptyPictureTurnsToEmpty) {
    Bitmap bmp(0, 4);
    // A picture with no columns still swaps its sizes: 0 by 4 becomes 4 by 0.
    Rotate90InPlace(bmp, 90);
    EXPECT_EQ(bmp.width(), 4);
    EXPECT_EQ(bmp.height(), 0);
}

}  // namespace
}  // namespace mq
