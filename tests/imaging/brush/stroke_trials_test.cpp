// The attempts planned and judged ahead: each gives the point and the
// verdict the loop's own draws and trial give, also after strokes laid
// over planned points and squares; and the stroke scheme paints the same,
// with the same calls to the host and the generator left in the same
// state, whatever the size of the team.
#include <gtest/gtest.h>

#include <string>

#include "brush_fixtures.h"
#include "imaging/brush/pencil_strokes.h"
#include "imaging/brush/random_strokes.h"
#include "imaging/brush/stroke_trials.h"
#include "imaging/canvas24.h"
#include "support/case_name.h"
#include "support/recording_host.h"

namespace mq {
namespace {

Bitmap RoundTip(int side) {
    Bitmap tip(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int dx = 2 * x - side + 1, dy = 2 * y - side + 1;
            const int a = dx * dx + dy * dy < side * side ? 40 + (x * 7 + y * 3) % 150 : 255;
            SetRgb(tip, x, y, {static_cast<std::uint8_t>(a), 0, 0});
        }
    return tip;
}

// The loop's draws and trials, with the team planning ahead, against the
// same made without it: every attempt's point, verdict and generator.
TEST(StrokeTrials, GiveThePointsAndVerdictsOfTheLoopsOwnDraws) {
    const Bitmap src = test::Landscape(320, 240);
    Bitmap canvas(320, 240);
    Canvas24(canvas).fillRect({0, 0, 320, 240}, {255, 255, 251});
    const ColourPlanes srcPlanes(src);
    ColourPlanes ahead(canvas), alone(canvas);
    StrokeDraws aheadDraws(srcPlanes, ahead, 6), aloneDraws(srcPlanes, alone, 6);
    TileTeam team(TileTeam::Helpers{3});
    StrokeTrials trials(aheadDraws, srcPlanes, ahead, team);
    StrokeTipRows tip;
    tip.build(RoundTip(24));
    // A bonus keeps many strokes, which then lie over planned points and squares.
    const StrokeTrial values{20000, 894};
    RandomGenerator random(7), same(7);
    int planned = 0, kept = 0;
    for (std::int64_t counter = 1; counter < 2000; ++counter) {
        SCOPED_TRACE(counter);
        trials.prepare(random, {counter - 1, 5000, 500, false, tip, values});
        int x = 0, y = 0, sx = 0, sy = 0;
        const bool wasPlanned = trials.takePoint(random, counter, x, y);
        if (!wasPlanned) {
            ASSERT_TRUE(aheadDraws.findPoint(random, x, y));
        }
        ASSERT_TRUE(aloneDraws.findPoint(same, sx, sy));
        ASSERT_EQ(x, sx);
        ASSERT_EQ(y, sy);
        ASSERT_EQ(random.seed(), same.seed());
        const bool keep = trials.attempt(tip, values, x, y, wasPlanned);
        const StrokeVerdict w = JudgeStroke(srcPlanes, alone, tip, values, x, y);
        ASSERT_EQ(keep, w.keep);
        if (keep) {
            LayStroke(alone, tip, w.colour, x, y);
            aheadDraws.changed(x - tip.side / 2, y - tip.side / 2, tip);
            aloneDraws.changed(x - tip.side / 2, y - tip.side / 2, tip);
        }
        planned += wasPlanned;
        kept += keep;
    }
    EXPECT_GT(planned, 1000);
    EXPECT_GT(kept, 100);
    Bitmap a = canvas, b = canvas;
    ahead.writeTo(a);
    alone.writeTo(b);
    EXPECT_EQ(a, b);
}

// What a run leaves: the painting, the generator and every call to the host.
struct RunTrace {
    Bitmap painting;
    std::uint32_t seed;
    std::vector<test::ProgressCall> progress;
    int pumps, previewChanges;
    Bitmap preview;
    bool completed;
};

struct SchemeCase {
    const char* name;
    bool pencil, preview, stopped;
};

RunTrace PaintWith(std::size_t helpers, const SchemeCase& c, int stopAtPump) {
    test::RecordingHost host;
    host.preview = c.preview;
    host.stopAtPump = stopAtPump;
    RandomGenerator random(11);
    test::SheetTips tips;
    const Bitmap src = test::Landscape(240, 170);
    StrokeScheme scheme;
    StrokeTips strokeTips;
    if (c.pencil) {
        scheme = PencilStrokeScheme(240, 170, {2, 60, 20, 100, 200});
        strokeTips.pencil = &resources::FindPicture("pencil.tip");
    } else {
        random.setSeed(1969);
        scheme = RandomStrokeScheme(240, 170, {4, 60, 30, 30, 190}, {}, false);
        strokeTips.brushes = &tips.pictures;
    }
    Bitmap dst;
    TileTeam team(TileTeam::Helpers{helpers});
    const bool completed =
        PaintStrokeSchemeOn(team, src, dst, scheme, strokeTips, {}, test::BrushRun(host, random));
    return {dst, random.seed(), host.progress, host.pumps, host.previewChanges, host.previewBitmap, completed};
}

class StrokeSchemeTeamTest : public testing::TestWithParam<SchemeCase> {};

// A stopped run stops at the pump half way through the whole run's.
TEST_P(StrokeSchemeTeamTest, PaintsAndCallsTheHostAsWithoutATeam) {
    const SchemeCase c = GetParam();
    const int stopAtPump = c.stopped ? PaintWith(0, c, 0).pumps / 2 : 0;
    const RunTrace alone = PaintWith(0, c, stopAtPump);
    EXPECT_EQ(alone.completed, !c.stopped);
    for (const std::size_t helpers : {1u, 3u, 7u}) {
        SCOPED_TRACE(helpers);
        const RunTrace team = PaintWith(helpers, c, stopAtPump);
        EXPECT_EQ(team.painting, alone.painting);
        EXPECT_EQ(team.seed, alone.seed);
        EXPECT_EQ(team.progress, alone.progress);
        EXPECT_EQ(team.pumps, alone.pumps);
        EXPECT_EQ(team.previewChanges, alone.previewChanges);
        EXPECT_EQ(team.preview, alone.preview);
        EXPECT_EQ(team.completed, alone.completed);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, StrokeSchemeTeamTest,
                         testing::Values(SchemeCase{"random_strokes", false, false, false},
                                         SchemeCase{"random_strokes_preview", false, true, false},
                                         SchemeCase{"random_strokes_stopped", false, false, true},
                                         SchemeCase{"pencil_strokes", true, false, false},
                                         SchemeCase{"pencil_strokes_preview", true, true, false},
                                         SchemeCase{"pencil_strokes_stopped", true, false, true}),
                         test::CaseName{});

}  // namespace
}  // namespace mq
