// Pencil sketch 1: edge and tone pixels, the grain rows, the patch flag, the
// smoothing of white specks, and the run around the drawing.
#include <initializer_list>
#include <set>

#include <gtest/gtest.h>

#include "imaging/random.h"
#include "imaging/resources/catalogue.h"
#include "imaging/sketch/paint_pencil_sketch.h"
#include "sketch_fixtures.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::Red;

// A grain picture of 512 columns whose row r has the grey greys[r].
Bitmap Grain(std::initializer_list<int> greys) { return test::GreyRows(greys, 512); }
Bitmap FlatGrain(int grey) { return Grain({grey, grey, grey, grey, grey, grey}); }

const EffectParameters kDefaults{25, 100, 80, 160, 25};

Bitmap Draw(const Bitmap& src, const EffectParameters& params, const Bitmap& grain, bool soften,
            test::RecordingHost& host) {
    Bitmap dst;
    PaintPencilSketch(src, dst, params, grain, {.soften = soften}, test::TestRun(host, test::ProgramGenerator()));
    return dst;
}

Bitmap Draw(const Bitmap& src, const EffectParameters& params, const Bitmap& grain, bool soften = true) {
    test::RecordingHost host;
    return Draw(src, params, grain, soften, host);
}

// One inner pixel (1, 1) of a 3 x 3 picture, drawn at (0, 0): grey 100 with
// its left neighbour (40, 50, 60) or (47, 53, 68), the pixel above (90, 100,
// 110) and the upper-left and lower-left ones equal to it.
Bitmap OnePixel(Rgb left) {
    Bitmap bmp(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) SetRgb(bmp, x, y, {100, 100, 100});
    SetRgb(bmp, 0, 1, left);
    SetRgb(bmp, 1, 0, {90, 100, 110});
    return bmp;
}

struct PixelCase {
    const char* name;
    Rgb left;
    EffectParameters params;
    Rgb drawn;
};

class PencilPixel : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PencilPixel, DrawsTheInnerPixelUpAndLeft) {
    const PixelCase& c = GetParam();
    // Without the soften option: the patch flag stays clear at this pixel
    // (the first draw after seeding is 78) and no speck is smoothed.
    const Bitmap dst = Draw(OnePixel(c.left), c.params, FlatGrain(100), false);
    EXPECT_EQ(GetRgb(dst, 0, 0), c.drawn);
    EXPECT_TRUE(test::WhiteExcept(dst, [](int x, int y) { return x == 0 && y == 0; }));
}

// Edge pixels (P1 = 0 makes every pixel one): E1 = (150 + 0) div 4 = 37,
// E2 = (20 + 0) div 4 = 5, so with P2 = 100 the left neighbour is shifted by
// 255 - 200 - 42 = 13 to (53, 63, 73), grey 63.
// Tone pixels (P1 = 255): L = 100 against the grain's 100, so o = 0 + 66 +
// (100 x 25) div 64 - 25 = 80 on the left neighbour in steps of 10, (40, 50,
// 60), whose grey is 50.
INSTANTIATE_TEST_SUITE_P(
    Pixels, PencilPixel,
    ::testing::Values(PixelCase{"EdgeInFullColour", {40, 50, 60}, {0, 100, 100, 160, 25}, {53, 63, 73}},
                      PixelCase{"EdgeInGrey", {40, 50, 60}, {0, 100, 0, 160, 25}, {63, 63, 63}},
                      PixelCase{"EdgeHalfColour", {40, 50, 60}, {0, 100, 50, 160, 25}, {58, 63, 68}},
                      PixelCase{"EdgeDarker", {40, 50, 60}, {0, 110, 100, 160, 25}, {33, 43, 53}},
                      PixelCase{"ToneInFullColour", {47, 53, 68}, {255, 100, 100, 160, 25}, {120, 130, 140}},
                      PixelCase{"ToneInGrey", {47, 53, 68}, {255, 100, 0, 160, 25}, {130, 130, 130}},
                      PixelCase{"ToneMostlyColour", {47, 53, 68}, {255, 100, 80, 160, 25}, {122, 130, 138}},
                      PixelCase{"ToneNeutral", {47, 53, 68}, {255, 100, 100, 127, 0}, {40, 50, 60}}),
    test::CaseName());

TEST(PaintPencilSketch, WhitePictureStaysNearlyWhite) {
    const Bitmap dst = Draw(test::Uniform(40, 30, 255), {25, 100, 80, 127, 0},
                            resources::FindPicture("pencil.grain"), false);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (x >= 38 || y >= 28) {
                EXPECT_EQ(GetRgb(dst, x, y), (Rgb{255, 255, 255})) << x << "," << y;
            } else {
                EXPECT_GE(Red(dst, x, y), 250) << x << "," << y;
            }
}

// A uniform grey 128 reads the grain at column 256 and draws 248 - g there:
// rows 0 and 5 of this grain would draw 248, rows 1 .. 4 draw 138 .. 108. A
// row y reads grain row y mod 4 + 1 until a pixel jumps to a random row
// 1 .. 3.
TEST(PaintPencilSketch, GrainRowsFollowThePictureAndJumpAtRandom) {
    const Bitmap grain = Grain({0, 110, 120, 130, 140, 0});
    const int w = 60, h = 50;
    const Bitmap dst = Draw(test::Uniform(w, h, 128), {25, 100, 80, 127, 0}, grain);
    int rowsStartingOnTheirGrainRow = 0, rowsWithAJump = 0;
    for (int y = 1; y < h - 1; ++y) {
        rowsStartingOnTheirGrainRow += Red(dst, 0, y - 1) == 138 - 10 * (y % 4);
        bool jumped = false;
        for (int x = 0; x < w - 2; ++x) {
            const int v = Red(dst, x, y - 1);
            EXPECT_TRUE(v == 108 || v == 118 || v == 128 || v == 138) << x << "," << y - 1 << ": " << v;
            jumped |= v != Red(dst, 0, y - 1);
        }
        rowsWithAJump += jumped;
    }
    EXPECT_GE(rowsStartingOnTheirGrainRow, 40);
    EXPECT_GE(rowsWithAJump, 30);
}

// On a picture of four rows, rows 1 and 2 read grain rows 2 and 3; grain
// row 1 shows only where a pixel jumped, and row 4 (248 - 77 = 171), which
// only the rows could reach, never does.
TEST(PaintPencilSketch, JumpsLandOnGrainRowsOneToThreeBelowTheLast) {
    const Bitmap grain = Grain({0, 110, 120, 130, 77, 0});
    const Bitmap dst = Draw(test::Uniform(200, 4, 128), {25, 100, 80, 127, 0}, grain);
    std::set<int> greys;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 198; ++x) greys.insert(Red(dst, x, y));
    EXPECT_EQ(greys, (std::set<int>{118, 128, 138}));
}

// Without the soften option a tone pixel is lightened by L div 2 while the
// patch flag, redrawn at random, is set: grey 128 against a grain of 128
// draws 120 in steps of 10, and 120 + 64 under the flag.
TEST(PaintPencilSketch, PatchFlagLightensOnlyWithoutSoften) {
    const Bitmap src = test::Uniform(40, 30, 128);
    auto greysOf = [&](bool soften) {
        const Bitmap dst = Draw(src, {25, 100, 80, 127, 0}, FlatGrain(128), soften);
        std::set<int> greys;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 38; ++x) greys.insert(Red(dst, x, y));
        return greys;
    };
    EXPECT_EQ(greysOf(false), (std::set<int>{120, 184}));
    EXPECT_EQ(greysOf(true), (std::set<int>{120}));
}

struct SpeckCase {
    const char* name;
    int picture, grain, lightness;  // a uniform picture, a flat grain and P4
    int drawn;                       // what the drawing holds before smoothing
    int at21, at31;                  // (2, 1) and (3, 1) afterwards
};

class SpeckSmoothing : public ::testing::TestWithParam<SpeckCase> {};

// On 5 x 5 the drawing covers 3 x 3; the white last two rows and columns
// meet it at the inner pixels (3, 1), (3, 2), (1, 3), (2, 3) and (3, 3).
// Pixels of grey 1 or of 254 and more become (2 x themselves + their 8
// neighbours) div 10, the ones before them already smoothed.
TEST_P(SpeckSmoothing, SmoothsNearWhiteAndGreyOne) {
    const SpeckCase& c = GetParam();
    const Bitmap dst = Draw(test::Uniform(5, 5, c.picture), {25, 100, 100, c.lightness, 0}, FlatGrain(c.grain));
    EXPECT_EQ(Red(dst, 0, 0), c.drawn);
    EXPECT_EQ(Red(dst, 2, 1), c.at21);
    EXPECT_EQ(Red(dst, 3, 1), c.at31);
    EXPECT_EQ(Red(dst, 4, 1), 255);  // the outer ring is not smoothed
}

INSTANTIATE_TEST_SUITE_P(
    Greys, SpeckSmoothing,
    // White: 250 + 255 - 253 = 252. Black: 0 - g + 2 x (P4 - 127).
    ::testing::Values(SpeckCase{"NearWhiteSpecks", 255, 253, 127, 252, 252, 254},
                      // (2 + 5 x 1 + 3 x 255) div 10 = 77, then (2 x 255 + 77 + ...) div 10.
                      SpeckCase{"GreyOne", 0, 1, 128, 1, 77, 186},
                      SpeckCase{"GreyTwo", 0, 0, 128, 2, 2, 179}, SpeckCase{"GreyZero", 0, 0, 127, 0, 0, 178}),
    test::CaseName());

TEST(PaintPencilSketch, SameDrawingWhateverTheGeneratorHeld) {
    Bitmap src(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) SetRgb(src, x, y, {std::uint8_t(8 * x), std::uint8_t(12 * y), 70});
    const Bitmap& grain = resources::FindPicture("pencil.grain");
    test::ProgramGenerator().setSeed(1);
    const Bitmap first = Draw(src, kDefaults, grain, false);
    const std::uint32_t after = test::ProgramGenerator().seed();
    test::ProgramGenerator().setSeed(99999);
    EXPECT_EQ(Draw(src, kDefaults, grain, false), first);
    EXPECT_EQ(test::ProgramGenerator().seed(), after);
}

class PencilDraws : public ::testing::TestWithParam<bool> {};

// Every pixel draws Random(100), and on a jump Random(GH - 3) and
// Random(100). Then an edge pixel redraws the patch flag, Random(100), and
// the grain row, Random(GH - 3); a tone pixel takes three draws Random(1),
// which are always 0. P1 = 0 makes every pixel an edge pixel, P1 = 255 none.
TEST_P(PencilDraws, EveryPixelTakesItsDrawsWhetherOrNotTheyShow) {
    const bool edges = GetParam();
    const int w = 17, h = 9, grainHeight = 6;
    Draw(test::Uniform(w, h, 128), {edges ? 0 : 255, 100, 80, 160, 25}, FlatGrain(100));
    RandomGenerator expected(1969);
    for (int n = 0; n < (w - 2) * (h - 2); ++n) {
        if (expected.next(100) >= 92) {
            expected.next(grainHeight - 3);
            expected.next(100);
        }
        if (edges) {
            expected.next(100);
            expected.next(grainHeight - 3);
        } else {
            for (int k = 0; k < 3; ++k) expected.next(1);
        }
    }
    EXPECT_EQ(test::ProgramGenerator().seed(), expected.seed());
}

INSTANTIATE_TEST_SUITE_P(Pixels, PencilDraws, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "EdgePixels" : "TonePixels"; });

TEST(PaintPencilSketch, ReportsAndPumpsEveryRowOnlyWhileBusy) {
    const Bitmap src = test::Uniform(8, 7, 90);
    test::RecordingHost busy;
    busy.isBusy = true;
    Draw(src, kDefaults, FlatGrain(100), true, busy);
    ASSERT_EQ(busy.progress.size(), 5u);
    for (int y = 1; y <= 5; ++y) EXPECT_EQ(busy.progress[y - 1], (test::ProgressCall{y - 1, 4, 2, 3}));
    EXPECT_EQ(busy.pumps, 5);
    test::RecordingHost preview;
    preview.preview = true;
    Draw(src, kDefaults, FlatGrain(100), true, preview);
    EXPECT_TRUE(preview.progress.empty());
    EXPECT_EQ(preview.pumps, 0);
}

TEST(PaintPencilSketch, StopsAtTheStartOfARowInPreviewModeToo) {
    const Bitmap tile = test::Uniform(256, 256, 255);
    const FinishingOptions texture{.texture = true, .tile = &tile};
    const Bitmap src = test::Uniform(8, 7, 90);
    test::RecordingHost preview;
    preview.preview = true;
    preview.stop = true;
    Bitmap dst;
    PaintPencilSketch(src, dst, kDefaults, FlatGrain(100), texture, test::TestRun(preview, test::ProgramGenerator()));
    EXPECT_EQ(dst, test::Uniform(8, 7, 255));  // nothing drawn, no texture
    test::RecordingHost run;
    run.isBusy = true;
    run.stopAtPump = 3;
    PaintPencilSketch(src, dst, kDefaults, FlatGrain(100), texture, test::TestRun(run, test::ProgramGenerator()));
    for (int y = 0; y < 7; ++y) EXPECT_EQ(Red(dst, 3, y) == 255, y >= 2) << y;
}

class PencilOnTiny : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PencilOnTiny, GivesAWhiteSheet) {
    const auto [w, h] = GetParam();
    EXPECT_EQ(Draw(test::Uniform(w, h, 30), kDefaults, FlatGrain(100)), test::Uniform(w, h, 255));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PencilOnTiny,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 7}, std::pair{7, 2}));

TEST(PaintPencilSketch, RefusesASmallGrainAndAWidePicture) {
    test::RecordingHost host;
    Bitmap dst;
    for (auto [w, h] : {std::pair{510, 166}, std::pair{512, 3}})
        EXPECT_THROW(PaintPencilSketch(test::Uniform(5, 5, 0), dst, kDefaults, Bitmap(w, h), {}, test::TestRun(host)),
                     std::invalid_argument)
            << w << " x " << h;
    EXPECT_NO_THROW(PaintPencilSketch(test::Uniform(5, 5, 0), dst, kDefaults, Bitmap(511, 4), {}, test::TestRun(host)));
    EXPECT_THROW(PaintPencilSketch(Bitmap(32769, 3), dst, kDefaults, FlatGrain(100), {}, test::TestRun(host)), PictureLimitError);
}

}  // namespace
}  // namespace mq
