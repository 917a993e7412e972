// The colour ink flattening: flat areas take the prepared colours, the outer
// rows and columns keep the softened source, strong steps are inked, the
// rest is shifted by the lightness, and the passes can be stopped.
#include <gtest/gtest.h>

#include "imaging/ops/neighbourhood.h"
#include "imaging/random.h"
#include "imaging/sketch/flatten_colours_with_ink.h"
#include "sketch_fixtures.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::Red;

const EffectParameters kDefaults{30, 30, 10, 127, 0};
const MeanColour kGrey100{100, 100, 100};

// Colours between 40 and 199 that change from pixel to pixel.
Bitmap Pattern(int w, int h) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetRgb(bmp, x, y,
                   {std::uint8_t(40 + (x * 13 + y * 7) % 160), std::uint8_t(40 + (x * 5 + y * 11) % 160),
                    std::uint8_t(40 + (x * 3 + y * 17) % 160)});
    return bmp;
}

Bitmap Softened(Bitmap bmp) {
    SoftenImage(bmp);
    return bmp;
}

Bitmap Flatten(Bitmap src, const EffectParameters& params, test::RecordingHost& host,
               const MeanColour& mean = kGrey100, const FinishingOptions& finish = {}) {
    Bitmap dst;
    FlattenColoursWithInk(src, dst, params, mean, finish, test::TestRun(host, test::ProgramGenerator()));
    return dst;
}

Bitmap Flatten(Bitmap src, const EffectParameters& params, const MeanColour& mean = kGrey100) {
    test::RecordingHost host;
    return Flatten(std::move(src), params, host, mean);
}

struct UniformCase {
    const char* name;
    MeanColour mean;
    int tolerance;  // P1
    int inner;
};

class FlattenUniform : public ::testing::TestWithParam<UniformCase> {};

// Grey 100 is prepared (local contrast against the mean colour, then 25
// percent brighter) into the colour every flat pixel takes: 100 + 38 with a
// mean of 100; with a mean of 0 the reference is (200 + 0) div 3 = 66, so
// 134, then 134 + 30. A pixel equal to its neighbourhood's mean is flat
// even at P1 = 1, a tolerance of 0.
TEST_P(FlattenUniform, FlatAreasTakeThePreparedColour) {
    const UniformCase& c = GetParam();
    const Bitmap dst = Flatten(test::Uniform(30, 30, 100), {c.tolerance, 30, 0, 127, 0}, c.mean);
    for (int y = 4; y <= 18; ++y)
        for (int x = 4; x <= 18; ++x) ASSERT_EQ(GetRgb(dst, x, y), (Rgb{std::uint8_t(c.inner), std::uint8_t(c.inner),
                                                                        std::uint8_t(c.inner)}))
                                          << x << "," << y;
    EXPECT_EQ(Red(dst, 0, 0), 100);
}

INSTANTIATE_TEST_SUITE_P(Means, FlattenUniform,
                         ::testing::Values(UniformCase{"MeanOfThePicture", kGrey100, 30, 138},
                                           UniformCase{"NoTolerance", kGrey100, 1, 138},
                                           UniformCase{"BlackMean", {0, 0, 0}, 30, 164}),
                         test::CaseName());

// The saturation steps pump once a row each; then one pump before every
// flattening pass.
int PumpBeforePass(int height, int pass) { return 2 * height + pass + 1; }

TEST(FlattenColoursWithInk, StopBeforeTheFirstPassLeavesTheSoftenedSource) {
    const Bitmap src = Pattern(20, 16);
    test::RecordingHost host;
    host.stopAtPump = PumpBeforePass(16, 0);
    EXPECT_EQ(Flatten(src, kDefaults, host), Softened(src));
}

// A stop seen as the saturation pumps skips the local contrast, which would
// let the events in every 16 rows: only the two softenings let them in.
TEST(FlattenColoursWithInk, AStopDuringTheSaturationSkipsTheContrast) {
    const Bitmap src = Pattern(20, 16);
    test::RecordingHost host;
    host.stopAtPump = 1;
    EXPECT_EQ(Flatten(src, kDefaults, host), Softened(src));
    EXPECT_EQ(host.eventsLetIn, 2);
}

TEST(FlattenColoursWithInk, OuterRowsAndColumnsKeepTheSoftenedSourceThroughThePasses) {
    const Bitmap src = Pattern(20, 16);
    const Bitmap reference = Softened(src);
    test::RecordingHost host;
    host.stopAtPump = PumpBeforePass(16, 3);  // after three passes, before the ink
    const Bitmap dst = Flatten(src, {255, 30, 10, 127, 0}, host);
    int changed = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool outer = y <= 1 || y == 15 || x <= 1 || x >= 18;
            if (outer) {
                EXPECT_EQ(GetRgb(dst, x, y), GetRgb(reference, x, y)) << x << "," << y;
            } else {
                changed += !(GetRgb(dst, x, y) == GetRgb(reference, x, y));
            }
        }
    EXPECT_GT(changed, 100);
}

// Across the middle row of a uniform grey 100 the first pass flattens
// everything from column 2 into the prepared 138 (columns 0 and 1 keep the
// softened 100). The second reads that: column 2 sees the mean (6 x 100 + 8
// x 138) div 14 = 121, 17 away, and goes back to 100; column 3 sees (3 x 100
// + 11 x 138) div 14 = 129, 9 away, and takes it.
TEST(FlattenColoursWithInk, FlattenedPixelsFeedTheNextPass) {
    test::RecordingHost host;
    host.stopAtPump = PumpBeforePass(30, 2);
    const Bitmap dst = Flatten(test::Uniform(30, 30, 100), {30, 30, 10, 127, 0}, host);
    const int expected[] = {100, 100, 100, 129, 138, 138};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Red(dst, x, 15), expected[x]) << x;
}

// P2 = 255 inks every pixel outside row 0 and column 0 with 98 percent of
// the twice-softened source; the flattening is lost under it.
TEST(FlattenColoursWithInk, FullInkCopiesTheSoftenedSourceAt98Percent) {
    const Bitmap src = Pattern(20, 16);
    const Bitmap once = Softened(src), twice = Softened(once);
    Bitmap expected = once;
    for (int y = 1; y < 16; ++y)
        for (int x = 1; x < 20; ++x)
            for (int c = 0; c < 3; ++c) expected.pixel(x, y)[c] = std::uint8_t(twice.pixel(x, y)[c] * 98 / 100);
    SoftenImage(expected);
    EXPECT_EQ(Flatten(src, {30, 255, 10, 127, 0}), expected);
}

// With P2 = 0 no step of a gentle gradient reaches 255, so nothing is
// inked and every pixel outside row 0 and column 0 is shifted by P4 - 127,
// which the final softening keeps where its whole window was shifted.
TEST(FlattenColoursWithInk, LightnessShiftsThePixelsWithoutInk) {
    Bitmap src(20, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            SetRgb(src, x, y, {std::uint8_t(60 + 3 * x + 2 * y), std::uint8_t(80 + 2 * x + 3 * y),
                               std::uint8_t(100 + x + y)});
    const Bitmap neutral = Flatten(src, {30, 0, 10, 127, 0});
    const Bitmap darker = Flatten(src, {30, 0, 10, 117, 0});
    for (int y = 2; y < 16; ++y)
        for (int x = 2; x < 20; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(darker.pixel(x, y)[c], neutral.pixel(x, y)[c] - 10) << x << "," << y << "," << c;
}

struct TinyCase {
    int width, height;
    bool flattened;
};

class FlattenTiny : public ::testing::TestWithParam<TinyCase> {};

// Below 5 x 4 no pixel is flattened; the ink pass (here the shift of P4 -
// 127 = 10) and the softening still run. At 5 x 4 the one pass flattens
// pixel (2, 2) into the prepared grey 80.
TEST_P(FlattenTiny, InksAndSoftensWithoutFlattening) {
    const auto [w, h, flattened] = GetParam();
    Bitmap unflattened = test::Uniform(w, h, 110);
    for (int x = 0; x < w; ++x) test::SetGrey(unflattened, x, 0, 100);
    for (int y = 0; y < h; ++y) test::SetGrey(unflattened, 0, y, 100);
    SoftenImage(unflattened);
    const Bitmap dst = Flatten(test::Uniform(w, h, 100), {255, 30, 0, 137, 0});
    EXPECT_EQ(dst == unflattened, !flattened);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FlattenTiny,
                         ::testing::Values(TinyCase{4, 4, false}, TinyCase{5, 3, false}, TinyCase{3, 10, false},
                                           TinyCase{1, 1, false}, TinyCase{5, 4, true}));

class FlattenPasses : public ::testing::TestWithParam<int> {};

TEST_P(FlattenPasses, ReportsAndPumpsBeforeEachOfTheP3PlusOnePasses) {
    const int passes = GetParam();
    test::RecordingHost host;
    Flatten(Pattern(9, 7), {30, 30, passes, 127, 0}, host);
    ASSERT_EQ(host.progress.size(), std::size_t(passes + 1));
    for (int k = 0; k <= passes; ++k) EXPECT_EQ(host.progress[k], (test::ProgressCall{k, passes, 1, 1}));
    EXPECT_EQ(host.pumps, 2 * 7 + passes + 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, FlattenPasses, ::testing::Values(0, 1, 100));

TEST(FlattenColoursWithInk, PreviewShowsNoProgressAndPumpsNothing) {
    test::RecordingHost host;
    host.preview = true;
    const Bitmap dst = Flatten(Pattern(9, 7), kDefaults, host);
    EXPECT_TRUE(host.progress.empty());
    EXPECT_EQ(host.pumps, 0);
    EXPECT_EQ(dst, Flatten(Pattern(9, 7), kDefaults));
}

TEST(FlattenColoursWithInk, IgnoresTheSoftenOptionAndEndsWithTheSourceSoftenedTwice) {
    test::ProgramGenerator().setSeed(8);
    Bitmap src = Pattern(12, 10);
    const Bitmap original = src;
    Bitmap plain, softened;
    test::RecordingHost host;
    FlattenColoursWithInk(src, plain, kDefaults, kGrey100, {}, test::TestRun(host, test::ProgramGenerator()));
    EXPECT_EQ(src, Softened(Softened(original)));
    EXPECT_EQ(test::ProgramGenerator().seed(), 1969u);
    src = original;
    FlattenColoursWithInk(src, softened, kDefaults, kGrey100, {.soften = true}, test::TestRun(host, test::ProgramGenerator()));
    EXPECT_EQ(softened, plain);
}

}  // namespace
}  // namespace mq
