// A stroke's trial on planes against the same sums written out pixel by
// pixel on the pictures themselves: tips of every kind at every border.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "brush_fixtures.h"
#include "imaging/brush/stroke_planes.h"
#include "imaging/random.h"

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

class StrokePlanesTest : public testing::TestWithParam<int> {};

TEST_P(StrokePlanesTest, KeepsAndPaintsAsTheSumsWrittenOut) {
    const int side = GetParam();
    RandomGenerator random(side);
    const Bitmap src = test::Landscape(57, 43);
    Bitmap dst = test::Landscape(43, 57);
    dst.setSize(57, 43);
    const ColourPlanes srcPlanes(src);
    ColourPlanes dstPlanes(dst);
    int kept = 0;
    for (int attempt = 0; attempt < 400; ++attempt) {
        const Bitmap tip = RandomTip(side, random);
        StrokeTipRows rows;
        rows.build(tip);
        const int x = random.next(57), y = random.next(43);
        const std::int64_t start = static_cast<std::int64_t>(random.next(3000)) - 1500;
        const int multiplier = 514 + random.next(600);
        const bool want = ReferenceTryStroke({src, dst, tip, start, multiplier}, x, y);
        ASSERT_EQ(TryStroke(srcPlanes, dstPlanes, rows, {start, multiplier}, x, y), want) << attempt;
        Bitmap painted = dst;
        dstPlanes.writeTo(painted);
        ASSERT_EQ(painted, dst) << attempt;
        kept += want;
    }
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 400);
}

// Tips of one pixel, below, at and above one padded row, and wider than the picture.
INSTANTIATE_TEST_SUITE_P(Sides, StrokePlanesTest, testing::Values(1, 5, 16, 17, 40, 70));

}  // namespace
}  // namespace mq
