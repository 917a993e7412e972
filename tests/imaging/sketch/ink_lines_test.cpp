#include "imaging/sketch/ink_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::ProgressCall;
using test::RecordingHost;
using test::Uniform;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

bool BlackAndWhite(const Bitmap& bmp) {
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            const Rgb c = GetRgb(bmp, x, y);
            if (c != kBlack && c != kWhite) return false;
        }
    return true;
}

// Colours that change in every direction, for the properties that hold on
// any picture.
Bitmap Photo(int w, int h) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetRgb(
                bmp, x, y,
                {static_cast<std::uint8_t>((x * 37 + y * 11) % 256), static_cast<std::uint8_t>((x * y) % 256),
                 static_cast<std::uint8_t>((200 - 3 * x + 5 * y) % 256)});
    return bmp;
}

MeanColour Mean(int v) { return {v, v, v}; }

// ---- ExtractInkLines -------------------------------------------------------

struct ThresholdCase {
    const char* name;
    std::uint8_t grey;
    int mean;
    int p2;
    Rgb expected;
};

class InkThreshold : public ::testing::TestWithParam<ThresholdCase> {};

// Inside a uniform picture of value v the four-times mean of the neighbours
// is 4 v, so each channel's threshold is (4 v + mean + 192 - P2) div 6; the
// pixel turns white when the three add up to less than 3 v. P1 = 0 keeps
// the high-pass stage out (its limit is -75).
TEST_P(InkThreshold, ComparesWithTheNeighbourhoodAndTheMeanColour) {
    const ThresholdCase& c = GetParam();
    Bitmap bmp = Uniform(30, 30, c.grey);
    RecordingHost host;
    ExtractInkLines(bmp, {.P1 = 0, .P2 = c.p2}, Mean(c.mean), test::TestRun(host));
    EXPECT_EQ(GetRgb(bmp, 10, 10), c.expected);
    EXPECT_TRUE(BlackAndWhite(bmp));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InkThreshold,
    ::testing::Values(ThresholdCase{"BrightIsWhite", 100, 100, 160, kWhite},     // 3 x 88 < 300
                      ThresholdCase{"DarkIsBlack", 30, 30, 160, kBlack},         // 3 x 30 = 90
                      ThresholdCase{"LastBlack", 32, 32, 160, kBlack},           // 3 x 32 = 96
                      ThresholdCase{"FirstWhite", 33, 33, 160, kWhite},          // 3 x 32 < 99
                      ThresholdCase{"BrightMeanRaisesIt", 100, 255, 0, kBlack},  // 3 x 141
                      ThresholdCase{"HighP2LowersIt", 30, 30, 255, kWhite}),     // 3 x 14
    test::CaseName());

// A dark uniform picture thresholded white everywhere near the top and left
// (mean 0, P2 = 255): the high-pass sum is 2 (R + G + B) = 60, below
// 5 (40 - 15), on every pixel it reaches.
Bitmap DarkWithHighPass(RecordingHost& host, int h = 20) {
    Bitmap bmp = Uniform(20, h, 10);
    ExtractInkLines(bmp, {.P1 = 40, .P2 = 255}, Mean(0), test::TestRun(host));
    return bmp;
}

TEST(ExtractInkLines, HighPassBlackensDarkDetailButNotTheTwoOuterRings) {
    RecordingHost host;
    const Bitmap bmp = DarkWithHighPass(host);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(GetRgb(bmp, i, 8), kWhite) << "column " << i;
        EXPECT_EQ(GetRgb(bmp, 8, i), kWhite) << "row " << i;
    }
    for (int i : {2, 9, 17}) EXPECT_EQ(GetRgb(bmp, i, i), kBlack) << i;
}

// On a uniform picture of grey v the high-pass sum is 31 (3 v) - 4 (3 v) -
// 25 (3 v) = 6 v: 120 for grey 20, below 5 (40 - 15) = 125, and 126 for 21.
TEST(ExtractInkLines, HighPassLimitSitsBetweenGreys20And21) {
    for (const auto& [grey, expected] : {std::pair{20, kBlack}, std::pair{21, kWhite}}) {
        Bitmap bmp = Uniform(20, 20, static_cast<std::uint8_t>(grey));
        RecordingHost host;
        ExtractInkLines(bmp, {.P1 = 40, .P2 = 255}, Mean(0), test::TestRun(host));
        EXPECT_EQ(GetRgb(bmp, 8, 8), expected) << grey;
    }
}

TEST(ExtractInkLines, AnyPictureBecomesBlackAndWhite) {
    Bitmap bmp = Photo(41, 33);
    RecordingHost host;
    ExtractInkLines(bmp, {.P1 = 40, .P2 = 160}, Mean(120), test::TestRun(host));
    EXPECT_TRUE(BlackAndWhite(bmp));
}

TEST(ExtractInkLines, ReportsEveryTwentyFifthPaddedRowAndPumpsEveryFiftiethWhileBusy) {
    RecordingHost host;
    host.isBusy = true;
    DarkWithHighPass(host, 100);
    // Padded rows r = y + 5: 25, 50, 75 and 100 for rows 20, 45, 70 and 95.
    EXPECT_EQ(host.progress,
              (std::vector<ProgressCall>{
                  {0, 99, 1, 2}, {25, 99, 1, 2}, {50, 99, 1, 2}, {75, 99, 1, 2}, {100, 99, 1, 2}}));
    EXPECT_EQ(host.pumps, 2);
    EXPECT_EQ(host.busyCursorChanges, 2);
    EXPECT_FALSE(host.busyCursor);
}

// After the softened copy, after the padded copy and at row 64 of the high
// pass.
TEST(ExtractInkLines, LetsTheEventsInAfterItsCopiesAndEvery64RowsOfTheHighPassOutsideThePreview) {
    for (const bool preview : {false, true}) {
        RecordingHost host;
        host.preview = preview;
        DarkWithHighPass(host, 100);
        EXPECT_EQ(host.eventsLetIn, preview ? 0 : 3) << preview;
    }
}

TEST(ExtractInkLines, InPreviewNeitherReportsNorPumps) {
    RecordingHost host;
    host.preview = true;
    DarkWithHighPass(host, 100);
    EXPECT_TRUE(host.progress.empty());
    EXPECT_EQ(host.pumps, 0);
}

TEST(ExtractInkLines, AStopKeepsTheRowsNotReachedAndSkipsTheHighPass) {
    RecordingHost host;
    host.isBusy = true;
    host.stopAtPump = 1;  // the pump after row 45
    const Bitmap bmp = DarkWithHighPass(host, 60);
    EXPECT_EQ(GetRgb(bmp, 9, 9), kWhite);  // the high pass would blacken it
    EXPECT_EQ(GetRgb(bmp, 9, 45), kWhite);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(GetRgb(bmp, x, 46), (Rgb{10, 10, 10})) << x;
    EXPECT_EQ(host.progress.back(), (ProgressCall{50, 59, 1, 2}));
    EXPECT_FALSE(host.busyCursor);
}

// ---- DespeckleInk -----------------------------------------------------------

Bitmap WithPixel(Rgb ground, int x, int y, Rgb speck, int w = 15, int h = 15) {
    Bitmap bmp(w, h);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) SetRgb(bmp, u, v, ground);
    SetRgb(bmp, x, y, speck);
    return bmp;
}

struct SpeckCase {
    const char* name;
    Rgb ground, speck;
    int p3;
    bool removed;
};

class Specks : public ::testing::TestWithParam<SpeckCase> {};

// A lone speck weighs 7 of the 175: a black one in white leaves a weighted
// mean of 168 x 255 / 175 = 244.8, removed once 255 - P3 is at most that; a
// white one in black leaves 7 x 255 / 175 = 10.2, removed once P3 reaches it.
// The white margin beyond the edges counts as white, so a black speck in a
// corner goes at the same P3 as one inside.
TEST_P(Specks, GoWhenTheWeightedMeanOfTheirNeighbourhoodPassesTheLimit) {
    const SpeckCase& c = GetParam();
    for (const auto& [x, y] : {std::pair{7, 7}, std::pair{0, 0}}) {
        if (c.ground == kBlack && x == 0) continue;  // the margin is white
        Bitmap bmp = WithPixel(c.ground, x, y, c.speck);
        RecordingHost host;
        DespeckleInk(bmp, {.P3 = c.p3}, test::TestRun(host));
        EXPECT_EQ(GetRgb(bmp, x, y), c.removed ? c.ground : c.speck) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Specks,
                         ::testing::Values(SpeckCase{"BlackStays", kWhite, kBlack, 10, false},
                                           SpeckCase{"BlackGoes", kWhite, kBlack, 11, true},
                                           SpeckCase{"WhiteStays", kBlack, kWhite, 10, false},
                                           SpeckCase{"WhiteGoes", kBlack, kWhite, 11, true}),
                         test::CaseName());

// A plus of five pixels with one more three to the right of its centre
// weighs 7 + 4 x 6 + 4 = 35 of 175 at the centre, so with P3 = 51 the
// centre's weighted mean sits exactly on the limit (175 x 51 = 35 x 255),
// which counts as reached. Its neighbours go too, six changes, and the
// rounds end there.
TEST(DespeckleInk, AWeightedMeanExactlyOnTheLimitCounts) {
    for (const Rgb ground : {kBlack, kWhite}) {
        const Rgb figure = ground == kBlack ? kWhite : kBlack;
        Bitmap bmp = WithPixel(ground, 7, 7, figure);
        for (const auto& [x, y] :
             {std::pair{6, 7}, std::pair{8, 7}, std::pair{7, 6}, std::pair{7, 8}, std::pair{10, 7}})
            SetRgb(bmp, x, y, figure);
        RecordingHost host;
        DespeckleInk(bmp, {.P3 = 51}, test::TestRun(host));
        EXPECT_EQ(GetRgb(bmp, 7, 7), ground);
    }
}

TEST(DespeckleInk, P3ZeroOnlyEndsTheProgressDisplay) {
    const Bitmap speckled = WithPixel(kWhite, 7, 7, kBlack);
    Bitmap bmp = speckled;
    RecordingHost host;
    DespeckleInk(bmp, {.P3 = 0}, test::TestRun(host));
    EXPECT_EQ(bmp, speckled);
    EXPECT_EQ(host.progress, (std::vector<ProgressCall>{{101, 100, 2, 2}}));
}

TEST(DespeckleInk, AStopRaisedBeforehandOnlyEndsTheProgressDisplay) {
    const Bitmap speckled = WithPixel(kWhite, 7, 7, kBlack);
    Bitmap bmp = speckled;
    RecordingHost host;
    host.stop = true;
    DespeckleInk(bmp, {.P3 = 40}, test::TestRun(host));
    EXPECT_EQ(bmp, speckled);
    EXPECT_EQ(host.progress, (std::vector<ProgressCall>{{101, 100, 2, 2}}));
}

TEST(DespeckleInk, ACleanPictureCostsOneRound) {
    Bitmap bmp = Uniform(15, 15, 255);
    RecordingHost host;
    host.isBusy = true;
    DespeckleInk(bmp, {.P3 = 40}, test::TestRun(host));
    EXPECT_EQ(bmp, Uniform(15, 15, 255));
    EXPECT_EQ(host.progress, (std::vector<ProgressCall>{{0, 150, 2, 2}, {0, 150, 2, 2}, {101, 100, 2, 2}}));
}

// Twenty specks are enough to call for a second round, which finds nothing
// left; green and blue follow red.
TEST(DespeckleInk, RoundsGoOnWhileARoundChangesTwentyPixelsOrMore) {
    Bitmap bmp = Uniform(100, 15, 255);
    for (int i = 0; i < 20; ++i) SetRgb(bmp, 2 + 5 * i % 96, 3 + 8 * (i / 19), kBlack);
    RecordingHost host;
    host.isBusy = true;
    DespeckleInk(bmp, {.P3 = 40}, test::TestRun(host));
    EXPECT_EQ(bmp, Uniform(100, 15, 255));
    EXPECT_EQ(host.progress,
              (std::vector<ProgressCall>{{0, 150, 2, 2}, {0, 150, 2, 2}, {15, 150, 2, 2}, {101, 100, 2, 2}}));
}

TEST(DespeckleInk, AStopKeepsTheChangesSoFarInBlackAndWhite) {
    Bitmap bmp = Uniform(15, 60, 255);
    SetRgb(bmp, 7, 0, kBlack);
    SetRgb(bmp, 7, 40, kBlack);
    RecordingHost host;
    host.isBusy = true;
    host.stopAtPump = 1;  // after row 0 of the first round
    DespeckleInk(bmp, {.P3 = 40}, test::TestRun(host));
    EXPECT_EQ(GetRgb(bmp, 7, 0), kWhite);
    EXPECT_EQ(GetRgb(bmp, 7, 40), kBlack);
    EXPECT_TRUE(BlackAndWhite(bmp));
    EXPECT_EQ(host.progress.back(), (ProgressCall{101, 100, 2, 2}));
}

TEST(DespeckleInk, LeavesAPictureBlackAndWhite) {
    Bitmap bmp = Photo(41, 33);
    RecordingHost host;
    ExtractInkLines(bmp, {.P1 = 40, .P2 = 160}, Mean(120), test::TestRun(host));
    DespeckleInk(bmp, {.P3 = 60}, test::TestRun(host));
    EXPECT_TRUE(BlackAndWhite(bmp));
}

}  // namespace
}  // namespace mq
