// A whole 3-D brush stroke painted in vectors of every width, on the
// calling thread or over bands of rows shared by teams of every size, over
// only the brush rows' spans of enough alpha, gives the pixels and the end
// of the stroke painted one pixel at a time over the whole rows: on
// random pictures of sizes that are not a multiple of any vector, with
// strokes that leave the picture on every side, reach its last row and pass
// their mismatch limit at a pixel or at the end of a row.
#include "imaging/brush/brush3d_stroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "imaging/ops/tile_team.h"
#include "imaging/random.h"
#include "support/case_name.h"

namespace mq {
namespace {

// Bytes from..from + range - 1.
Bitmap RandomPicture(int width, int height, RandomGenerator& random, int from = 0, int range = 256) {
    Bitmap bmp(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 3 * width; ++x) bmp.row(y)[x] = static_cast<std::uint8_t>(from + random.next(range));
    return bmp;
}

// The stamps' centres stepped without dividing are the divisions, ends and
// steps anywhere, the start left of or above the picture too.
TEST(StampCentresOf, AreTheCentresTheDivisionsGive) {
    RandomGenerator random(3);
    std::vector<StampCentre> centres;
    for (int stroke = 0; stroke < 2000; ++stroke) {
        const std::int64_t x1 = random.next(400) - 200, y1 = random.next(400) - 200;
        const std::int64_t x2 = random.next(400) - 200, y2 = random.next(400) - 200;
        const std::int64_t least = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        const std::int64_t steps = least + (stroke % 3 == 0 ? random.next(50) : 0);
        StampCentresOf(x1, y1, x2, y2, steps, centres);
        ASSERT_EQ(centres.size(), static_cast<std::size_t>(steps));
        for (std::int64_t t = 1; t <= steps; ++t) {
            ASSERT_EQ(centres[t - 1].x, (x2 * t + (steps - t) * x1) / steps) << stroke << " " << t;
            ASSERT_EQ(centres[t - 1].y, (y2 * t + (steps - t) * y1) / steps) << stroke << " " << t;
        }
    }
}

struct StrokeCase {
    const char* name;
    int width, height;
    int level;             // 1700 and above: the large strokes' rules
    std::int64_t limit;    // small limits end strokes early
    int reach;             // the disc's radius W'
    // A grey source with black paint: the pixels that pass the limit would
    // paint if the stroke went on.
    bool justMismatched = false;
};

class StrokeForms : public testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeForms, EveryVectorWidthPaintsAsOnePixelAtATime) {
    const StrokeCase& c = GetParam();
    RandomGenerator random(31);
    constexpr int kBrushW = 71, kBrushH = 53;
    // A round brush: alpha below 15 outside an ellipse and here and there inside.
    std::vector<std::uint8_t> alpha(kBrushW * kBrushH), shade(alpha.size());
    std::vector<BrushSpan> spans(kBrushH, BrushSpan{0, 0}), wholeRows(kBrushH, BrushSpan{0, kBrushW});
    for (int y = 0; y < kBrushH; ++y)
        for (int x = 0; x < kBrushW; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kBrushW + x;
            const double dx = (x - kBrushW / 2) / (kBrushW / 2.0), dy = (y - kBrushH / 2) / (kBrushH / 2.0);
            alpha[i] = static_cast<std::uint8_t>(dx * dx + dy * dy > 1 || i % 5 == 0 ? random.next(15) : random.next(256));
            shade[i] = static_cast<std::uint8_t>(155 + random.next(101));
            if (alpha[i] < 15) continue;
            if (spans[y].first == spans[y].last) spans[y].first = x;
            spans[y].last = x + 1;
        }
    const Bitmap source =
        c.justMismatched ? RandomPicture(c.width, c.height, random, 166, 4) : RandomPicture(c.width, c.height, random);
    TileTeam alone(TileTeam::Helpers{0});
    const SourcePlanes planes(source, alone);
    const Bitmap start = RandomPicture(c.width, c.height, random);
    const StampTables& tables = Stamps();
    const int rx = std::min(kBrushW / 2, c.reach * 143 / 100), ry = std::min(kBrushH / 2, c.reach * 143 / 100);
    std::vector<int> discHalf(2 * ry + 1, -1);
    for (int oy = -ry; oy < ry; ++oy) {
        const int room = c.reach * c.reach - oy * oy;
        discHalf[oy + ry] = room < 0 ? -1 : static_cast<int>(std::sqrt(static_cast<double>(room)));
    }
    constexpr int kHelpers[] = {0, 1, 3};
    TileTeam none(TileTeam::Helpers{0}), one(TileTeam::Helpers{1}), three(TileTeam::Helpers{3});
    BandedStrokes banded[] = {BandedStrokes(none), BandedStrokes(one), BandedStrokes(three)};
    std::vector<StampCentre> centres;
    int ended = 0;
    for (int stroke = 0; stroke < 40; ++stroke) {
        // Starts and ends up to a brush beyond every edge.
        const std::int64_t x1 = random.next(c.width + 2 * rx) - rx, y1 = random.next(c.height + 2 * ry) - ry;
        const std::int64_t x2 = random.next(c.width + 2 * rx) - rx, y2 = random.next(c.height + 2 * ry) - ry;
        const auto steps = static_cast<std::int64_t>(
            std::floor(std::sqrt(static_cast<double>((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)))));
        StampCentresOf(x1, y1, x2, y2, steps, centres);
        const StrokeStamps stamps{steps, rx, ry, discHalf.data(), centres.data()};
        StampPaint paint;
        paint.r = random.next(256), paint.g = random.next(256), paint.b = random.next(256);
        if (c.justMismatched) paint.r = paint.g = paint.b = 0;
        paint.r2 = std::min(255, 2 * paint.r), paint.g2 = std::min(255, 2 * paint.g), paint.b2 = std::min(255, 2 * paint.b);
        paint.above1700 = c.level > 1700, paint.below1700 = c.level < 1700;
        paint.closeBelow = 60;
        const int dv = c.justMismatched ? 1 : 1 + stroke % 5, rule = c.justMismatched ? 0 : stroke % 3;
        paint.share = tables.share[dv].data();
        paint.close = tables.penalty[rule == 0 ? 0 : 1].data();
        paint.penalty = tables.penalty[rule].data();
        paint.opacityTimes = paint.above1700 ? kLargeOpacityTimes : kShareTimes[dv];
        paint.closeTimes = kPenaltyTimes[rule == 0 ? 0 : 1];
        paint.penaltyTimes = kPenaltyTimes[rule];
        paint.limit = c.limit;

        Bitmap plain = start;
        std::int64_t plainMismatches = 0;
        // One pixel at a time over the brush's whole rows.
        const bool plainWhole = PaintStroke(VectorWidth::Bytes16, {planes, plain, alpha.data(), shade.data(), kBrushW,
                                                                   kBrushW / 2, kBrushH / 2, wholeRows.data()},
                                            stamps, paint, plainMismatches);
        ended += !plainWhole;
        const auto expectPlain = [&](const auto& paintInto, const char* how, int helpers) {
            for (const VectorWidth width : UsableVectorWidths()) {
                Bitmap painted = start;
                std::int64_t mismatches = 0;
                const bool whole = paintInto(width, StampCanvas{planes, painted, alpha.data(), shade.data(), kBrushW,
                                                                kBrushW / 2, kBrushH / 2, spans.data()},
                                             mismatches);
                const auto where = testing::Message() << how << " with " << helpers << " helpers, "
                                                      << static_cast<int>(width) << " bytes, stroke " << stroke;
                EXPECT_EQ(whole, plainWhole) << where;
                EXPECT_EQ(mismatches, plainMismatches) << where;
                EXPECT_EQ(painted, plain) << where;
            }
        };
        expectPlain([&](VectorWidth width, const StampCanvas& canvas,
                        std::int64_t& mismatches) { return PaintStroke(width, canvas, stamps, paint, mismatches); },
                    "on one thread", 0);
        for (BandedStrokes& bands : banded)
            expectPlain([&](VectorWidth width, const StampCanvas& canvas,
                            std::int64_t& mismatches) { return bands.paint(width, canvas, stamps, paint, mismatches); },
                        "in bands", kHelpers[&bands - banded]);
    }
    // The case's limit is met by some strokes and not by others.
    if (c.limit < 1000) {
        EXPECT_GT(ended, 0);
    }
    if (c.limit > 100) {
        EXPECT_LT(ended, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, StrokeForms,
                         testing::Values(StrokeCase{"SmallDiscsPastEveryEdge", 61, 37, 1200, 1000000, 3},
                                         StrokeCase{"LimitAtAPixel", 61, 37, 1200, 150, 9},
                                         StrokeCase{"LimitAtAPixelThatWouldPaint", 61, 37, 1200, 150, 9, true},
                                         StrokeCase{"LimitAtARowsEnd", 45, 33, 1750, 150, 20},
                                         StrokeCase{"LimitAt1700", 45, 33, 1700, 60, 20},
                                         StrokeCase{"OneColumn", 1, 40, 1200, 5, 6},
                                         StrokeCase{"OneRow", 70, 1, 1200, 5, 6},
                                         StrokeCase{"WiderThanTwoVectors", 133, 9, 1750, 400, 40}),
                         test::CaseName());

}  // namespace
}  // namespace mq
