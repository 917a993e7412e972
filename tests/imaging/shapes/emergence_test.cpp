// The emergence scheme: iteration counts, the keeping rule, a fixed seed,
// convergence without a stop, pictures too small for edges, and the same
// run whatever the team measuring its trials ahead.
#include "imaging/shapes/emergence.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/brush/brush_fixtures.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"

namespace mq {
namespace {

struct FirstCase {
    const char* name;
    EmergenceShape shape;
    int p2, iterations;
};

class EmergenceIterations : public testing::TestWithParam<FirstCase> {};

TEST_P(EmergenceIterations, RunFromTheFirstDownToZero) {
    EXPECT_EQ(EmergenceFirstIteration(GetParam().shape, GetParam().p2) + 1, GetParam().iterations);
}

INSTANTIATE_TEST_SUITE_P(Counts, EmergenceIterations,
                         testing::Values(FirstCase{"polygonsFewest", EmergenceShape::Polygons, 0, 4001},
                                         FirstCase{"polygonsMost", EmergenceShape::Polygons, 255, 36641},
                                         FirstCase{"trianglesFewest", EmergenceShape::Triangles, 0, 5001},
                                         FirstCase{"trianglesDefault", EmergenceShape::Triangles, 100, 17801}),
                         test::CaseName{});

struct KeepCase {
    const char* name;
    EmergenceShape shape;
    long long before, after;
    int p1, span;
    bool kept;
};

class EmergenceKeepRule : public testing::TestWithParam<KeepCase> {};

TEST_P(EmergenceKeepRule, AsksTheErrorToFall) {
    const KeepCase& c = GetParam();
    EXPECT_EQ(EmergenceKeeps(c.shape, c.before, c.after, c.p1, c.span), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, EmergenceKeepRule,
    testing::Values(KeepCase{"polygonLowerErrorKept", EmergenceShape::Polygons, 100, 99, 255, 60, true},
                    KeepCase{"polygonEqualErrorRejected", EmergenceShape::Polygons, 100, 100, 0, 60, false},
                    KeepCase{"polygonCoveringNothingRejected", EmergenceShape::Polygons, 0, 0, 0, 60, false},
                    KeepCase{"triangleBelow8AsksNoGain", EmergenceShape::Triangles, 100, 99, 7, 60, true},
                    KeepCase{"triangleEqualErrorRejected", EmergenceShape::Triangles, 100, 100, 7, 60, false},
                    KeepCase{"triangleFullGainMet", EmergenceShape::Triangles, 10000, 10000 - 31 * 60 - 1, 255, 60,
                             true},
                    KeepCase{"triangleFullGainMissedByOne", EmergenceShape::Triangles, 10000, 10000 - 31 * 60, 255,
                             60, false}),
    test::CaseName{});

using Engine = ShapeEngineReport (*)(Bitmap&, Bitmap&, const EffectParameters&, bool, const MeanColour&,
                                     const RunContext&);

struct EngineCase {
    const char* name;
    Engine engine;
    EmergenceShape shape;
    int effect;
};

class EmergenceEngine : public testing::TestWithParam<EngineCase> {};

ShapeEngineReport Paint(const EngineCase& c, const Bitmap& source, Bitmap& dst, const EffectParameters& p,
                        test::RecordingHost& host, std::uint32_t seed) {
    Bitmap src = source;
    return c.engine(src, dst, p, false, MeanColour{}, test::TestRun(host, seed));
}

// The engine seeds the generator itself, so what it found there does not matter.
TEST_P(EmergenceEngine, RepeatsItsPaintingWhateverTheGeneratorHeld) {
    const Bitmap source = test::Landscape(48, 36);
    test::RecordingHost host;
    host.isBusy = true;
    Bitmap first, second;
    const ShapeEngineReport report = Paint(GetParam(), source, first, {100, 0, 30, 25, 130}, host, 1);
    Paint(GetParam(), source, second, {100, 0, 30, 25, 130}, host, 77);
    EXPECT_EQ(first, second);
    EXPECT_EQ(report.effectIndex, GetParam().effect);
    const int n0 = EmergenceFirstIteration(GetParam().shape, 0);
    EXPECT_EQ(host.progress.front(), (test::ProgressCall{0, n0, 1, 1}));
}

// A flat grey picture is matched by the blind shapes: every trial after
// them is rejected, and after 800 the run ends converged without a stop.
TEST_P(EmergenceEngine, EndsConvergedWithoutRaisingTheStopFlag) {
    Bitmap source(24, 20);
    source.fill(100);
    test::RecordingHost host;
    host.isBusy = true;
    Bitmap dst;
    const ShapeEngineReport report = Paint(GetParam(), source, dst, {0, 0, 0, 10, 10}, host, 1);
    EXPECT_TRUE(report.converged);
    EXPECT_FALSE(host.stop);
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{110, 100, 1, 1}));
    // The shapes' vertices keep to the picture; a triangle leaves out its
    // bottom row and right ends, so the last row and column may stay black.
    for (int y = 0; y + 1 < dst.height(); ++y)
        for (int x = 0; x + 1 < dst.width(); ++x) ASSERT_EQ(GetRgb(dst, x, y), (Rgb{100, 100, 100})) << x << "," << y;
}

TEST_P(EmergenceEngine, StopsAtTheFirstTestWithTheCanvasBlack) {
    test::RecordingHost host;
    host.isBusy = true;
    host.stop = true;
    Bitmap dst;
    const ShapeEngineReport report = Paint(GetParam(), test::Landscape(30, 20), dst, {100, 0, 30, 25, 130}, host, 1);
    Bitmap black(30, 20);
    black.fill(0);
    EXPECT_EQ(dst, black);
    EXPECT_FALSE(report.converged);
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{110, 100, 1, 1}));
}

// Before its first pump a run copies its pictures, maps the edges and raises
// the local contrast: the events are let in after the copies, every 64 rows
// of the edge map and after it, and every 16 rows of the contrast filter
// (from its first);
// the preview's crop lets none in.
TEST_P(EmergenceEngine, LetsTheEventsInAsItMapsTheEdgesOutsideThePreview) {
    for (const bool preview : {false, true}) {
        test::RecordingHost host;
        host.stopAtPump = 1;
        host.preview = preview;
        Bitmap dst;
        Paint(GetParam(), test::Landscape(8, 300), dst, {100, 0, 30, 25, 130}, host, 1);
        EXPECT_EQ(host.eventsLetIn, preview ? 0 : 1 + 4 + 1 + 19) << preview;
    }
}

// A stop seen as the events are let in after the edge map ends the run
// there: the local contrast lets nothing in.
TEST_P(EmergenceEngine, AStopSeenAfterTheEdgeMapEndsTheRunBeforeTheContrast) {
    test::RecordingHost host;
    host.stop = true;
    Bitmap dst;
    Paint(GetParam(), test::Landscape(8, 300), dst, {100, 0, 30, 25, 130}, host, 1);
    EXPECT_EQ(host.eventsLetIn, 1 + 4 + 1);
    EXPECT_EQ(host.progress.back(), (test::ProgressCall{110, 100, 1, 1}));
}

// A host whose pumps let other code draw from the run's generator now and
// then, as the program's events may.
class DrawingHost : public test::RecordingHost {
public:
    RandomGenerator* random = nullptr;
    int drawEvery = 0;  // pumps; 0: never

    void pump() override {
        RecordingHost::pump();
        if (random && drawEvery > 0 && pumps % drawEvery == 0) random->next(7);
    }
};

using TeamEngine = ShapeEngineReport (*)(std::size_t, Bitmap&, Bitmap&, const EffectParameters&, bool,
                                         const MeanColour&, const RunContext&);

struct TeamCase {
    const char* name;
    TeamEngine engine;
    int width, height;
    EffectParameters params;
    bool preview, maxMode;
    int drawEvery;   // pumps between the host's own draws; 0: none
    int stopAtPump;  // 0: no stop
};

// What a run leaves and does: the painting, the generator, the report and
// the calls to the host.
struct TeamRun {
    Bitmap painting;
    std::uint32_t seed = 0;
    ShapeEngineReport report;
    int pumps = 0, previewChanges = 0, refreshes = 0;
    std::vector<test::ProgressCall> progress;
};

TeamRun RunOnTeam(const TeamCase& c, std::size_t helpers) {
    DrawingHost host;
    host.isBusy = true;
    host.preview = c.preview;
    host.stopAtPump = c.stopAtPump;
    RandomGenerator random(5);
    host.random = &random;
    host.drawEvery = c.drawEvery;
    Bitmap src = test::Landscape(c.width, c.height), dst;
    TeamRun run;
    run.report = c.engine(helpers, src, dst, c.params, c.maxMode, MeanColour{90, 100, 110}, test::TestRun(host, random));
    run.painting = dst;
    run.seed = random.seed();
    run.pumps = host.pumps;
    run.previewChanges = host.previewChanges;
    run.refreshes = host.resultRefreshes;
    run.progress = host.progress;
    return run;
}

class EmergenceTeam : public testing::TestWithParam<TeamCase> {};

// The trials measured ahead by threads give the painting, the generator's
// draws and every call to the host of the run without them, whatever their
// number: with few and many shapes kept, in the preview and in full
// runs, with the host drawing from the generator during pumps and a stop.
TEST_P(EmergenceTeam, PaintsAndCallsTheHostAsWithoutATeam) {
    const TeamRun alone = RunOnTeam(GetParam(), 0);
    for (const std::size_t helpers : {1, 3}) {
        const TeamRun shared = RunOnTeam(GetParam(), helpers);
        EXPECT_EQ(shared.painting, alone.painting) << helpers << " helpers";
        EXPECT_EQ(shared.seed, alone.seed) << helpers << " helpers";
        EXPECT_EQ(shared.report.converged, alone.report.converged) << helpers << " helpers";
        EXPECT_EQ(shared.pumps, alone.pumps) << helpers << " helpers";
        EXPECT_EQ(shared.previewChanges, alone.previewChanges) << helpers << " helpers";
        EXPECT_EQ(shared.refreshes, alone.refreshes) << helpers << " helpers";
        EXPECT_EQ(shared.progress, alone.progress) << helpers << " helpers";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EmergenceTeam,
    testing::Values(TeamCase{"polygonsPreview", PaintRandomPolygonsWith, 200, 200, {100, 80, 30, 25, 130}, true, false, 0, 0},
                    TeamCase{"trianglesPreview", PaintShadedTrianglesWith, 200, 200, {130, 100, 10, 15, 180}, true, false, 0, 0},
                    TeamCase{"polygonsOfAnOddSizeKeepingMany", PaintRandomPolygonsWith, 67, 45, {0, 0, 100, 0, 20}, false,
                             false, 0, 0},
                    TeamCase{"trianglesOfAnOddSizeKeepingMany", PaintShadedTrianglesWith, 45, 67, {0, 0, 100, 0, 20}, false,
                             false, 0, 0},
                    TeamCase{"polygonsWithTheHostDrawing", PaintRandomPolygonsWith, 120, 90, {100, 10, 30, 25, 130}, false,
                             false, 3, 0},
                    TeamCase{"trianglesWithTheHostDrawing", PaintShadedTrianglesWith, 120, 90, {130, 10, 10, 15, 180}, true,
                             false, 2, 0},
                    TeamCase{"polygonsInMaxModeStopped", PaintRandomPolygonsWith, 150, 100, {100, 30, 30, 25, 130}, false, true,
                             0, 4000},
                    TeamCase{"trianglesOneRowHigh", PaintShadedTrianglesWith, 90, 1, {130, 0, 10, 15, 180}, false, false, 0,
                             0}),
    test::CaseName{});

INSTANTIATE_TEST_SUITE_P(Engines, EmergenceEngine,
                         testing::Values(EngineCase{"polygons", PaintRandomPolygons, EmergenceShape::Polygons, 22},
                                         EngineCase{"triangles", PaintShadedTriangles, EmergenceShape::Triangles, 25}),
                         test::CaseName{});

}  // namespace
}  // namespace mq
