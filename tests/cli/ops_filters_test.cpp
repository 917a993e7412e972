/*
 * Checks the colour and filter rows: each is registered with its routine's argument names in order
 * and has a summary. Running a row through the registry gives the same picture as calling the
 * routine directly. The direct calls use a 12 x 9 gradient in which every pixel differs, so
 * swapped arguments or a wrong output picture would show.
 */
#include <gtest/gtest.h>

#include "cli/op_registry.h"
#include "imaging/headless_host.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/median.h"
#include "support/case_name.h"
#include "support/op_runs.h"

namespace mq::cli {
namespace {

// One expected row: its name and its --args names, in the order the routine takes them.
struct Registered {
    const char* name;
    std::vector<std::string> argNames;
};

const Registered kRegistered[] = {
    {"InvertColours", {}},
    {"ChangeSaturation", {"Percent"}},
    {"ChangeContrast", {"Pivot", "Percent"}},
    {"ChangeBrightness", {"Percent"}},
    {"EnhanceColours", {}},
    {"ComputeMeanColour", {}},
    {"SoftenImage", {}},
    {"Blur3x3", {}},
    {"Sharpen3x3", {}},
    {"EnhanceLocalContrast", {"Percent"}},
    {"SelectiveSmooth", {"Percent"}},
    {"TileContrast", {"Strength"}},
    {"HistogramMedianFilter", {"N", "Pass", "Passes"}},
    {"MedianFilter", {"Size"}},
    {"EqualizeHistogram", {"ExponentHundredths"}},
    {"SharpenImage", {"Amount"}},
};

class FilterOps : public testing::TestWithParam<Registered> {};

TEST_P(FilterOps, RegisteredWithTheRoutinesArguments) {
    OpRegistry registry;
    RegisterAllOps(registry);
    const OpRow* op = registry.find(GetParam().name);
    ASSERT_NE(op, nullptr);
    // The comparison is on the whole vector, so a change in argument order also fails.
    EXPECT_EQ(op->argNames(), GetParam().argNames);
    EXPECT_FALSE(op->summary.empty());
}

INSTANTIATE_TEST_SUITE_P(Cli, FilterOps, testing::ValuesIn(kRegistered),
                         test::CaseName());

// Red is 20·x (0..220) and green is 25·y (0..200), with blue fixed at 77, so no two pixels are
// alike.
Bitmap Gradient() {
    Bitmap bmp(12, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            SetRgb(bmp, x, y, {std::uint8_t(20 * x), std::uint8_t(25 * y), 77});
    return bmp;
}

TEST(FilterOpRuns, PassArgumentsInTheRoutinesOrder) {
    Bitmap expected = Gradient();
    // The routine takes the pivot before the percent, so the row's {100, 40} must reach it in that
    // order.
    ChangeContrast(expected, 100, 40);
    EXPECT_EQ(test::RunRegisteredOp("ChangeContrast", Gradient(), {100, 40}), expected);
}

TEST(FilterOpRuns, MedianFilterGivesItsNewPicture) {
    HeadlessHost host;
    // MedianFilter returns a new picture instead of changing its input, and the row must return
    // that picture.
    EXPECT_EQ(test::RunRegisteredOp("MedianFilter", Gradient(), {5}), MedianFilter(Gradient(), 5, host));
}

// The mean of 10 and 11 (and likewise for the other two channels) comes out as 10. The output
// keeps the source's size of 2 x 1, filled with that colour.
TEST(FilterOpRuns, MeanColourBecomesAPictureOfTheSourcesSize) {
    Bitmap bmp(2, 1);
    SetRgb(bmp, 0, 0, {10, 20, 30});
    SetRgb(bmp, 1, 0, {11, 21, 31});
    const Bitmap out = test::RunRegisteredOp("ComputeMeanColour", bmp, {});
    ASSERT_EQ(out.width(), 2);
    EXPECT_EQ(GetRgb(out, 1, 0), (Rgb{10, 20, 30}));
}

}  // namespace
}  // namespace mq::cli
