// The colour blob painter: attempts a sweep, the colour lift and the edge
// layer with worked numbers, which centres are taken, its progress and
// showing rhythm, a fixed seed, a stop that skips the finishing, and the
// events let in by the blobs' work.
#include "imaging/shapes/colour_blobs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/brush/brush_fixtures.h"
#include "support/case_name.h"
#include "support/draw_clock_host.h"
#include "support/recording_host.h"
#include "support/test_run.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

struct AttemptCase {
    const char* name;
    int width, height, attempts;
};

class ColourBlobAttemptsTest : public testing::TestWithParam<AttemptCase> {};

TEST_P(ColourBlobAttemptsTest, FollowTheAreaUpTo101) {
    EXPECT_EQ(ColourBlobAttempts(GetParam().width, GetParam().height), GetParam().attempts);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ColourBlobAttemptsTest,
                         testing::Values(AttemptCase{"onePixel", 1, 1, 2}, AttemptCase{"previewCrop", 200, 200, 2},
                                         AttemptCase{"justBelow80000", 399, 200, 2},
                                         AttemptCase{"at80000", 400, 200, 3},
                                         AttemptCase{"capAtFourMegapixels", 2000, 2000, 101},
                                         AttemptCase{"sixMegapixels", 3000, 2000, 101},
                                         AttemptCase{"areaBeyond32Bits", 32768, 15001, 101}),
                         test::CaseName{});

struct LiftCase {
    const char* name;
    Rgb in;
    int p5;
    Rgb out;
};

class LiftBlobColourTest : public testing::TestWithParam<LiftCase> {};

TEST_P(LiftBlobColourTest, LiftsTheLightnessThenAddsAFifthOfP5) {
    const LiftCase& c = GetParam();
    std::uint8_t bgr[3] = {c.in.b, c.in.g, c.in.r};
    LiftBlobColour(bgr, c.p5);
    EXPECT_EQ((Rgb{bgr[2], bgr[1], bgr[0]}), c.out);
}

// Grey 128 has lightness 120 and saturation 0, and comes back as 120 x 255
// div 240 = 127; with P5 = 127 the lift is (480 - 4) x 255 div 4098 = 29,
// lightness 149 gives 158, and + 25. Black: lift (480 - 64) x 255 div 4098 =
// 25, lightness 25 gives 26, + 25. (200, 100,
// 50) is hue 13, lightness 118, saturation 144, which converts back to
// (201, 99, 50).
INSTANTIATE_TEST_SUITE_P(Colours, LiftBlobColourTest,
                         testing::Values(LiftCase{"greyWithoutLift", {128, 128, 128}, 0, {127, 127, 127}},
                                         LiftCase{"greyLifted", {128, 128, 128}, 127, {183, 183, 183}},
                                         LiftCase{"blackLifted", {0, 0, 0}, 127, {51, 51, 51}},
                                         LiftCase{"whiteStaysWhite", {255, 255, 255}, 255, {255, 255, 255}},
                                         LiftCase{"roundTripWithoutLift", {200, 100, 50}, 0, {201, 99, 50}}),
                         test::CaseName{});

struct EdgeCase {
    const char* name;
    int channel;
    Rgb layer;
    int p4, out;
};

class EdgeDarkenedTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeDarkenedTest, MultipliesByTheLayerMeanOfAtLeast20) {
    const EdgeCase& c = GetParam();
    const std::uint8_t layer[3] = {c.layer.b, c.layer.g, c.layer.r};
    EXPECT_EQ(EdgeDarkened(c.channel, layer, c.p4), c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, EdgeDarkenedTest,
    testing::Values(EdgeCase{"blackAtFullStrength", 200, {0, 0, 0}, 255, 15},
                    EdgeCase{"blackAtHalfStrength", 200, {0, 0, 0}, 127, 107},
                    EdgeCase{"whiteChangesNothing", 200, {255, 255, 255}, 200, 200},
                    EdgeCase{"noStrengthChangesNothing", 200, {0, 0, 0}, 0, 200},
                    EdgeCase{"darkChannelsCountAs20", 100, {10, 30, 255}, 255, 39}),
    test::CaseName{});

// Paper with a grain of its own: column and row patterns around mean 128.
PaperTable GrainPaper() {
    PaperTable paper;
    for (int x = 0; x < PaperTable::kPaperWidth; ++x)
        for (int y = 0; y < PaperTable::kPaperHeight; ++y) paper.at(x, y) = static_cast<std::uint8_t>((x * 7 + y * 3) % 256);
    paper.at(PaperTable::kColumns - 1, PaperTable::kRows - 1) = 128;
    return paper;
}

Bitmap Paint(const Bitmap& source, const EffectParameters& p, test::RecordingHost& host, std::uint32_t seed = 0) {
    const PaperTable paper = GrainPaper();
    Bitmap dst(3, 3);
    PaintColourBlobs(source, dst, {p, {}, paper}, test::TestRun(host, seed));
    return dst;
}

Bitmap Grey(int w, int h, std::uint8_t v) {
    Bitmap bmp(w, h);
    bmp.fill(v);
    return bmp;
}

TEST(ColourBlobs, RepeatWhateverTheGeneratorHeldAndMakeEffect27Current) {
    test::RecordingHost host;
    const Bitmap source = test::Landscape(60, 40);
    const Bitmap a = Paint(source, {1, 170, 90, 127, 10}, host, 1);
    EXPECT_EQ(a, Paint(source, {1, 170, 90, 127, 10}, host, 99));
    EXPECT_EQ(a.width(), 60);
    EXPECT_EQ(a.height(), 40);
    EXPECT_NE(a, Paint(source, {1, 170, 60, 127, 10}, host));
    EXPECT_EQ(source, test::Landscape(60, 40));
    const PaperTable paper;
    Bitmap dst;
    EXPECT_EQ(PaintColourBlobs(source, dst, {{0, 170, 90, 0, 0}, {}, paper}, test::TestRun(host)).effectIndex, 27);
}

struct CentreCase {
    const char* name;
    std::uint8_t grey;
    int p3;
    bool painted;
};

class ColourBlobCentreTest : public testing::TestWithParam<CentreCase> {};

// On unpainted paper a source colour summing below 700 is always taken; a
// near-white one only when its distance from the paper exceeds the
// tolerance Random((105 - P3) x 6) + (105 - P3) x 2: grey 240 is 45 from
// white, below the 210 of P3 = 0 and above the 39 of P3 = 100 at most.
TEST_P(ColourBlobCentreTest, TakesNearWhiteOnlyBeyondTheTolerance) {
    const CentreCase& c = GetParam();
    test::RecordingHost host;
    const Bitmap painting = Paint(Grey(30, 30, c.grey), {1, 170, c.p3, 0, 0}, host);
    EXPECT_EQ(painting != Grey(30, 30, 255), c.painted);
}

INSTANTIATE_TEST_SUITE_P(Sources, ColourBlobCentreTest,
                         testing::Values(CentreCase{"whiteNeverDiffers", 255, 100, false},
                                         CentreCase{"nearWhiteWithinTheTolerance", 240, 0, false},
                                         CentreCase{"nearWhiteBeyondTheTolerance", 240, 100, true},
                                         CentreCase{"sumBelow700AlwaysTaken", 230, 0, true}),
                         test::CaseName{});

// The edge layer only darkens, and never the last column and row; the blobs
// under it are the same, since the strokes draw nothing from the generator.
TEST(ColourBlobs, DarkenByTheEdgeLayerExceptTheLastColumnAndRow) {
    test::RecordingHost host;
    const Bitmap source = test::Landscape(60, 40);
    const Bitmap plain = Paint(source, {1, 170, 90, 0, 10}, host), edged = Paint(source, {1, 170, 90, 200, 10}, host);
    bool darker = false;
    for (int y = 0; y < 40; ++y)
        for (int i = 0; i < 3 * 60; ++i) {
            const int p = plain.row(y)[i], e = edged.row(y)[i];
            if (y == 39 || i / 3 == 59) {
                ASSERT_EQ(e, p) << i / 3 << "," << y;
            } else {
                ASSERT_LE(e, p) << i / 3 << "," << y;
                darker = darker || e < p;
            }
        }
    EXPECT_TRUE(darker);
}

struct SweepCase {
    const char* name;
    int width, height, p1;
    std::vector<test::ProgressCall> reports;  // of pass 2, in order
};

class ColourBlobSweepTest : public testing::TestWithParam<SweepCase> {};

// Every attempt of every 25th sweep reports (k, P1 x 100) as pass 2 of 2;
// P1 = 0 is one sweep whose reports (0, 0) already close the display.
TEST_P(ColourBlobSweepTest, ReportEveryAttemptOfEvery25thSweep) {
    const SweepCase& c = GetParam();
    test::RecordingHost host;
    Paint(test::Landscape(c.width, c.height), {c.p1, 170, 90, 0, 10}, host);
    std::vector<test::ProgressCall> pass2;
    for (const test::ProgressCall& p : host.progress)
        if (p.pass == 2 && p.step != 101) pass2.push_back(p);
    EXPECT_EQ(host.progress.front(), (test::ProgressCall{0, 100, 1, 2}));
    EXPECT_EQ(pass2, c.reports);
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{101, 100, 2, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ColourBlobSweepTest,
    testing::Values(SweepCase{"noSweepBeyondTheFirst", 40, 30, 0, {{0, 0, 2, 2}, {0, 0, 2, 2}}},
                    SweepCase{"previewCropTwoAttempts", 200, 200, 0, {{0, 0, 2, 2}, {0, 0, 2, 2}}},
                    SweepCase{"threeAttemptsFrom80000", 400, 200, 0, {{0, 0, 2, 2}, {0, 0, 2, 2}, {0, 0, 2, 2}}},
                    SweepCase{"seventySixSweeps",
                              40,
                              30,
                              1,
                              {{0, 100, 2, 2},
                               {0, 100, 2, 2},
                               {25, 100, 2, 2},
                               {25, 100, 2, 2},
                               {50, 100, 2, 2},
                               {50, 100, 2, 2},
                               {75, 100, 2, 2},
                               {75, 100, 2, 2}}}),
    test::CaseName{});

struct ShowCase {
    const char* name;
    bool preview, manualBrush;
    int refreshes, previewChanges;
};

class ColourBlobShowTest : public testing::TestWithParam<ShowCase> {};

// P1 = 1 on a small picture: sweeps 0 and 50 are shown, two attempts each,
// and the end refreshes the result pane once more; in preview mode the
// preview is cleared first and each showing draws the black double border.
TEST_P(ColourBlobShowTest, ShowEveryAttemptOfEvery50thSweep) {
    const ShowCase& c = GetParam();
    test::RecordingHost host;
    host.preview = c.preview;
    host.manualBrush = c.manualBrush;
    host.isBusy = !c.preview;
    Paint(test::Landscape(40, 30), {1, 170, 90, 0, 10}, host);
    EXPECT_EQ(host.resultRefreshes, c.refreshes);
    EXPECT_EQ(host.previewChanges, c.previewChanges);
    if (!c.preview || c.manualBrush) return;
    for (int i = 0; i < 200; ++i)
        for (const auto& [x, y] : {std::pair{i, 0}, {i, 1}, {i, 198}, {i, 199}, {0, i}, {1, i}, {198, i}, {199, i}})
            ASSERT_EQ(GetRgb(host.previewBitmap, x, y), (Rgb{0, 0, 0})) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Modes, ColourBlobShowTest,
                         testing::Values(ShowCase{"fullRun", false, false, 5, 0},
                                         ShowCase{"retouchBrush", false, true, 1, 0},
                                         ShowCase{"preview", true, false, 1, 1 + 4 * 2},
                                         ShowCase{"previewWithRetouchBrush", true, true, 1, 1}),
                         test::CaseName{});

// A stop is tested after every attempt: the first one's blob stays, and
// neither the colour lift nor the edge layer follows, so P4 and P5 change
// nothing.
TEST(ColourBlobs, StopAfterTheFirstAttemptWithoutFinishing) {
    const Bitmap source = test::Landscape(60, 40);
    test::RecordingHost plainHost, finishedHost;
    plainHost.stop = finishedHost.stop = true;
    const Bitmap plain = Paint(source, {7, 170, 90, 0, 0}, plainHost);
    const Bitmap finished = Paint(source, {7, 170, 90, 200, 255}, finishedHost);
    EXPECT_EQ(plain, finished);
    EXPECT_NE(plain, Grey(60, 40, 255));
    const auto reports = std::count_if(plainHost.progress.begin(), plainHost.progress.end(),
                                       [](const test::ProgressCall& p) { return p.pass == 2 && p.step == 0; });
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(plainHost.progress.back(), (test::ProgressCall{101, 100, 2, 2}));
    EXPECT_EQ(plainHost.resultRefreshes, 1);  // the first sweep's showing only
}

// On a picture of one colour the largest blobs grow to its edges: each one
// costs the picture's area, and eight of them make a sweep, all passing
// between two pumps if only the sweeps let the events in. Outside the
// preview the events come in once the blobs since the last pump have cost
// the work between pumps, so no more than that and the blob that reached it
// pass between two pumps: the generator measures it, as a blob draws one
// number for every pixel of its box, one for each ray and one for its base,
// and an attempt at most 101 for its tries.
TEST(ColourBlobs, LetTheEventsInOutsideThePreviewWithinAMegapixelOfBlobs) {
    const int w = 640, h = 480;
    const long long area = w * h, attempts = ColourBlobAttempts(w, h);
    ASSERT_EQ(attempts, 8);
    RandomGenerator random(1969);  // as the engine seeds it
    test::DrawClockHost host(random);
    host.isBusy = true;
    host.stopAtPump = 40;
    const PaperTable paper = GrainPaper();
    Bitmap dst;
    PaintColourBlobs(test::Uniform(w, h, Rgb{90, 140, 200}), dst, {{255, 255, 100, 255, 255}, {}, paper},
                     test::TestRun(host, random));
    EXPECT_EQ(host.pumps, 40);
    EXPECT_GT(host.mostDrawsBetweenPumps, area);
    EXPECT_LE(host.mostDrawsBetweenPumps, kBlobWorkBetweenPumps + area + attempts * (101 + 152));
}

// Counts the pumps after the last report of the sweeps, until the end
// marker.
class FinishPumpsHost : public test::RecordingHost {
public:
    int pumpsAfterSweeps = 0;

    void pump() override {
        ++pumpsAfterSweeps;
        RecordingHost::pump();
    }
    void showProgress(int step, int steps, int pass, int passes) override {
        if (step != 101) pumpsAfterSweeps = 0;
        RecordingHost::showProgress(step, steps, pass, passes);
    }
};

struct FinishPumpCase {
    const char* name;
    bool preview;
    int p4;
    int pumps;
};

class ColourBlobFinishTest : public testing::TestWithParam<FinishPumpCase> {};

// One sweep (P1 = 0) on a picture 500 rows high, then the finish. The
// sweep's last report is followed by its attempt's pump; in a full run the
// sweep's end lets the events in too, and then every 25th row of the colour
// lift (20) and of the edge layer (19 of its 499 rows); the preview's engine
// pumps at its attempts only.
TEST_P(ColourBlobFinishTest, LetsTheEventsInEvery25RowsOutsideThePreview) {
    const FinishPumpCase& c = GetParam();
    FinishPumpsHost host;
    host.preview = c.preview;
    Paint(test::Landscape(20, 500), {0, 170, 90, c.p4, 10}, host);
    EXPECT_EQ(host.pumpsAfterSweeps, c.pumps);
}

INSTANTIATE_TEST_SUITE_P(Modes, ColourBlobFinishTest,
                         testing::Values(FinishPumpCase{"fullRun", false, 0, 2 + 20},
                                         FinishPumpCase{"fullRunWithEdges", false, 200, 2 + 20 + 19},
                                         FinishPumpCase{"preview", true, 0, 1},
                                         FinishPumpCase{"previewWithEdges", true, 200, 1}),
                         test::CaseName{});

}  // namespace
}  // namespace mq
