// The shape painters' effects on a small picture made in code: repeatable
// from one generator state, the source never changed, and what each run asks
// of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "imaging/brush/brush_fixtures.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/drivers.h"
#include "imaging/runs/effect_table.h"
#include "imaging/shapes/colour_blobs.h"
#include "support/case_name.h"
#include "support/draw_clock_host.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

Bitmap Scene() { return test::Landscape(64, 48); }

struct RunCase {
    const char* name;
    int effect;
    EffectParameters params;
};

// From a previous result of another size.
test::DrawnRun Draw(int effect, const EffectParameters& params, const Bitmap& source, bool stop = false) {
    return test::DrawEffect(effect, params, source, Bitmap(5, 5), stop ? test::StopAt::Start : test::StopAt::Never);
}

class ShapeRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(ShapeRunTest, RepeatsFromOneGeneratorStateAndLeavesTheSource) {
    const RunCase& c = GetParam();
    const Bitmap source = Scene();
    const test::DrawnRun first = Draw(c.effect, c.params, source), second = Draw(c.effect, c.params, source);
    EXPECT_EQ(source, Scene());
    EXPECT_EQ(first.result, second.result);
    EXPECT_NE(first.result, source);
    EXPECT_EQ(first.result.width(), 64);
    EXPECT_EQ(first.result.height(), 48);
    EXPECT_TRUE(first.outcome.sliderMoves.empty());
    EXPECT_EQ(first.view, (std::vector<std::string>{"recentre"}));
}

TEST_P(ShapeRunTest, AStopLeavesTheSourceAndEndsAsStopped) {
    const RunCase& c = GetParam();
    const Bitmap source = Scene();
    const test::DrawnRun drawn = Draw(c.effect, c.params, source, true);
    EXPECT_EQ(source, Scene());
    EXPECT_EQ(drawn.outcome.end, RunEnd::Stopped);
    EXPECT_TRUE(drawn.outcome.runsLastStep());
    EXPECT_EQ(drawn.result.width(), 64);
}

struct EffectIndexCase {
    const char* name;
    int effect;
    std::optional<int> index;
};

class ShapeEffectIndexTest : public testing::TestWithParam<EffectIndexCase> {};

TEST_P(ShapeEffectIndexTest, IsMadeCurrentByTheEmergences) {
    const test::DrawnRun drawn = Draw(GetParam().effect, {100, 0, 30, 25, 130}, Scene(), true);
    EXPECT_EQ(drawn.outcome.effectIndex, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Effects, ShapeEffectIndexTest,
                         testing::Values(EffectIndexCase{"squares", 10, std::nullopt},
                                         EffectIndexCase{"polygons", 22, 22}, EffectIndexCase{"triangles", 25, 25},
                                         EffectIndexCase{"blobs", 27, 27},
                                         EffectIndexCase{"abstract", 29, std::nullopt}),
                         test::CaseName{});

INSTANTIATE_TEST_SUITE_P(Effects, ShapeRunTest,
                         testing::Values(RunCase{"squares", 10, {65, 100, 55, 15, 180}},
                                         RunCase{"discs", 11, {65, 100, 55, 15, 180}},
                                         RunCase{"polygons", 22, {100, 10, 30, 25, 130}},
                                         RunCase{"triangles", 25, {130, 10, 10, 15, 180}},
                                         RunCase{"blobs", 27, {1, 170, 90, 127, 10}},
                                         RunCase{"abstract", 29, {150, 15, 55, 127, 127}}),
                         test::CaseName{});

// The colour blobs' run opens and closes its own pass around the engine's
// two, and finishes the painting with the panel's soften option (without
// edge strokes, which take the option too).
TEST(ColourBlobsRun, FramesTheEnginesProgressAndSoftensThePainting) {
    const Bitmap source = Scene();
    test::RunFixture soft, plain;
    Bitmap softened, painted;
    ProcessPainting9(soft.inputs(source, {1, 170, 90, 0, 10}, {true}), softened, soft.env);
    ProcessPainting9(plain.inputs(source, {1, 170, 90, 0, 10}), painted, plain.env);
    EXPECT_EQ(soft.host.progress.front(), (test::ProgressCall{0, 100, 1, 1}));
    EXPECT_EQ(soft.host.progress[1], (test::ProgressCall{0, 100, 1, 2}));
    EXPECT_EQ(soft.host.progress.back(), (test::ProgressCall{101, 100, 1, 1}));
    Bitmap expected;
    ApplySoftenAndTexture(painted, expected, {true});
    EXPECT_EQ(softened, expected);
}

// The run lets the events in once before its engine lets in its own.
TEST(ColourBlobsRun, LetsTheEventsInOnceBeforeTheEngine) {
    const Bitmap source = Scene();
    const EffectParameters p{1, 170, 90, 0, 10};
    test::RunFixture run, alone;
    Bitmap result, painted;
    ProcessPainting9(run.inputs(source, p), result, run.env);
    const PaperTable paper = PaperTableOf(resources::FindPicture("paper.watercolour"));
    PaintColourBlobs(source, painted, {p, {}, paper}, alone.env.run);
    EXPECT_EQ(run.host.eventsLetIn, alone.host.eventsLetIn + 1);
}

// Counts what a run asks of the program once the stop flag is up, and the
// most stop tests the run makes between two pumps (the flag only rises
// while events are handled, so these are the tests that cannot see Escape).
class StopWatchingHost : public test::RecordingHost {
public:
    mutable int callsAfterStop = 0;
    mutable int testsSincePump = 0, mostTestsBetweenPumps = 0;

    bool stopRequested() const override {
        if (stop) ++callsAfterStop;
        mostTestsBetweenPumps = std::max(mostTestsBetweenPumps, ++testsSincePump);
        return RecordingHost::stopRequested();
    }
    void pump() override {
        if (stop) ++callsAfterStop;
        testsSincePump = 0;
        RecordingHost::pump();
    }
    void showProgress(int step, int steps, int pass, int passes) override {
        if (stop) ++callsAfterStop;
        RecordingHost::showProgress(step, steps, pass, passes);
    }
    void refreshResult() override {
        if (stop) ++callsAfterStop;
        RecordingHost::refreshResult();
    }
};

// The run of `effect` at the sliders' maxima, P2's MAX mode as asked, from
// `result` holding the source, with the stop flag rising at pump
// `stopAtPump`.
RunOutcome RunAtMaxima(int effect, test::RecordingHost& host, int stopAtPump, RandomGenerator& random,
                       Bitmap& result, bool maxMode, int p1 = 255) {
    host.isBusy = true;
    host.stopAtPump = stopAtPump;
    EngineCaches caches;
    test::RecordingView view;
    RunEnvironment env{{host, random, caches}, view};
    const RunResources resources = RunResources::Catalogue();
    const Bitmap source = result;
    const RunInputs in{source, {p1, 255, 100, 255, 255}, {}, MeanColour{}, maxMode, resources};
    return runs::EffectRowOf(effect).draw(in, result, env);
}

RunOutcome RunAtMaxima(int effect, StopWatchingHost& host, int stopAtPump) {
    RandomGenerator random(11);
    Bitmap result = Scene();
    return RunAtMaxima(effect, host, stopAtPump, random, result, false);
}

class MaximaStopTest : public testing::TestWithParam<RunCase> {};

// The slowest settings of the shape painters: a stop raised while they
// paint ends the run within a few further calls (the engines' own end of
// the display and the driver's finish).
TEST_P(MaximaStopTest, AStopRaisedAtAPumpEndsTheRunWithinAFewCalls) {
    StopWatchingHost host;
    const RunOutcome outcome = RunAtMaxima(GetParam().effect, host, 30);
    EXPECT_EQ(outcome.end, RunEnd::Stopped);
    EXPECT_GE(host.pumps, 30);
    EXPECT_LE(host.callsAfterStop, 6);
}

INSTANTIATE_TEST_SUITE_P(Effects, MaximaStopTest,
                         testing::Values(RunCase{"polygons", 22, {}}, RunCase{"triangles", 25, {}},
                                         RunCase{"blobs", 27, {}}),
                         test::CaseName{});

// With the largest blobs the 25 sweeps between the reporting sweeps take
// seconds on a large picture: the events are let in after every sweep, so
// no more than one sweep's attempts (each ending in a stop test) pass
// between two pumps.
TEST(ColourBlobsRun, LetsTheEventsInAfterEverySweep) {
    StopWatchingHost host;
    RunAtMaxima(27, host, 60);
    EXPECT_LE(host.mostTestsBetweenPumps, ColourBlobAttempts(Scene().width(), Scene().height()));
}

// Keeps the painting as it stood at the first stop test that found the
// flag raised, and the generator's draws from the pump that raised it to
// that test.
class StopSnapshotHost : public test::DrawClockHost {
public:
    using DrawClockHost::DrawClockHost;
    const Bitmap* painting = nullptr;
    mutable Bitmap atStopTest;
    mutable long long drawsToStopTest = -1;

    void pump() override {
        DrawClockHost::pump();
        if (stop && !stopPumpSeed_) stopPumpSeed_ = random_.seed();
    }
    bool stopRequested() const override {
        if (stop && stopPumpSeed_ && drawsToStopTest < 0) {
            atStopTest = *painting;
            drawsToStopTest = test::DrawsBetween(*stopPumpSeed_, random_.seed(), 100'000'000);
        }
        return DrawClockHost::stopRequested();
    }

private:
    std::optional<std::uint32_t> stopPumpSeed_;
};

struct MaximaCase {
    const char* name;
    int effect;
    int stopAtPump;
    long long mostDrawsBetweenPumps;  // the work of 50 attempts, or of a megapixel of blobs and one more
    long long mostDrawsToStopTest;    // none, or the work of one attempt
};

class MaximaWorkTest : public testing::TestWithParam<MaximaCase> {};

// The slowest settings, P2's MAX mode included, on a picture whose work
// reaches the engines' largest stretches between pumps: the emergences
// pump every 50 attempts (an attempt draws at most 76 spots and 6 corners,
// and tries or paints one shape of span 1000 at most) and test the stop flag
// after each pump; the blobs pump by their work (the generator draws one
// number for each pixel of a blob's box) and test the flag after every
// attempt. A stop at a pump ends the run with the painting as it stood at
// that test: the finish changes nothing without soften and texture.
TEST_P(MaximaWorkTest, StaysBoundedBetweenPumpsAndAStopLeavesThePaintingWhole) {
    const MaximaCase& c = GetParam();
    RandomGenerator random(1969);  // as the engines seed it
    StopSnapshotHost host(random);
    Bitmap result = test::Landscape(96, 72);
    host.painting = &result;
    const RunOutcome outcome = RunAtMaxima(c.effect, host, c.stopAtPump, random, result, true);
    EXPECT_EQ(outcome.end, RunEnd::Stopped);
    EXPECT_LE(host.mostDrawsBetweenPumps, c.mostDrawsBetweenPumps);
    EXPECT_LE(host.drawsToStopTest, c.mostDrawsToStopTest);
    EXPECT_GE(host.drawsToStopTest, 0);
    EXPECT_EQ(result, host.atStopTest);
}

constexpr long long kBlobArea = 96 * 72, kAttemptsDraws = 50 * (76 * 2 + 6);

INSTANTIATE_TEST_SUITE_P(
    Effects, MaximaWorkTest,
    testing::Values(MaximaCase{"polygonsEarly", 22, 300, kAttemptsDraws, 0},
                    MaximaCase{"polygonsInTheLastIterations", 22, 33000, kAttemptsDraws, 0},
                    MaximaCase{"trianglesEarly", 25, 300, kAttemptsDraws, 0},
                    MaximaCase{"trianglesInTheLastIterations", 25, 33000, kAttemptsDraws, 0},
                    MaximaCase{"blobsEarly", 27, 30, kBlobWorkBetweenPumps + kBlobArea + 2 * 253, kBlobArea + 253},
                    MaximaCase{"blobsLater", 27, 1000, kBlobWorkBetweenPumps + kBlobArea + 2 * 253,
                               kBlobArea + 253}),
    test::CaseName{});

struct AttemptsCase {
    const char* name;
    int effect;
    int drawsAnAttempt;  // the spot and the shape's corners
};

class MaximaAttemptsTest : public testing::TestWithParam<AttemptsCase> {};

// With P1 at 0 every spot scores above the threshold at its first draw
// (from iteration 256 up), so an attempt draws exactly its spot and its
// corners and the generator counts the attempts: with the other sliders at
// their maxima and P2's MAX mode, in the last iterations' hundreds of
// attempts each, at most 50 attempts, each trying or painting one shape of
// span 530 at most, pass between two pumps.
TEST_P(MaximaAttemptsTest, PumpEvery50Attempts) {
    const AttemptsCase& c = GetParam();
    RandomGenerator random(1969);  // as the engines seed it
    test::DrawClockHost host(random);
    Bitmap result = test::Landscape(96, 72);
    EXPECT_EQ(RunAtMaxima(c.effect, host, 33000, random, result, true, 0).end, RunEnd::Stopped);
    EXPECT_EQ(host.mostDrawsBetweenPumps, 50 * c.drawsAnAttempt);
}

INSTANTIATE_TEST_SUITE_P(Effects, MaximaAttemptsTest,
                         testing::Values(AttemptsCase{"polygons", 22, 2 + 6}, AttemptsCase{"triangles", 25, 2 + 4}),
                         test::CaseName{});

struct SliderCase {
    const char* name;
    int effect;
    EffectParameters above, equal;
    SliderMove move;
};

class ShapeSliderTest : public testing::TestWithParam<SliderCase> {};

// A corrected parameter is painted as corrected, and the run moves its slider.
TEST_P(ShapeSliderTest, IsPaintedAsCorrectedAndMovesTheSlider) {
    const SliderCase& c = GetParam();
    const Bitmap source = Scene();
    const test::DrawnRun above = Draw(c.effect, c.above, source), equal = Draw(c.effect, c.equal, source);
    EXPECT_EQ(above.outcome.sliderMoves, std::vector<SliderMove>{c.move});
    EXPECT_TRUE(above.outcome.runsLastStep());
    EXPECT_EQ(above.result, equal.result);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, ShapeSliderTest,
    testing::Values(SliderCase{"squares", 10, {65, 100, 55, 120, 60}, {65, 100, 55, 60, 60}, {3, 60}},
                    SliderCase{"discs", 11, {65, 100, 55, 120, 60}, {65, 100, 55, 60, 60}, {3, 60}},
                    SliderCase{"polygons", 22, {100, 5, 30, 40, 10}, {100, 5, 30, 40, 40}, {4, 40}},
                    SliderCase{"triangles", 25, {130, 5, 10, 40, 10}, {130, 5, 10, 40, 40}, {4, 40}}),
    test::CaseName{});

}  // namespace
}  // namespace mq
