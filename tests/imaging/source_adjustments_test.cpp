// The source modification's adjustments: each slider's stage matches its
// filter, the stages run in their order, and nothing moved changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "imaging/headless_host.h"
#include "imaging/ops/median.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/source_adjustments.h"
#include "support/case_name.h"
#include "support/small_photo.h"

namespace mq {
namespace {

// The same mean colour goes to AdjustSource and to the EnhanceLocalContrast expectations, so both
// use one value.
const MeanColour kMean{100, 120, 90};

Bitmap Adjusted(const SourceAdjustments& a) {
    Bitmap picture = test::SmallPhoto(40, 30);
    HeadlessHost host;
    AdjustSource(picture, a, kMean, host);
    return picture;
}

struct StageCase {
    const char* name;
    // Judging by the cases, the fields are brightness, contrast, saturation, sharpness and
    // simplification, in that order.
    SourceAdjustments adjustments;
    std::function<void(Bitmap&)> expected;  // the same work done filter by filter
};

class Stages : public testing::TestWithParam<StageCase> {};

TEST_P(Stages, MatchTheirFiltersInOrder) {
    const StageCase& c = GetParam();
    Bitmap expected = test::SmallPhoto(40, 30);
    c.expected(expected);
    EXPECT_EQ(Adjusted(c.adjustments), expected);
}

HeadlessHost& Host() {
    // Lambdas with no captures reach one shared host through this function.
    static HeadlessHost host;
    return host;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Stages,
    testing::Values(
        StageCase{"NothingMoved", {}, [](Bitmap&) {}},
        StageCase{"Brightness", {40, 0, 0, 0, 0}, [](Bitmap& p) { ChangeBrightness(p, 40); }},
        StageCase{"LowerContrastTowardGrey", {0, -30, 0, 0, 0}, [](Bitmap& p) { ChangeContrast(p, 127, -30); }},
        StageCase{"HigherContrastIsLocalContrastOfTwiceIt", {0, 100, 0, 0, 0},
                  [](Bitmap& p) { EnhanceLocalContrast(p, 200, kMean, Host()); }},
        StageCase{"Saturation", {0, 0, -60, 0, 0}, [](Bitmap& p) { ChangeSaturation(p, -60, Host()); }},
        StageCase{"SharpenTwice", {0, 0, 0, 2, 0},
                  [](Bitmap& p) {
                      Sharpen3x3(p);
                      Sharpen3x3(p);
                  }},
        StageCase{"MinusThreeSoftensThrice", {0, 0, 0, -3, 0},
                  [](Bitmap& p) {
                      // Sharpness -3 softens three times, and each step below -3 adds one blur
                      // before the softening.
                      for (int i = 0; i < 3; ++i) SoftenImage(p);
                  }},
        StageCase{"MinusFourBlursOnceThenSoftensThrice", {0, 0, 0, -4, 0},
                  [](Bitmap& p) {
                      Blur3x3(p);
                      for (int i = 0; i < 3; ++i) SoftenImage(p);
                  }},
        StageCase{"MinusFiveBlursTwiceThenSoftensThrice", {0, 0, 0, -5, 0},
                  [](Bitmap& p) {
                      Blur3x3(p);
                      Blur3x3(p);
                      for (int i = 0; i < 3; ++i) SoftenImage(p);
                  }},
        StageCase{"SimplificationOneIsAThreeWideMedian", {0, 0, 0, 0, 1},
                  [](Bitmap& p) { p = MedianFilter(p, 3, Host()); }},
        StageCase{"AllInTheirOrder", {-20, 35, 50, 1, 4},
                  [](Bitmap& p) {
                      // The median runs first, then brightness, contrast, saturation and
                      // sharpening.
                      p = MedianFilter(p, 6, Host());
                      ChangeBrightness(p, -20);
                      EnhanceLocalContrast(p, 70, kMean, Host());
                      ChangeSaturation(p, 50, Host());
                      Sharpen3x3(p);
                  }}),
    test::CaseName());

TEST(SourceAdjustments, LowestContrastFlattensEveryChannelToGrey) {
    // Contrast -100 is expected to bring every channel of every pixel to 127.
    const Bitmap flat = Adjusted({0, -100, 0, 0, 0});
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x) ASSERT_EQ(GetRgb(flat, x, y), (Rgb{127, 127, 127})) << x << "," << y;
}

}  // namespace
}  // namespace mq
