// The simulated brush strokes: the gradient field, stamping and walking a
// stroke, and the engine's parameters, stops and degenerate pictures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "imaging/brush/brush_fixtures.h"
#include "imaging/brush/simulated_stamp.h"
#include "imaging/brush/simulated_strokes.h"
#include "imaging/ops/tile_team.h"
#include "imaging/resources/catalogue.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/small_photo.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

// Every pixel of a flat source has magnitude 0. The border pixels, where the 3 x 3 neighbourhood
// would reach past the picture, get direction 0 and draw nothing. Each inner pixel draws
// Random(628) and divides it by 1000, so its direction lies in 0..0.627.
TEST(GradientField, AFlatSourceHasMagnitudeZeroAndDirectionsBelowATenthOfATurn) {
    RandomGenerator random(1969);
    const Bitmap flat = test::Uniform(30, 20, 140);
    const GradientField field(flat, random);
    RandomGenerator replay(1969);
    // Both loops run over the full 30 x 20 picture; the inner test below sorts the border pixels
    // from the ones that draw.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            EXPECT_EQ(field.magnitude(x, y), 0);
            const bool inner = x > 0 && y > 0 && x < 29 && y < 19;
            if (!inner) {
                EXPECT_EQ(field.direction(x, y), 0.0);
                continue;
            }
            EXPECT_GE(field.direction(x, y), 0.0);
            EXPECT_LE(field.direction(x, y), 0.627);
        }
    // Drawn row by row from the top.
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 29; ++x) EXPECT_EQ(field.direction(x, y), replay.next(628) / 1000.0);
}

// A stop asked is seen where the field lets the events in, at row 16 of a
// flat picture, and leaves that row and those below unmade (no direction
// drawn for them); the preview's field, which lets nothing in, is whole.
TEST(GradientField, AStopSeenAsTheEventsAreLetInLeavesTheRowsBelowUnmade) {
    // The picture is 40 rows tall, so the stop seen at row 16 leaves 24 rows unmade in the run
    // that lets events in.
    const Bitmap flat = test::Uniform(30, 40, 140);
    RandomGenerator whole(1969);
    // This field has no host, so it is built whole and gives both the reference directions and the
    // generator's state after every draw.
    const GradientField full(flat, whole);
    for (const bool preview : {false, true}) {
        test::RecordingHost host;
        host.stop = true;
        host.preview = preview;
        RandomGenerator random(1969);
        const GradientField field(flat, random, &host);
        // Row 15 comes before the stop, so it matches the whole field in both modes.
        EXPECT_EQ(field.direction(5, 15), full.direction(5, 15)) << preview;
        EXPECT_EQ(field.direction(5, 16), preview ? full.direction(5, 16) : 0.0) << preview;
        // The generator ends where the whole run's does only in the preview; without the preview,
        // the rows below the stop make no draws.
        EXPECT_EQ(random.seed() == whole.seed(), preview) << preview;
    }
}

// The magnitude and direction that the field must give at the pixel beside the step.
struct EdgeCase {
    const char* name;
    bool vertical;  // an edge between columns, else between rows
    int magnitude;
    double direction;
};

class GradientEdgeTest : public testing::TestWithParam<EdgeCase> {};

// A step of 100 in every channel: the Scharr sum is 16 x 100 on the side
// that reads the brighter half, so the magnitude is 1600 div 32 = 50 and the
// direction runs along the edge.
TEST_P(GradientEdgeTest, OfAStepRunsAlongTheEdge) {
    // The two halves of the picture are 50 and 150 in every channel, a step of 100.
    Bitmap bmp = test::Uniform(10, 10, 50);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (GetParam().vertical ? x < 5 : y < 5) SetRgb(bmp, x, y, {150, 150, 150});
    RandomGenerator random(1);
    const GradientField field(bmp, random);
    // The pixel is taken on the bright side, next to the step (column 4 beside dark column 5, or
    // row 4 beside dark row 5), so its neighbourhood crosses the step.
    const int x = GetParam().vertical ? 4 : 3, y = GetParam().vertical ? 3 : 4;
    EXPECT_EQ(field.magnitude(x, y), GetParam().magnitude);
    EXPECT_NEAR(field.direction(x, y), GetParam().direction, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Edges, GradientEdgeTest,
                         testing::Values(
                             // Brighter on the left: H = +1600, V = 0: atan2(0, 1600) + 1.5707.
                             EdgeCase{"bright_left", true, 50, 1.5707},
                             // Brighter above: V = +1600, H = 0: atan2(1600, 0) + 1.5707.
                             EdgeCase{"bright_above", false, 50, static_cast<double>(std::atan2(1600.f, 0.f)) + 1.5707}),
                         test::CaseName{});

// The brush's first pixel is half opaque, and its second has alpha 0 because of the fill(0).
TEST(StampBrush, MixesByAlphaThenLaysTheMixOverAtTheOpacity) {
    BrushBitmap brush(2, 1);
    brush.fill(0);
    std::uint8_t* p = brush.pixel(0, 0);
    p[0] = 0, p[1] = 100, p[2] = 200, p[3] = 128;  // blue, green, red, alpha
    Bitmap canvas = test::Uniform(4, 3, 250);
    const WorkingBrush working(brush);
    // Placed at (1, 1), the brush's pixel 0 covers canvas (1, 1) and its alpha-0 pixel covers (2,
    // 1). For red 200 at opacity 100: m = (31750 + 25600) div 255 = 224, then (38750 + 22400) div
    // 255 = 239.
    StampBrush(canvas, working, 1, 1, 100);
    // m = (250 x 127 + b x 128) div 255; c = (155 x 250 + 100 x m) div 255.
    const auto mixed = [](int b) { return (155 * 250 + 100 * ((250 * 127 + b * 128) / 255)) / 255; };
    EXPECT_EQ(GetRgb(canvas, 1, 1), (Rgb{static_cast<std::uint8_t>(mixed(200)), static_cast<std::uint8_t>(mixed(100)),
                                         static_cast<std::uint8_t>(mixed(0))}));
    EXPECT_EQ(GetRgb(canvas, 2, 1), (Rgb{250, 250, 250}));  // alpha 0 paints nothing
    // Stamps reaching out of the canvas are cut.
    StampBrush(canvas, working, -1, 2, 255);
    StampBrush(canvas, working, 3, -1, 255);
    EXPECT_EQ(GetRgb(canvas, 0, 2), (Rgb{250, 250, 250}));
}

// Every byte of a wide stamp, against the two divisions by 255 written out,
// in vectors of every width: stamps of 37 pixels (111 bytes, a multiple of
// no vector) at every opacity, partly outside the canvas on each side.
TEST(StampBrush, GivesTheMixOfEveryByteAtEveryOpacityInEveryVectorWidth) {
    RandomGenerator random(8);
    BrushBitmap brush(37, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 37; ++x)
            for (int c = 0; c < 4; ++c) brush.pixel(x, y)[c] = static_cast<std::uint8_t>(random.next(256));
    // The first four brush pixels fix the edge cases among the random ones: alpha 0, alpha 255,
    // and full alpha with a colour byte of 0 and of 255.
    brush.pixel(0, 0)[3] = 0;
    brush.pixel(1, 0)[3] = 255;
    brush.pixel(2, 0)[0] = 0, brush.pixel(2, 0)[3] = 255;
    brush.pixel(3, 0)[0] = 255, brush.pixel(3, 0)[3] = 255;
    // Each width, each opacity from 0 to 255 and three placements (inside, over the top-left
    // corner, over the bottom-right) form one case, each with a freshly scrambled canvas.
    const WorkingBrush working(brush);
    for (const VectorWidth width : UsableVectorWidths())
        for (int opacity = 0; opacity < 256; ++opacity)
            for (const auto& [x, y] : {std::pair{2, 1}, std::pair{-5, -1}, std::pair{10, 3}}) {
                Bitmap canvas(40, 5);
                for (int row = 0; row < 5; ++row)
                    for (int i = 0; i < 120; ++i) canvas.row(row)[i] = static_cast<std::uint8_t>(random.next(256));
                // With the stamp at (2, 1), canvas bytes 6 and 9 sit under brush pixels 0 and 1,
                // so extreme canvas bytes meet alpha 0 and alpha 255.
                canvas.row(1)[6] = 0, canvas.row(1)[9] = 255;
                Bitmap want = canvas;
                for (int by = 0; by < 3; ++by)
                    for (int bx = 0; bx < 37; ++bx)
                        for (int c = 0; c < 3; ++c) {
                            const int a = brush.pixel(bx, by)[3];
                            // The reference leaves a byte as it was when alpha is 0 or when the
                            // brush pixel falls outside the 40 x 5 canvas.
                            if (a == 0 || x + bx < 0 || x + bx >= 40 || y + by < 0 || y + by >= 5) continue;
                            std::uint8_t& d = want.pixel(x + bx, y + by)[c];
                            const int m = (d * (255 - a) + brush.pixel(bx, by)[c] * a) / 255;
                            d = static_cast<std::uint8_t>(((255 - opacity) * d + opacity * m) / 255);
                        }
                StampBrush(canvas, working, x, y, opacity, width);
                EXPECT_EQ(canvas, want) << static_cast<int>(width) << " bytes, opacity " << opacity << " at " << x
                                        << ", " << y;
            }
}

TEST(StrokePath, StepsFromTheStartAlongTheBendingDirection) {
    RandomGenerator random(4), replay(4);
    // The arguments are start (5, 5), direction 0, bend 0.05 per step, 20 steps, and bend changes
    // on draws above 80 of size 0.003. Twenty steps give 21 points, counting the start.
    const std::vector<Point> path = StrokePath(5, 5, 0.0, 0.05, 20, {80, 0.003}, random);
    ASSERT_EQ(path.size(), 21u);
    double theta = 0.0, kappa = 0.05;
    // Each point is measured from the start along the current direction, s steps out; s = 0 gives
    // (5, 5). The direction then turns by the bend. On a draw over 80 the bend first moves by up
    // to 0.0015 either way.
    for (int s = 0; s <= 20; ++s) {
        const int x = 5 + static_cast<int>(std::floor(s * std::cos(theta)));
        const int y = 5 + static_cast<int>(std::floor(s * std::sin(theta)));
        if (replay.next(100) > 80) kappa += replay.nextReal() * 0.003 - 0.0015;
        theta += kappa;
        EXPECT_EQ(path[s], (Point{x, y})) << s;
    }
    EXPECT_EQ(random.seed(), replay.seed());
}

// Both box ends count: the box 3,1..3,1 is a single pixel of 3 bytes, and 0,0..44,5 is the whole
// 45 x 6 picture.
TEST(AbsDiffSum, SumsTheChannelDifferencesOverTheBoxBothEndsIncluded) {
    RandomGenerator random(2);
    // Rows of 135 bytes are a multiple of no vector width, so the vector sums must handle ragged
    // row ends.
    Bitmap a(45, 6), b(45, 6);
    for (int y = 0; y < 6; ++y)
        for (int i = 0; i < 135; ++i) {
            a.row(y)[i] = static_cast<std::uint8_t>(random.next(256));
            b.row(y)[i] = static_cast<std::uint8_t>(random.next(256));
        }
    for (const VectorWidth width : UsableVectorWidths())
        for (const auto& [l, t, r, btm] : {std::array{0, 0, 44, 5}, std::array{3, 1, 3, 1}, std::array{7, 2, 40, 4},
                                           std::array{1, 0, 22, 5}, std::array{0, 3, 31, 3}}) {
            std::int64_t want = 0;
            for (int y = t; y <= btm; ++y)
                for (int i = 3 * l; i < 3 * (r + 1); ++i) want += std::abs(a.row(y)[i] - b.row(y)[i]);
            EXPECT_EQ(AbsDiffSum(a, b, l, t, r, btm, width), want)
                << static_cast<int>(width) << " bytes: " << l << "," << t << "," << r << "," << btm;
        }
}

// The three catalogue brushes, large first, go into the settings of every simulated run below.
SimulatedBrushes Brushes() {
    return {resources::FindBrush("brush.simulated.large"), resources::FindBrush("brush.simulated.medium"),
            resources::FindBrush("brush.simulated.small")};
}

// One run's painting, the host that records its calls, and its generator, seeded 5 unless a test
// reseeds it.
struct Simulated {
    Bitmap dst;
    test::RecordingHost host;
    RandomGenerator random{5};
};

// The destination starts as a copy of the source. By default the run uses the widest vectors and
// no team.
void Simulate(Simulated& s, const Bitmap& src, EffectParameters p, VectorWidth vectors = WidestVectors(),
              TileTeam* team = nullptr) {
    s.dst = src;
    test::BrushRun run(s.host, s.random);
    SimulatedStrokeSettings settings{p, Brushes()};
    settings.vectors = vectors;
    settings.team = team;
    PaintSimulatedBrushStrokes(src, s.dst, settings, run);
}

struct ParamCase {
    const char* name;
    EffectParameters a, b;  // two parameter sets that give different paintings
};

class SimulatedParameterTest : public testing::TestWithParam<ParamCase> {};

// Each parameter range end changes the painting, and each set repeats.
TEST_P(SimulatedParameterTest, EachRangeEndPaintsItsOwnPictureRepeatably) {
    const Bitmap src = test::SmallPhoto(80, 60);
    Simulated a, again, b;
    // This run starts from another seed, yet must paint what run a paints and leave the generator
    // in the same state. So the painting cannot hang on the generator's seed before the run.
    again.random.setSeed(77);
    Simulate(a, src, GetParam().a);
    Simulate(again, src, GetParam().a);
    Simulate(b, src, GetParam().b);
    EXPECT_EQ(a.dst, again.dst);
    EXPECT_NE(a.dst, b.dst);
    EXPECT_EQ(a.random.seed(), again.random.seed());
}

// Each case changes one of the five parameters from one end of its range to the other, keeping the
// other four fixed.
INSTANTIATE_TEST_SUITE_P(Ranges, SimulatedParameterTest,
                         testing::Values(ParamCase{"p2_0_and_255", {135, 0, 25, 135, 135}, {135, 255, 25, 135, 135}},
                                         ParamCase{"p3_0_and_100", {135, 80, 0, 135, 135}, {135, 80, 100, 135, 135}},
                                         ParamCase{"p5_0_and_255", {135, 80, 25, 135, 0}, {135, 80, 25, 135, 255}},
                                         ParamCase{"p1_0_and_255", {0, 80, 25, 135, 135}, {255, 80, 25, 135, 135}}),
                         test::CaseName{});

// P4 = 128 changes no saturation; P4 = 0 leaves grey.
// The stamps and box sums of every vector width, and teams of every size
// trying the strokes ahead, paint the picture and meet the host as the
// narrowest ones on one thread do, in the preview too, on sizes that are a
// multiple of no vector width.
struct FormCase {
    const char* name;
    int width, height;
    EffectParameters params;
    bool preview;
};

class SimulatedFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(SimulatedFormTest, EveryVectorWidthAndTeamPaintsTheSamePicture) {
    const FormCase& c = GetParam();
    const Bitmap src = test::SmallPhoto(c.width, c.height);
    // The reference run uses 16-byte vectors and a team with no helpers.
    TileTeam alone(TileTeam::Helpers{0});
    Simulated plain;
    plain.host.preview = c.preview;
    Simulate(plain, src, c.params, VectorWidth::Bytes16, &alone);
    // Teams of 0, 1 and 3 helpers with every usable width must match the reference in painting,
    // pumps, progress calls, preview changes and final generator state.
    for (const std::size_t helpers : {0, 1, 3}) {
        TileTeam team(TileTeam::Helpers{helpers});
        for (const VectorWidth width : UsableVectorWidths()) {
            Simulated s;
            s.host.preview = c.preview;
            Simulate(s, src, c.params, width, &team);
            const auto where = testing::Message() << static_cast<int>(width) << " bytes, " << helpers << " helpers";
            EXPECT_EQ(s.dst, plain.dst) << where;
            EXPECT_EQ(s.host.pumps, plain.host.pumps) << where;
            EXPECT_EQ(s.host.progress, plain.host.progress) << where;
            EXPECT_EQ(s.host.previewChanges, plain.host.previewChanges) << where;
            EXPECT_EQ(s.random.seed(), plain.random.seed()) << where;
        }
    }
}

// The sizes are multiples of no vector width, and the last two cases are one pixel thick.
INSTANTIATE_TEST_SUITE_P(Pictures, SimulatedFormTest,
                         testing::Values(FormCase{"defaults", 211, 157, {135, 80, 25, 135, 135}, false},
                                         FormCase{"many_slots", 241, 163, {135, 255, 0, 135, 135}, false},
                                         FormCase{"preview", 97, 61, {135, 80, 25, 135, 135}, true},
                                         FormCase{"long_strokes_every_slot", 61, 43, {255, 255, 100, 200, 255}, false},
                                         FormCase{"one_row", 45, 1, {135, 80, 25, 135, 135}, false},
                                         FormCase{"one_column", 1, 45, {135, 80, 25, 135, 135}, false}),
                         test::CaseName{});

// A stop keeps the strokes laid so far, the same ones whatever the team
// trying them ahead.
TEST(PaintSimulatedBrushStrokes, AStopKeepsTheSameStrokesWhateverTheTeam) {
    const Bitmap src = test::SmallPhoto(211, 157);
    Simulated whole;
    Simulate(whole, src, {135, 80, 25, 135, 135});
    for (const int percent : {30, 60, 95}) {
        // The stop comes at 30, 60 and 95 percent of the pumps the whole run makes, so each
        // stopped painting must differ from the whole one.
        const int stopAt = whole.host.pumps * percent / 100;
        TileTeam alone(TileTeam::Helpers{0}), team(TileTeam::Helpers{3});
        Simulated plain, shared;
        plain.host.stopAtPump = shared.host.stopAtPump = stopAt;
        Simulate(plain, src, {135, 80, 25, 135, 135}, VectorWidth::Bytes16, &alone);
        // The widest vectors with three helpers must stop after the same strokes as the 16-byte
        // run alone.
        Simulate(shared, src, {135, 80, 25, 135, 135}, WidestVectors(), &team);
        EXPECT_NE(plain.dst, whole.dst) << percent;
        EXPECT_EQ(shared.dst, plain.dst) << percent;
        EXPECT_EQ(shared.host.pumps, plain.host.pumps) << percent;
        EXPECT_EQ(shared.host.progress, plain.host.progress) << percent;
    }
}

TEST(PaintSimulatedBrushStrokes, P4ZeroPaintsInGrey) {
    Simulated s;
    // The fourth parameter is 0 here, so every painted pixel must have three equal channels.
    Simulate(s, test::SmallPhoto(50, 40), {135, 80, 25, 0, 135});
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            const Rgb c = GetRgb(s.dst, x, y);
            EXPECT_TRUE(c.r == c.g && c.g == c.b) << x << "," << y;
        }
}

TEST(PaintSimulatedBrushStrokes, ReportsEveryFifthLevelAndEndsTheDisplay) {
    Simulated s;
    Simulate(s, test::SmallPhoto(50, 40), {135, 80, 25, 135, 135});
    std::vector<int> levels;
    // Only the calls with 500 steps are the level reports.
    for (const test::ProgressCall& c : s.host.progress)
        if (c.steps == 500) levels.push_back(c.step);
    // Levels 0 to 4 are reported one by one, then every fifth level up to 500, which gives 5 + 100
    // reports, with level 5 at index 5.
    ASSERT_EQ(levels.size(), 5u + 100u);  // 0..4 and 5, 10, ..., 500
    EXPECT_EQ(levels[5], 5);
    EXPECT_EQ(levels.back(), 500);
    // The run opens and ends with these fixed calls, which are checked again below after stops and
    // on tiny pictures.
    EXPECT_EQ(s.host.progress.front(), (test::ProgressCall{0, 100, 1, 1}));
    EXPECT_EQ(s.host.progress.back(), (test::ProgressCall{101, 100, 1, 1}));
}

TEST(PaintSimulatedBrushStrokes, AStopDuringTheUnderpaintingLeavesTheWhiteCanvas) {
    Simulated s;
    // A stop asked from the start halts the underpainting, so the destination stays all white
    // (255), yet the closing progress call still comes.
    s.host.stop = true;
    Simulate(s, test::SmallPhoto(50, 40), {135, 80, 25, 135, 135});
    EXPECT_EQ(s.dst, test::Uniform(50, 40, 255));
    EXPECT_EQ(s.host.progress.back(), (test::ProgressCall{101, 100, 1, 1}));
}

TEST(PaintSimulatedBrushStrokes, AStopDuringTheLevelsKeepsThePaintingWithoutTheFinish) {
    Simulated s, whole;
    // The fifth parameter is 255 here. A stop at pump 40 falls after some level strokes are laid
    // but before the run ends, so the painting is neither white nor whole.
    s.host.stopAtPump = 40;
    Simulate(s, test::SmallPhoto(50, 40), {135, 255, 25, 135, 135});
    Simulate(whole, test::SmallPhoto(50, 40), {135, 255, 25, 135, 135});
    EXPECT_NE(s.dst, test::Uniform(50, 40, 255));
    EXPECT_NE(s.dst, whole.dst);
    EXPECT_LT(s.host.pumps, whole.host.pumps);
}

TEST(PaintSimulatedBrushStrokes, PicturesOfWidthOrHeightOneArePaintedWithoutADivisionByZero) {
    // Widths and heights of 1 and 2 must paint, keep the size and close the display. An empty
    // source must leave an empty destination.
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{1, 30}, std::pair{30, 1}, std::pair{2, 2}}) {
        Simulated s;
        Simulate(s, test::SmallPhoto(w, h), {135, 255, 25, 135, 135});
        EXPECT_EQ(s.dst.width(), w);
        EXPECT_EQ(s.host.progress.back(), (test::ProgressCall{101, 100, 1, 1}));
    }
    Simulated empty;
    Simulate(empty, Bitmap(), {135, 255, 25, 135, 135});
    EXPECT_TRUE(empty.dst.empty());
}

TEST(PaintSimulatedBrushStrokes, RefusesPicturesOfTwoSizes) {
    test::RecordingHost host;
    RandomGenerator random;
    test::BrushRun run(host, random);
    Bitmap dst(5, 5);
    // A 6 x 5 source with a 5 x 5 destination throws invalid_argument, even with default
    // parameters.
    EXPECT_THROW(PaintSimulatedBrushStrokes(Bitmap(6, 5), dst, {{}, Brushes()}, run), std::invalid_argument);
}

}  // namespace
}  // namespace mq
