#include "imaging/sketch/hatched_pencil_sketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/ops/equalise.h"
#include "imaging/random.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::ProgressCall;
using test::RecordingHost;
using test::Uniform;

constexpr EffectParameters kDefaults{.P1 = 50, .P2 = 150, .P3 = 25, .P4 = 128, .P5 = 200};

Bitmap Sketch(const Bitmap& src, const EffectParameters& params, RecordingHost& host,
              const FinishingOptions& finish = {}, std::uint32_t seed = 7) {
    test::ProgramGenerator().setSeed(seed);
    Bitmap dst;
    DrawHatchedPencilSketch(src, dst, params, finish, test::TestRun(host, test::ProgramGenerator()));
    return dst;
}

Bitmap Sketch(const Bitmap& src, const EffectParameters& params, const FinishingOptions& finish = {},
              std::uint32_t seed = 7) {
    RecordingHost host;
    return Sketch(src, params, host, finish, seed);
}

// A dark picture with edges, so that every layer draws something.
Bitmap Scene(int w, int h) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t v = static_cast<std::uint8_t>((x / 6 + y / 5) % 2 ? 30 : 90 + 3 * x % 120);
            SetRgb(bmp, x, y, {v, static_cast<std::uint8_t>(v / 2), static_cast<std::uint8_t>(255 - v)});
        }
    return bmp;
}

// A step of a stroke laid out by hand: (x + dx, y + dy) and then (x - dx,
// y - dy) darkened by `amount`, points beyond the sheet on its border.
void DarkenPair(Bitmap& bmp, int x, int y, int dx, int dy, int amount) {
    for (const int sign : {1, -1}) {
        std::uint8_t* p = bmp.pixel(std::clamp(x + sign * dx, 0, bmp.width() - 1),
                                    std::clamp(y + sign * dy, 0, bmp.height() - 1));
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::max(0, p[c] - amount));
    }
}

struct ContourCase {
    const char* name;
    int p2;
    int darkening;  // w of a contour point on grey 200 (D div 20 = 2)
};

class FlatContours : public ::testing::TestWithParam<ContourCase> {};

// Grey 200 with P1 = 0: every inner pixel gets a contour stroke of one point
// in both passes, the centre darkened twice each time by w = max(1, 2 -
// (135 - P2) div 8). P4 = 255 leaves no hatching (D = 55), P3 = 0 no fill,
// P5 = 0 no colour; the finish only sharpens.
TEST_P(FlatContours, DarkenEveryInnerPixelFourTimes) {
    const ContourCase& c = GetParam();
    Bitmap expected = Uniform(12, 9, 255);
    const auto inner = static_cast<std::uint8_t>(255 - 4 * c.darkening);
    for (int y = 1; y < 8; ++y)
        for (int x = 1; x < 11; ++x) SetRgb(expected, x, y, {inner, inner, inner});
    SharpenImage(expected, expected, 15);
    EXPECT_EQ(Sketch(Uniform(12, 9, 200), {.P1 = 0, .P2 = c.p2, .P3 = 0, .P4 = 255, .P5 = 0}), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlatContours,
                         ::testing::Values(ContourCase{"DefaultOneLevelDarker", 150, 3},
                                           ContourCase{"HighestAddsFifteen", 255, 17},
                                           ContourCase{"LowestKeepsOne", 0, 1}),
                         test::CaseName());

TEST(DrawHatchedPencilSketch, AWhiteSourceGetsNeitherHatchingNorContours) {
    EXPECT_EQ(Sketch(Uniform(30, 20, 255), {.P1 = 1, .P2 = 150, .P3 = 0, .P4 = 128, .P5 = 0}),
              Uniform(30, 20, 255));
}

struct DrawCase {
    const char* name;
    std::uint8_t grey;
    int p4;
    int drawsPerPixel;
};

class HatchingDraws : public ::testing::TestWithParam<DrawCase> {};

// A source one row high stops at the first pump, right after the hatching's
// only row, so the generator shows what the hatching drew: Random(100) and
// Random(D div 20 + 100) for the slant, Random(10) for the first stroke (its
// acceptance and length only when k >= 1), Random(D div 20 + 100) and
// Random(10) for the second. Black (D = 255) always strokes twice.
TEST_P(HatchingDraws, FollowTheFixedOrder) {
    const DrawCase& c = GetParam();
    RecordingHost host;
    host.stopAtPump = 1;
    Sketch(Uniform(13, 1, c.grey), {.P1 = 50, .P2 = 150, .P3 = 25, .P4 = c.p4, .P5 = 200}, host, {}, 99);
    RandomGenerator expected(99);
    for (int i = 0; i < 13 * c.drawsPerPixel; ++i) expected.next(2);
    EXPECT_EQ(test::ProgramGenerator().seed(), expected.seed());
    // The one-row source reports a pass of no steps.
    EXPECT_EQ(host.progress, (std::vector<ProgressCall>{{0, 0, 1, 3}, {0, 0, 1, 3}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, HatchingDraws,
                         ::testing::Values(DrawCase{"White", 255, 128, 5}, DrawCase{"Black", 0, 128, 9},
                                           DrawCase{"BlackLightened", 0, 255, 9},
                                           DrawCase{"GreyLightened", 128, 255, 5}),
                         test::CaseName());

// One black pixel near a corner of a white sheet, the strokes laid out by
// hand from the generator: per pixel the slant draw r, a = -(700 + r) / 1000
// radians, 1.8 more when Random(D div 20 + 100) >= 95; the first stroke; -0.65
// when Random(D div 20 + 100) >= 99; the second stroke. A stroke draws
// Random(10) for k = D div 6 - that - P4 div 8, and only for k >= 1 its
// acceptance Random(256 - D div 2) <= 150 and its length n = Random(D div
// 35); step s darkens (x + Floor(s sin a), y + Floor(s cos a)) and then (x -
// .., y - ..) by k less s + 1 (at least 1), points beyond the sheet on its
// border. P1 = 255 draws no contour, P3 = 0 no fill, P5 = 0 no colour; the
// finish only sharpens.
TEST(DrawHatchedPencilSketch, HatchingFollowsTheGeneratorStrokeByStroke) {
    constexpr int kSize = 15, kDotX = 2, kDotY = 12, kLighten = 128 / 8;
    Bitmap source = Uniform(kSize, kSize, 255);
    SetRgb(source, kDotX, kDotY, {0, 0, 0});
    Bitmap expected = Uniform(kSize, kSize, 255);
    RandomGenerator rnd(31);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int d = (x == kDotX && y == kDotY) ? 255 : 0;
            double a = -(700 + rnd.next(100)) / 1000.0;
            if (rnd.next(d / 20 + 100) >= 95) a += 1.8;
            const auto stroke = [&] {
                int k = d / 6 - rnd.next(10) - kLighten;
                if (k < 1 || rnd.next(256 - d / 2) > 150) return;
                const int n = rnd.next(d / 35);
                for (int s = 0; s <= n; ++s) {
                    k = std::max(1, k - 1);
                    const int dx = static_cast<int>(std::floor(s * std::sin(a)));
                    const int dy = static_cast<int>(std::floor(s * std::cos(a)));
                    DarkenPair(expected, x, y, dx, dy, k);
                }
            };
            stroke();
            if (rnd.next(d / 20 + 100) >= 99) a = -0.65;
            stroke();
        }
    ASSERT_NE(expected, Uniform(kSize, kSize, 255));
    SharpenImage(expected, expected, 15);
    EXPECT_EQ(Sketch(source, {.P1 = 255, .P2 = 150, .P3 = 0, .P4 = 128, .P5 = 0}, {}, 31), expected);
}

// A grey source (D = 185: no hatching with P4 = 255) meeting white along a
// vertical edge. Its contour strokes, laid out by hand: Gx and Gy the
// Scharr differences (3, 10, 3) div 4, S = (|Gx| + |Gy|) div 5 and n = S div
// 12 in the first pass, div 8 and div 14 in the second; t = atan2(Gy, Gx) in
// single precision + 1.5707, here about 3 pi / 2, so the strokes run down
// and up the edge; point l darkens (x + Floor(l cos t), y + Floor(l sin t))
// and (x - .., y - ..) by min(255, (n - l) div 8 + D div 20) - (135 - P2)
// div 8, at least 1.
TEST(DrawHatchedPencilSketch, ContoursRunAlongTheEdge) {
    constexpr int kWidth = 14, kHeight = 30, kEdge = 7, kP1 = 100, kP2 = 150;
    Bitmap source = Uniform(kWidth, kHeight, 255);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kEdge; ++x) SetRgb(source, x, y, {70, 70, 70});
    const auto grey = [&](int x, int y) { return static_cast<int>(source.pixel(x, y)[0]); };
    Bitmap expected = Uniform(kWidth, kHeight, 255);
    for (const auto& [strengthDivisor, lengthDivisor] : {std::pair{5, 12}, std::pair{8, 14}})
        for (int y = 1; y < kHeight - 1; ++y)
            for (int x = 1; x < kWidth - 1; ++x) {
                const int vx = 3 * grey(x - 1, y - 1) + 10 * grey(x - 1, y) + 3 * grey(x - 1, y + 1) -
                               3 * grey(x + 1, y - 1) - 10 * grey(x + 1, y) - 3 * grey(x + 1, y + 1);
                const int vy = 3 * grey(x - 1, y - 1) + 10 * grey(x, y - 1) + 3 * grey(x + 1, y - 1) -
                               3 * grey(x - 1, y + 1) - 10 * grey(x, y + 1) - 3 * grey(x + 1, y + 1);
                const int gx = vx / 4, gy = vy / 4;
                const int strength = (std::abs(gx) + std::abs(gy)) / strengthDivisor;
                if (strength < kP1) continue;
                const double t =
                    static_cast<double>(std::atan2(static_cast<float>(gy), static_cast<float>(gx))) + 1.5707;
                const int n = strength / lengthDivisor;
                for (int l = 0; l <= n; ++l) {
                    const int w =
                        std::max(1, std::min(255, (n - l) / 8 + (255 - grey(x, y)) / 20) - (135 - kP2) / 8);
                    const int dx = static_cast<int>(std::floor(l * std::cos(t)));
                    const int dy = static_cast<int>(std::floor(l * std::sin(t)));
                    DarkenPair(expected, x, y, dx, dy, w);
                }
            }
    ASSERT_NE(expected, Uniform(kWidth, kHeight, 255));
    SharpenImage(expected, expected, 15);
    EXPECT_EQ(Sketch(source, {.P1 = kP1, .P2 = kP2, .P3 = 0, .P4 = 255, .P5 = 0}), expected);
}

TEST(DrawHatchedPencilSketch, TheSameSeedGivesTheSameDrawingAndLeaves1969) {
    const Bitmap scene = Scene(60, 40);
    const Bitmap first = Sketch(scene, kDefaults, {}, 11);
    EXPECT_EQ(test::ProgramGenerator().seed(), 1969u);
    EXPECT_EQ(Sketch(scene, kDefaults, {}, 11), first);
    EXPECT_NE(Sketch(scene, kDefaults, {}, 12), first);
}

struct StopCase {
    const char* name;
    int stopAtPump;
    ProgressCall last;
    bool shaded;  // the fill ran and left the seed at 1969
};

class HatchedStops : public ::testing::TestWithParam<StopCase> {};

// 8 x 210: every stroke pass pumps at row 200 (the hatching also at row 0),
// so pumps 1 and 2 fall in pass 1, 3 in pass 2 and 4 in pass 3.
TEST_P(HatchedStops, EndTheSketchAfterTheRow) {
    const StopCase& c = GetParam();
    RecordingHost host;
    host.stopAtPump = c.stopAtPump;
    Sketch(Scene(8, 210), kDefaults, host);
    EXPECT_EQ(host.progress.back(), c.last);
    EXPECT_EQ(test::ProgramGenerator().seed() == 1969u, c.shaded);
}

INSTANTIATE_TEST_SUITE_P(Cases, HatchedStops,
                         ::testing::Values(StopCase{"HatchingFirstRow", 1, {0, 209, 1, 3}, false},
                                           StopCase{"HatchingRow200", 2, {200, 209, 1, 3}, false},
                                           StopCase{"Contours", 3, {200, 209, 2, 3}, false},
                                           StopCase{"FinerContours", 4, {200, 209, 3, 3}, true},
                                           StopCase{"NoStop", 0, {101, 100, 3, 3}, true}),
                         test::CaseName());

// Rows 0, 100 and 200 of the hatching, the last before the stop raised in
// its second pump, at row 200.
TEST(DrawHatchedPencilSketch, LetsTheEventsInEvery100RowsOfAStrokePassOutsideThePreview) {
    for (const bool preview : {false, true}) {
        RecordingHost host;
        host.preview = preview;
        host.stopAtPump = 2;
        Sketch(Scene(8, 210), kDefaults, host);
        EXPECT_EQ(host.eventsLetIn, preview ? 0 : 3) << preview;
    }
}

// An 8 x 210 sketch whose host raises the stop at its `letIn`-th let-in.
RecordingHost SketchStoppedAtLetIn(int letIn) {
    RecordingHost host;
    host.stopAtLetIn = letIn;
    test::ProgramGenerator().setSeed(7);
    Bitmap dst;
    DrawHatchedPencilSketch(Scene(8, 210), dst, kDefaults, {}, test::TestRun(host, test::ProgramGenerator()));
    return host;
}

// On 8 x 210 the stroke passes let the events in at rows 0, 100, 200 and
// 100, 200; the sixth let-in is the shading's first, where it stops. The
// sketch then lets the events in once more and ends: no blend (after which
// they would be let in again) and no finer contours.
TEST(DrawHatchedPencilSketch, AStopSeenInTheShadingEndsTheSketchThere) {
    const RecordingHost host = SketchStoppedAtLetIn(6);
    EXPECT_EQ(host.eventsLetIn, 7);
    EXPECT_EQ(host.progress.back().pass, 2);
}

// On 8 x 210 a whole sketch lets the events in 37 times: 22 in the passes
// and the shading, then those of the saturation and the sharpening every 16
// rows, and two between the last stages. A stop seen in the sharpening ends
// the sketch there: no further rows sharpened, no histogram, soft edges or
// texture, and so no let-in after the one that saw the stop.
TEST(DrawHatchedPencilSketch, AStopSeenInTheSharpeningEndsTheSketchThere) {
    EXPECT_EQ(SketchStoppedAtLetIn(30).eventsLetIn, 30);
}

struct PaneCase {
    const char* name;
    bool preview, manualBrush;
    int refreshes;
};

class HatchedResultPane : public ::testing::TestWithParam<PaneCase> {};

// A full run shows the drawing every 200 rows of each pass (rows 0 and 200,
// 200, 200 for 210 rows) and once after the contours; in preview mode and
// under the retouch brush only that once.
TEST_P(HatchedResultPane, ShowsTheDrawingOnlyInAFullRun) {
    RecordingHost host;
    host.preview = GetParam().preview;
    host.manualBrush = GetParam().manualBrush;
    Sketch(Scene(8, 210), kDefaults, host);
    EXPECT_EQ(host.resultRefreshes, GetParam().refreshes);
    EXPECT_EQ(host.progress.front(), (ProgressCall{0, 209, 1, 3}));
}

INSTANTIATE_TEST_SUITE_P(Cases, HatchedResultPane,
                         ::testing::Values(PaneCase{"FullRun", false, false, 5},
                                           PaneCase{"Preview", true, false, 1},
                                           PaneCase{"RetouchBrush", false, true, 1}),
                         test::CaseName());

// The saturation change pumps after every row outside preview mode, which
// shows that it runs only for P5 above 50.
TEST(DrawHatchedPencilSketch, ColourAbove50AlsoRaisesTheSaturation) {
    const auto pumps = [](int p5) {
        RecordingHost host;
        EffectParameters params = kDefaults;
        params.P5 = p5;
        Sketch(Scene(20, 30), params, host);
        return host.pumps;
    };
    EXPECT_EQ(pumps(51) - pumps(50), 30);
}

TEST(DrawHatchedPencilSketch, RefusesOneCanvasForBoth) {
    RecordingHost host;
    Bitmap bmp = Uniform(10, 10, 128);
    EXPECT_THROW(DrawHatchedPencilSketch(bmp, bmp, kDefaults, {}, test::TestRun(host)), std::invalid_argument);
}

}  // namespace
}  // namespace mq
