/*
 * Checks the 3 x 3 and 9 x 9 neighbourhood filters against straightforward reference versions and
 * against hand-worked values. Each FilterCase pairs a filter that changes a picture in place with
 * a reference that returns the expected picture from the untouched original. The parameterised
 * suite runs every case over every size with three seeds and names each test after the case and
 * the size. The 9 x 9 filters also take a percent, a mean colour and a RenderHost, so Run9x9 gives
 * each one a fresh RecordingHost. Later tests read a host's counters to pin down pumping, progress
 * and cursor behaviour.
 */
#include "imaging/ops/neighbourhood.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "filter_fixtures.h"
#include "neighbourhood_reference.h"
#include "support/case_name.h"
#include "support/recording_host.h"

namespace mq {
namespace {

using test::RandomPicture;
using test::Solid;
using test::Uniform;

struct Size {
    int w, h;
};

// Sizes around every border case of the 3 x 3 and 9 x 9 windows.
const Size kSizes[] = {{1, 1}, {2, 2}, {3, 3},   {1, 7},   {7, 1},  {4, 12},
                       {8, 9}, {9, 8}, {10, 10}, {17, 13}, {40, 23}};

// One filter under test: name becomes part of the test name through CaseName, filter works in
// place, and reference computes the expected result from a const original without changing it.
struct FilterCase {
    const char* name;
    std::function<void(Bitmap&)> filter;
    std::function<Bitmap(const Bitmap&)> reference;
};

// Adapts a 9 x 9 filter, with its percent and mean, to the one-argument shape of
// FilterCase::filter. The RecordingHost lives only for this call, so whatever it records is
// dropped.
void Run9x9(Bitmap& bmp, void (*filter)(Bitmap&, int, const MeanColour&, RenderHost&), int percent,
            MeanColour mean) {
    test::RecordingHost host;
    filter(bmp, percent, mean, host);
}

// Percents include negatives and values over 100, and means include values outside 0..255, so
// filter and reference must agree on clamping and on negative arithmetic too.
const FilterCase kFilterCases[] = {
    {"Soften", SoftenImage, test::ReferenceSoften},
    {"Blur", Blur3x3, test::ReferenceBlur},
    {"Sharpen", Sharpen3x3, test::ReferenceSharpen},
    {"LocalContrast100",
     [](Bitmap& b) {
         Run9x9(b, EnhanceLocalContrast, 100, {128, 128, 128});
     },
     [](const Bitmap& b) {
         return test::ReferenceLocalContrast(b, 100, {128, 128, 128});
     }},
    {"LocalContrastNegative", [](Bitmap& b) { Run9x9(b, EnhanceLocalContrast, -60, {}); },
     [](const Bitmap& b) { return test::ReferenceLocalContrast(b, -60, {}); }},
    {"LocalContrastOddMeans",
     [](Bitmap& b) {
         Run9x9(b, EnhanceLocalContrast, 37, {0, 255, 30});
     },
     [](const Bitmap& b) {
         return test::ReferenceLocalContrast(b, 37, {0, 255, 30});
     }},
    {"LocalContrastMeansBeyondBytes",
     [](Bitmap& b) {
         Run9x9(b, EnhanceLocalContrast, 45, {-300, 900, 1000});
     },
     [](const Bitmap& b) {
         return test::ReferenceLocalContrast(b, 45, {-300, 900, 1000});
     }},
    {"SelectiveSmooth50",
     [](Bitmap& b) {
         Run9x9(b, SelectiveSmooth, 50, {128, 128, 128});
     },
     [](const Bitmap& b) {
         return test::ReferenceSelectiveSmooth(b, 50, {128, 128, 128});
     }},
    {"SelectiveSmoothStrong", [](Bitmap& b) { Run9x9(b, SelectiveSmooth, 170, {}); },
     [](const Bitmap& b) { return test::ReferenceSelectiveSmooth(b, 170, {}); }},
    {"SelectiveSmoothDarkMeans",
     [](Bitmap& b) {
         Run9x9(b, SelectiveSmooth, -80, {20, 9, 250});
     },
     [](const Bitmap& b) {
         return test::ReferenceSelectiveSmooth(b, -80, {20, 9, 250});
     }},
};

// The parameter is one pairing of a FilterCase with a Size, built by testing::Combine in the
// instantiation below.
class MatchesStraightforward : public testing::TestWithParam<std::tuple<FilterCase, Size>> {};

TEST_P(MatchesStraightforward, OnRandomPictures) {
    const auto& [filter, size] = GetParam();
    // Seed 2 passes the bounds 100 and 140 to RandomPicture, and seeds 1 and 3 pass 0 and 255.
    for (unsigned seed = 1; seed <= 3; ++seed) {
        // Narrow ranges make pixels close to their neighbourhood, wide ones far.
        const Bitmap original =
            RandomPicture(size.w, size.h, seed, seed == 2 ? 100 : 0, seed == 2 ? 140 : 255);
        // The filter runs on a copy so that the reference still receives the unfiltered original.
        Bitmap bmp = original;
        filter.filter(bmp);
        // ASSERT stops at the first seed that differs, and the message names that seed so the case
        // can be reproduced.
        ASSERT_EQ(bmp, filter.reference(original)) << "seed " << seed;
    }
}

// Builds names such as Blur_10x10 from the case name and the size; gtest needs every generated
// name to be distinct.
std::string CaseName(const testing::TestParamInfo<std::tuple<FilterCase, Size>>& info) {
    const FilterCase& filter = std::get<0>(info.param);
    const Size& size = std::get<1>(info.param);
    return std::string(filter.name) + "_" + std::to_string(size.w) + "x" + std::to_string(size.h);
}

INSTANTIATE_TEST_SUITE_P(Filters, MatchesStraightforward,
                         testing::Combine(testing::ValuesIn(kFilterCases),
                                          testing::ValuesIn(kSizes)),
                         CaseName);

// Blur and sharpen never touch the outermost ring of pixels.
class KeepsTheRing : public testing::TestWithParam<void (*)(Bitmap&)> {};

// A 6 x 5 picture has a 4 x 3 interior. The loops compare rows 0 and 4 and columns 0 and 5, and
// the final EXPECT_NE makes sure the interior did change.
TEST_P(KeepsTheRing, OfARandomPicture) {
    const Bitmap original = RandomPicture(6, 5, 9);
    Bitmap bmp = original;
    GetParam()(bmp);
    for (int x = 0; x < 6; ++x)
        for (int y : {0, 4}) EXPECT_EQ(GetRgb(bmp, x, y), GetRgb(original, x, y));
    for (int y = 0; y < 5; ++y)
        for (int x : {0, 5}) EXPECT_EQ(GetRgb(bmp, x, y), GetRgb(original, x, y));
    EXPECT_NE(bmp, original);
}

INSTANTIATE_TEST_SUITE_P(Filters, KeepsTheRing, testing::Values(Blur3x3, Sharpen3x3));

TEST(Sharpen3x3, UniformGreyStays) {
    Bitmap bmp = Uniform(5, 5, 100);
    Sharpen3x3(bmp);
    EXPECT_EQ(bmp, Uniform(5, 5, 100));  // (500 - 100) div 4
}

TEST(Sharpen3x3, BrightPixelAmongGreyGetsBrighterAndItsNeighboursDarker) {
    Bitmap bmp = Uniform(5, 5, 100);
    SetRgb(bmp, 2, 2, {200, 200, 200});
    Sharpen3x3(bmp);
    EXPECT_EQ(GetRgb(bmp, 2, 2).r, 225);  // (1000 - 100) div 4
    EXPECT_EQ(GetRgb(bmp, 1, 1).g, 97);   // (500 - 900 div 8) div 4
}

// Exercises both clamps: the centre goes below 0, and its side neighbour would reach 262 without
// the clamp.
TEST(Sharpen3x3, DarkPixelAmongWhiteBecomesBlackAndBrightOnesClampAt255) {
    Bitmap bmp = Uniform(5, 5, 255);
    SetRgb(bmp, 2, 2, {10, 10, 10});
    Sharpen3x3(bmp);
    EXPECT_EQ(GetRgb(bmp, 2, 2).b, 0);    // 50 - 255 is negative
    EXPECT_EQ(GetRgb(bmp, 1, 2).b, 255);  // (1275 - 1795 div 8) div 4 = 262
}

// Only (0, 0) is non-zero, so the centre's window sums to 17, 8 and 9; dividing by nine and
// truncating gives 1, 0 and 1.
TEST(Blur3x3, MeanOfTheWindowTruncates) {
    Bitmap bmp = Uniform(3, 3, 0);
    SetRgb(bmp, 0, 0, {17, 8, 9});
    Blur3x3(bmp);
    EXPECT_EQ(GetRgb(bmp, 1, 1), (Rgb{1, 0, 1}));
}

// Percent 0 must leave every pixel unchanged, here with a default-constructed MeanColour.
TEST(EnhanceLocalContrast, ZeroPercentLeavesEveryPixel) {
    const Bitmap original = RandomPicture(14, 11, 4);
    Bitmap bmp = original;
    test::RecordingHost host;
    EnhanceLocalContrast(bmp, 0, {}, host);
    EXPECT_EQ(bmp, original);
}

// The white right and bottom margins of the padded copy darken the pixels
// within four of those edges; the top and left margins repeat the picture.
TEST(EnhanceLocalContrast, WhiteMarginsDarkenOnlyTheRightAndBottomEdges) {
    Bitmap bmp = Uniform(16, 14, 90);
    test::RecordingHost host;
    EnhanceLocalContrast(bmp, 100, {90, 90, 90}, host);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 16; ++x) {
            const int v = GetRgb(bmp, x, y).g;
            // On a uniform 90 picture with mean 90, a pixel keeps 90 only when its 9 x 9 window
            // reaches no margin, which means x < 16 - 4 and y < 14 - 4.
            if (x < 12 && y < 10)
                EXPECT_EQ(v, 90) << x << "," << y;
            else
                EXPECT_LT(v, 90) << x << "," << y;
        }
    // Bottom-right corner: 80 neighbours, 56 of them white: Local = (24 * 90
    // + 56 * 255) div 80 = 205, Ref = (410 + 90) div 3 = 166, 90 - 76 = 14.
    EXPECT_EQ(GetRgb(bmp, 15, 13).r, 14);
}

// A busy host on a 50-row picture is pumped twice and gets its cursor switched on and back off. An
// idle host is never pumped and records no progress.
TEST(EnhanceLocalContrast, BusyCursorMeanwhileAndPumpsEvery25RowsOnlyWhileBusy) {
    Bitmap bmp = Uniform(3, 50, 90);
    test::RecordingHost host;
    host.isBusy = true;
    EnhanceLocalContrast(bmp, 10, {}, host);
    EXPECT_EQ(host.pumps, 2);  // after rows 20 and 45
    EXPECT_EQ(host.busyCursorChanges, 2);
    EXPECT_FALSE(host.busyCursor);

    // This second run filters the already filtered picture again, with a host that is not busy.
    test::RecordingHost idle;
    EnhanceLocalContrast(bmp, 10, {}, idle);
    EXPECT_EQ(idle.pumps, 0);
    EXPECT_TRUE(idle.progress.empty());
}

// Even with stop set, the filter runs to the end. The bottom-right pixel shows this, because it is
// last and is darkened by the white margins.
TEST(EnhanceLocalContrast, StopRequestIsNotItsBusiness) {
    Bitmap bmp = Uniform(20, 30, 90);
    test::RecordingHost host;
    host.isBusy = true;
    host.stop = true;
    EnhanceLocalContrast(bmp, 100, {90, 90, 90}, host);
    EXPECT_LT(GetRgb(bmp, 19, 29).r, 90);  // the last pixel was still filtered
}

// One SelectiveSmooth case: the centre's red is raised by above over a uniform 100 picture, the
// picture is filtered at percent with mean 128, and expected is the red that results.
struct SmoothCase {
    const char* name;
    int above;  // how far the centre lies above its uniform neighbourhood
    int percent;
    int expected;
};

// A pixel 10 above its neighbourhood is close to it and smoothed; one 80
// above stands out (half of the mean 128 is 64) and is pushed further away.
const SmoothCase kSmoothCases[] = {
    {"CloseMovesToward", 10, 50, 105},       {"CloseFullyToward", 10, 100, 100},
    {"FarMovesAway", 80, 50, 220},           {"FarClampsAt255", 80, 100, 255},
    {"JustWithinHalfTheMean", 64, 100, 100}, {"JustBeyondHalfTheMean", 65, 10, 171},
};

class SelectiveSmoothCase : public testing::TestWithParam<SmoothCase> {};

TEST_P(SelectiveSmoothCase, MovesTheCentre) {
    const SmoothCase& c = GetParam();
    Bitmap bmp = Uniform(20, 20, 100);
    // Only red is raised, and the uint8_t cast limits above to at most 155.
    SetRgb(bmp, 5, 6, {std::uint8_t(100 + c.above), 100, 100});
    test::RecordingHost host;
    SelectiveSmooth(bmp, c.percent, {128, 128, 128}, host);
    EXPECT_EQ(GetRgb(bmp, 5, 6).r, c.expected);
    // Green, which equals its neighbourhood, is checked to stay at 100.
    EXPECT_EQ(GetRgb(bmp, 5, 6).g, 100);
}

INSTANTIATE_TEST_SUITE_P(Neighbourhood, SelectiveSmoothCase, testing::ValuesIn(kSmoothCases),
                         test::CaseName());

// Red at 80 above stands out, so all three channels are pushed away by half their own distance at
// percent 50: red 180 goes to 220, green 110 to 115 and blue 90 to 85.
TEST(SelectiveSmooth, OneChannelStandingOutPushesAllThreeAway) {
    Bitmap bmp = Uniform(20, 20, 100);
    SetRgb(bmp, 5, 6, {180, 110, 90});
    test::RecordingHost host;
    SelectiveSmooth(bmp, 50, {128, 128, 128}, host);
    EXPECT_EQ(GetRgb(bmp, 5, 6), (Rgb{220, 115, 85}));
}

// The cursor starts busy. One recorded change that ends with busyCursor false shows the filter
// sets the default cursor exactly once, with no pumps or progress even though the host is busy.
TEST(SelectiveSmooth, NeitherPumpsNorShowsProgressAndPutsTheDefaultCursorBack) {
    Bitmap bmp = Uniform(4, 60, 90);
    test::RecordingHost host;
    host.isBusy = true;
    host.busyCursor = true;
    SelectiveSmooth(bmp, 10, {}, host);
    EXPECT_EQ(host.pumps, 0);
    EXPECT_TRUE(host.progress.empty());
    EXPECT_EQ(host.busyCursorChanges, 1);
    EXPECT_FALSE(host.busyCursor);
}

}  // namespace
}  // namespace mq
