// Effects 8, 9 and 17 on a picture made in code: repeatable from one
// generator state, the source never changed, the two papers of the shared
// driver told apart, and a stop ending as stopped.
#include <gtest/gtest.h>

#include "imaging/headless_host.h"
#include "imaging/runs/effect_table.h"
#include "imaging/runs/region_runs.h"
#include "support/case_name.h"
#include "support/run_fixture.h"
#include "support/small_photo.h"

namespace mq {
namespace {

// Each run uses the same small photograph, so source comparisons before and after a run are exact.
Bitmap Scene() { return test::SmallPhoto(); }

struct RunCase {
    const char* name;
    int effect;
    EffectParameters params;
};

// From a previous result of another size.
test::DrawnRun Draw(int effect, EffectParameters params, const Bitmap& source, bool stop = false) {
    // The 3 x 3 previous result differs from the scene's size, so a result of the source's size
    // shows the run sized it from the source. A stop halts at the first pump.
    return test::DrawEffect(effect, params, source, Bitmap(3, 3), stop ? test::StopAt::FirstPump : test::StopAt::Never);
}

class RegionRunTest : public testing::TestWithParam<RunCase> {};

// Two draws with the same effect and parameters must give identical pictures, and neither may
// alter the source.
TEST_P(RegionRunTest, RepeatsFromOneGeneratorStateAndLeavesTheSource) {
    const RunCase& c = GetParam();
    const Bitmap source = Scene();
    const test::DrawnRun first = Draw(c.effect, c.params, source), second = Draw(c.effect, c.params, source);
    EXPECT_EQ(source, Scene());
    EXPECT_EQ(first.result, second.result);
    EXPECT_NE(first.result, source);
    EXPECT_EQ(first.result.width(), source.width());
    EXPECT_EQ(first.result.height(), source.height());
    EXPECT_EQ(first.outcome.end, RunEnd::Completed);
    EXPECT_EQ(first.view, (std::vector<std::string>{"recentre"}));
}

// A run stopped at its first pump still ends with a picture as wide as the source and with its
// last step run.
TEST_P(RegionRunTest, AStopEndsAsStoppedAndStillGivesAWholePicture) {
    const RunCase& c = GetParam();
    const Bitmap source = Scene();
    const test::DrawnRun drawn = Draw(c.effect, c.params, source, true);
    EXPECT_EQ(drawn.outcome.end, RunEnd::Stopped);
    EXPECT_TRUE(drawn.outcome.runsLastStep());
    EXPECT_EQ(drawn.result.width(), source.width());
    EXPECT_EQ(source, Scene());
}

INSTANTIATE_TEST_SUITE_P(Effects, RegionRunTest,
                         testing::Values(RunCase{"watercolorRegions", 8, {200, 10, 60, 160, 70}},
                                         RunCase{"impastoRegions", 9, {200, 10, 60, 140, 50}},
                                         RunCase{"cartoon", 17, {225, 70, 55, 220, 127}}),
                         test::CaseName{});

// Effects 8 and 9 share one driver and differ only in their paper.
TEST(RegionRuns, EffectsEightAndNineShareADriverButNotThePaper) {
    EXPECT_EQ(runs::EffectRowOf(8).routine, "ProcessRegionGrowing");
    EXPECT_EQ(runs::EffectRowOf(9).routine, "ProcessRegionGrowing");
    const Bitmap source = Scene();
    const EffectParameters p{200, 10, 60, 140, 50};
    // The parameters are the same and only the effect number differs, so any difference comes from
    // the paper each effect reads.
    EXPECT_NE(Draw(8, p, source).result, Draw(9, p, source).result);
}

// A run reads the paper its texture names, and only that one.
TEST(RegionRuns, ReadOnlyThePaperTheirTextureNames) {
    const Bitmap watercolour = test::SmallPhoto(40, 30), impasto = test::SmallPhoto(50, 20);
    std::vector<std::string> asked;
    // The lookup records every name it is asked for and returns one of two pictures of different
    // sizes, so both the name and the returned reference can be checked.
    const RunResources resources{[&](std::string_view name) -> const Bitmap& {
                                     asked.emplace_back(name);
                                     return name == "paper.watercolour" ? watercolour : impasto;
                                 },
                                 {},
                                 {}};
    HeadlessHost quiet;
    for (const int effect : {8, 9}) {
        // The list is cleared for each effect so that it holds only that effect's lookups, which
        // must be exactly one.
        asked.clear();
        const Bitmap& read = RegionPaperPicture(resources, RegionPaperName(effect), quiet);
        const bool water = effect == 8;
        EXPECT_EQ(asked, (std::vector<std::string>{water ? "paper.watercolour" : "paper.impasto"}));
        // The returned reference must be the lookup's own picture, compared by address.
        EXPECT_EQ(&read, water ? &watercolour : &impasto);
    }
}

}  // namespace
}  // namespace mq
