// A stroke's trial on planes against the same sums written out pixel by
// pixel on the pictures themselves: tips of every kind at every border, on
// pictures of one row or column and of widths that are no multiple of a
// vector, at every vector width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "brush_fixtures.h"
#include "imaging/brush/stroke_trial.h"
#include "imaging/random.h"
#include "support/case_name.h"

namespace mq {
namespace {

struct StrokeAttempt {
    const Bitmap& src;
    Bitmap& dst;
    const Bitmap& tip;
    std::int64_t errorStart;
    int multiplier;
};


// The tip rows and columns whose picture positions satisfy lo <= p <= hi.
struct Span {
    int first, last;
};
Span TipSpan(int origin, int side, int lo, int hi) { return {std::max(0, lo - origin), std::min(side - 1, hi - origin)}; }

struct Placement {
    int left, top, side;
    Span cols, rows;  // strictly inside the picture
};

Placement Place(const Bitmap& src, const Bitmap& tip, int x, int y) {
    const int side = tip.width(), left = x - (side >> 1), top = y - (tip.height() >> 1);
    return {left, top, side, TipSpan(left, side, 1, src.width() - 2), TipSpan(top, side, 1, src.height() - 2)};
}

inline int Blend(int c, int a, int colour) { return (c * a + colour * (255 - a)) >> 8; }


Rgb StrokeColour(const Bitmap& src, const Bitmap& tip, int x, int y) {
    const Placement p = Place(src, tip, x, y);
    std::int64_t sum[3] = {0, 0, 0}, count = 0;
    for (int by = p.rows.first; by <= p.rows.last; ++by) {
        const std::uint8_t* t = tip.row(by);
        const std::uint8_t* s = src.row(p.top + by);
        for (int bx = p.cols.first; bx <= p.cols.last; ++bx) {
            if (t[bx * 3 + 2] >= 250) continue;
            for (int c = 0; c < 3; ++c) sum[c] += s[(p.left + bx) * 3 + c];
            ++count;
        }
    }
    if (count == 0) return {};
    return {static_cast<std::uint8_t>(sum[2] / count), static_cast<std::uint8_t>(sum[1] / count),
            static_cast<std::uint8_t>(sum[0] / count)};
}

bool ReferenceTryStroke(const StrokeAttempt& attempt, int x, int y) {
    const Bitmap &src = attempt.src, &tip = attempt.tip;
    Bitmap& dst = attempt.dst;
    const Placement p = Place(src, tip, x, y);
    const Rgb rgb = StrokeColour(src, tip, x, y);
    const int colour[3] = {rgb.b, rgb.g, rgb.r};
    std::int64_t current = attempt.errorStart;
    for (int by = p.rows.first; by <= p.rows.last; ++by) {
        const std::uint8_t* t = tip.row(by);
        const std::uint8_t* s = src.row(p.top + by);
        const std::uint8_t* d = dst.row(p.top + by);
        int rowSum = 0;
        for (int bx = p.cols.first; bx <= p.cols.last; ++bx) {
            if (t[bx * 3 + 2] >= 250) continue;
            const int i = (p.left + bx) * 3;
            rowSum += std::abs(s[i] - d[i]) + std::abs(s[i + 1] - d[i + 1]) + std::abs(s[i + 2] - d[i + 2]);
        }
        current += rowSum;
    }
    const std::int64_t threshold = std::max<std::int64_t>(current, 0) / 1024 * attempt.multiplier;
    std::int64_t trial = 0;
    for (int by = p.rows.first; by <= p.rows.last && trial < threshold; ++by) {
        const std::uint8_t* t = tip.row(by);
        const std::uint8_t* s = src.row(p.top + by);
        const std::uint8_t* d = dst.row(p.top + by);
        const bool innerRow = by >= 1 && by <= p.side - 2;
        int rowSum = 0;
        for (int bx = p.cols.first; bx <= p.cols.last; ++bx) {
            const int a = t[bx * 3 + 2];
            if (a >= 250) continue;
            const int i = (p.left + bx) * 3;
            const bool blended = innerRow && bx >= 1 && bx <= p.side - 2;
            for (int c = 0; c < 3; ++c) rowSum += std::abs(s[i + c] - (blended ? Blend(d[i + c], a, colour[c]) : d[i + c]));
        }
        trial += rowSum;
    }
    if (trial >= threshold) return false;
    // Drawn back clipped to Dst: its border rows and columns take the stroke too.
    const Span cols = TipSpan(p.left, p.side, 0, dst.width() - 1), rows = TipSpan(p.top, p.side, 0, dst.height() - 1);
    for (int by = std::max(1, rows.first); by <= std::min(p.side - 2, rows.last); ++by) {
        const std::uint8_t* t = tip.row(by);
        std::uint8_t* d = dst.row(p.top + by);
        for (int bx = std::max(1, cols.first); bx <= std::min(p.side - 2, cols.last); ++bx) {
            const int a = t[bx * 3 + 2];
            if (a >= 250) continue;
            std::uint8_t* q = d + (p.left + bx) * 3;
            for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(Blend(q[c], a, colour[c]));
        }
    }
    return true;
}


Bitmap RandomTip(int side, RandomGenerator& random) {
    Bitmap tip(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::uint8_t a = random.next(3) == 0 ? 255 : static_cast<std::uint8_t>(random.next(256));
            SetRgb(tip, x, y, {a, a, a});
        }
    return tip;
}

// A thin stroke, as most of the sheet's tips are: a band a few pixels wide
// along a line through part of the square, the rest empty, so that many
// rows hold no stroke pixel and the others only a block or two; one tip in
// eight holds none at all.
Bitmap ThinTip(int side, RandomGenerator& random) {
    Bitmap tip(side, side);
    tip.fill(255);
    if (random.next(8) == 0) return tip;
    const int from = random.next(side), to = random.next(side), half = random.next(4);
    const int rows = std::max(1, side * (1 + random.next(2)) / 3), top = random.next(side - rows + 1);
    for (int y = top; y < top + rows; ++y) {
        const int centre = from + (to - from) * (y - top) / rows;
        for (int x = std::max(0, centre - half); x <= std::min(side - 1, centre + half); ++x) {
            const std::uint8_t a = static_cast<std::uint8_t>(random.next(250));
            SetRgb(tip, x, y, {a, a, a});
        }
    }
    return tip;
}

using TipMaker = Bitmap (*)(int side, RandomGenerator& random);

struct TrialCase {
    const char* name;
    int width, height, side;
    TipMaker tip = RandomTip;
};

class StrokeTrialTest : public testing::TestWithParam<TrialCase> {};

TEST_P(StrokeTrialTest, KeepsAndPaintsAsTheSumsWrittenOut) {
    const TrialCase c = GetParam();
    for (const VectorWidth width : UsableVectorWidths()) {
        RandomGenerator random(static_cast<std::uint32_t>(c.side));
        const Bitmap src = test::Landscape(c.width, c.height);
        Bitmap dst = test::Landscape(c.height, c.width);
        dst.setSize(c.width, c.height);
        const ColourPlanes srcPlanes(src);
        ColourPlanes dstPlanes(dst);
        int kept = 0;
        for (int attempt = 0; attempt < 300; ++attempt) {
            const Bitmap tip = c.tip(c.side, random);
            StrokeTipRows rows;
            rows.build(tip);
            const int x = random.next(c.width), y = random.next(c.height);
            const std::int64_t start = static_cast<std::int64_t>(random.next(3000)) - 1500;
            const int multiplier = 514 + random.next(600);
            const bool want = ReferenceTryStroke({src, dst, tip, start, multiplier}, x, y);
            ASSERT_EQ(TryStroke(srcPlanes, dstPlanes, rows, {start, multiplier}, x, y, width), want)
                << attempt << " at width " << static_cast<int>(width);
            Bitmap painted = dst;
            dstPlanes.writeTo(painted);
            ASSERT_EQ(painted, dst) << attempt << " at width " << static_cast<int>(width);
            kept += want;
        }
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, 300);
    }
}

// Tips of one pixel, below, at and above a block of every width, and wider
// than the picture; pictures of a pixel, a row, a column, and widths beside
// the blocks' edges.
INSTANTIATE_TEST_SUITE_P(Shapes, StrokeTrialTest,
                         testing::Values(TrialCase{"side_1", 57, 43, 1}, TrialCase{"side_5", 57, 43, 5},
                                         TrialCase{"side_16", 57, 43, 16}, TrialCase{"side_17", 57, 43, 17},
                                         TrialCase{"side_40", 57, 43, 40}, TrialCase{"side_63", 97, 80, 63},
                                         TrialCase{"side_64", 97, 80, 64}, TrialCase{"side_65", 97, 80, 65},
                                         TrialCase{"side_70", 57, 43, 70}, TrialCase{"side_130", 150, 140, 130},
                                         TrialCase{"one_pixel", 1, 1, 9}, TrialCase{"two_by_two", 2, 2, 3},
                                         TrialCase{"one_row", 70, 1, 12}, TrialCase{"one_column", 1, 70, 12},
                                         TrialCase{"three_rows", 131, 3, 33}, TrialCase{"width_65", 65, 20, 66}),
                         test::CaseName{});

// Thin strokes, whose rows' stroke pixels lie in a block or two or none:
// in tips of one block and of several, wider than the picture, at every
// border.
INSTANTIATE_TEST_SUITE_P(Thin, StrokeTrialTest,
                         testing::Values(TrialCase{"side_17", 57, 43, 17, ThinTip},
                                         TrialCase{"side_40", 57, 43, 40, ThinTip},
                                         TrialCase{"side_65", 97, 80, 65, ThinTip},
                                         TrialCase{"side_130", 150, 140, 130, ThinTip},
                                         TrialCase{"side_206", 131, 97, 206, ThinTip}),
                         test::CaseName{});

// A trial only reads: judging leaves the painting as it was, and the
// verdict of every width is the same.
TEST(StrokeJudge, ReadsOnlyAndAgreesAtEveryWidth) {
    RandomGenerator random(4);
    const Bitmap src = test::Landscape(90, 70), dst = test::Landscape(70, 90);
    Bitmap painting = dst;
    painting.setSize(90, 70);
    const ColourPlanes srcPlanes(src), dstPlanes(painting);
    int kept = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        StrokeTipRows rows;
        rows.build(RandomTip(1 + random.next(80), random));
        const StrokeTrial trial{static_cast<std::int64_t>(random.next(4000)) - 1000, 514 + random.next(500)};
        const int x = random.next(90), y = random.next(70);
        const StrokeVerdict narrow = JudgeStroke(srcPlanes, dstPlanes, rows, trial, x, y, VectorWidth::Bytes16);
        for (const VectorWidth width : UsableVectorWidths()) {
            const StrokeVerdict v = JudgeStroke(srcPlanes, dstPlanes, rows, trial, x, y, width);
            ASSERT_EQ(v.keep, narrow.keep) << attempt;
            if (v.keep) {
                ASSERT_TRUE(std::equal(v.colour, v.colour + 3, narrow.colour)) << attempt;
            }
        }
        kept += narrow.keep;
    }
    Bitmap after = painting;
    dstPlanes.writeTo(after);
    EXPECT_EQ(after, painting);
    EXPECT_GT(kept, 0);
}

// A large trial's rows shared in bands by a team of any size: the same
// verdicts, and the same strokes laid, as on one thread; near the borders
// too, where the bands' rows and columns are clipped.
TEST(StrokeJudge, SharesALargeTrialsRowsInBandsWithTheSameVerdicts) {
    RandomGenerator random(6);
    const Bitmap src = test::Landscape(300, 260);
    Bitmap canvas = test::Landscape(260, 300);
    canvas.setSize(300, 260);
    const ColourPlanes srcPlanes(src);
    for (const std::size_t helpers : {1u, 3u, 7u}) {
        SCOPED_TRACE(helpers);
        TileTeam team(TileTeam::Helpers{helpers});
        ColourPlanes alone(canvas), shared(canvas);
        int kept = 0, rejected = 0;
        for (int attempt = 0; attempt < 60; ++attempt) {
            StrokeTipRows rows;
            rows.build(RandomTip(100 + random.next(160), random));
            const StrokeTrial trial{static_cast<std::int64_t>(random.next(400000)) - 20000, 514 + random.next(500)};
            const int x = random.next(300), y = random.next(260);
            const StrokeVerdict a = JudgeStroke(srcPlanes, alone, rows, trial, x, y);
            const StrokeVerdict b = JudgeStroke(srcPlanes, shared, rows, trial, x, y, team);
            ASSERT_EQ(a.keep, b.keep) << attempt;
            if (!a.keep) {
                ++rejected;
                continue;
            }
            ASSERT_TRUE(std::equal(a.colour, a.colour + 3, b.colour)) << attempt;
            LayStroke(alone, rows, a.colour, x, y);
            LayStroke(shared, rows, b.colour, x, y, team);
            ++kept;
        }
        Bitmap one = canvas, many = canvas;
        alone.writeTo(one);
        shared.writeTo(many);
        EXPECT_EQ(one, many);
        EXPECT_GT(kept, 5);
        EXPECT_GT(rejected, 5);
    }
}

// Judging and laying in one pass, which puts the painting back where the
// stroke is not kept, at every width and with a team: the painting after
// each attempt is the one judging and then laying leaves, kept or not,
// inside the picture and over its borders.
// The trials start from `lowestStart` up to `starts` above it.
void ExpectLayingAsItJudgesAsJudgingThenLaying(TipMaker makeTip, int lowestStart, int starts) {
    RandomGenerator random(8);
    const Bitmap src = test::Landscape(280, 240);
    Bitmap canvas = test::Landscape(240, 280);
    canvas.setSize(280, 240);
    const ColourPlanes srcPlanes(src);
    TileTeam team(TileTeam::Helpers{3});
    for (const VectorWidth width : UsableVectorWidths()) {
        SCOPED_TRACE(static_cast<int>(width));
        ColourPlanes apart(canvas), together(canvas), shared(canvas);
        std::vector<std::uint8_t> scratch;
        int kept = 0, rejected = 0;
        for (int attempt = 0; attempt < 80; ++attempt) {
            StrokeTipRows rows;
            rows.build(makeTip(20 + random.next(200), random));
            // The starts keep many strokes, as the first phase's bonus does, and
            // some of the trials reach the threshold only in their last rows.
            const StrokeTrial trial{lowestStart + static_cast<std::int64_t>(random.next(starts)), 514 + random.next(500)};
            const int x = random.next(280), y = random.next(240);
            const StrokeVerdict a = JudgeStroke(srcPlanes, apart, rows, trial, x, y, width);
            if (a.keep) LayStroke(apart, rows, a.colour, x, y, width);
            const StrokeVerdict b = JudgeAndLayStroke(srcPlanes, together, rows, trial, x, y, scratch, width);
            const StrokeVerdict c = JudgeAndLayStroke(srcPlanes, shared, rows, trial, x, y, scratch, team);
            ASSERT_EQ(a.keep, b.keep) << attempt;
            ASSERT_EQ(a.keep, c.keep) << attempt;
            (a.keep ? kept : rejected) += 1;
            Bitmap one = canvas, two = canvas, three = canvas;
            apart.writeTo(one);
            together.writeTo(two);
            shared.writeTo(three);
            ASSERT_EQ(one, two) << attempt;
            ASSERT_EQ(one, three) << attempt;
        }
        EXPECT_GT(kept, 10);
        EXPECT_GT(rejected, 10);
    }
}

TEST(StrokeJudge, LaysAsItJudgesAsJudgingThenLaying) {
    ExpectLayingAsItJudgesAsJudgingThenLaying(RandomTip, -100000, 600000);
}

// Thin strokes put back only the blocks they wrote, row by row; their
// errors are smaller, and so are the starts that leave some trials to
// reach the threshold.
TEST(StrokeJudge, LaysAThinStrokeAsItJudgesAsJudgingThenLaying) {
    ExpectLayingAsItJudgesAsJudgingThenLaying(ThinTip, -5000, 40000);
}

}  // namespace
}  // namespace mq
