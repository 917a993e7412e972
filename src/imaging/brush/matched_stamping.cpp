// The stamping pass of the matched brush-stroke engine and its edge map.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "imaging/brush/matched_passes.h"
#include "imaging/brush/tip_blend.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/row_bands.h"

namespace mq {

std::vector<std::uint8_t> MakeEdgeMap(const Bitmap& src, TileTeam& team) {
    const int w = src.width(), h = src.height();
    std::vector<std::uint8_t> edges(static_cast<std::size_t>(w) * h, 0);
    if (w < 3 || h < 3) return edges;
    // Per byte: the sum of the three rows, then |c - (3 x 3 sum - c) div 8|.
    const int bytes = 3 * w;
    RunRowBands(team, 1, h - 1, [&](int y0, int y1) {
        std::vector<std::uint16_t> columns(bytes), apart(bytes);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* up = src.row(y - 1);
            const std::uint8_t* mid = src.row(y);
            const std::uint8_t* down = src.row(y + 1);
            for (int i = 0; i < bytes; ++i) columns[i] = static_cast<std::uint16_t>(up[i] + mid[i] + down[i]);
            for (int i = 3; i < bytes - 3; ++i) {
                const int around = (columns[i - 3] + columns[i] + columns[i + 3] - mid[i]) >> 3;
                apart[i] = static_cast<std::uint16_t>(std::abs(mid[i] - around));
            }
            std::uint8_t* e = &edges[static_cast<std::size_t>(y) * w];
            for (int x = 1; x <= w - 2; ++x)
                e[x] = static_cast<std::uint8_t>((apart[3 * x] + apart[3 * x + 1] + apart[3 * x + 2]) / 3);
        }
    });
    return edges;
}

void StampJittered(MatchedRun& run, int x, int y, int dx, int dy, const MatchEntry& match) {
    const int h = run.tips.half, ax = std::abs(dx), ay = std::abs(dy);
    const int x0 = std::max(0, x - h + ax), x1 = std::min(run.dst.width() - 1, x + h - 1 - ax);
    const int y0 = std::max(0, y - h + ay), y1 = std::min(run.dst.height() - 1, y + h - 1 - ay);
    const TipBlender stamp({{match.blue, match.green, match.red}, {0, 0, 0}, false, 245});
    for (int sy = y0; sy <= y1; ++sy) {
        // The row's columns within the picture, cut to its inked ones, the
        // only ones that paint.
        const int by = sy - y + h - dy, bx0 = x0 - x + h - dx;
        const OrientedTips::Columns ink = run.tips.inkedColumns[match.orientation][static_cast<std::size_t>(by)];
        const int first = std::max(bx0, ink.first), last = std::min(bx0 + x1 - x0 + 1, ink.last);
        if (first < last)
            stamp.row(run.dst.pixel(x0 + first - bx0, sy), run.tips.valueBytesAt(match.orientation, first, by),
                      3 * (last - first));
    }
}

namespace {

// Tries the pixel and stamps its best orientation when it is close enough.
void TryPixel(MatchedRun& run, int x, int y, int e, std::int64_t pixelThreshold, int& cooldown) {
    MatchEntry match;
    MatchOrientations(run.planes, run.tips, x, y, match);
    if (match.error < kNoMatch) run.remember(x, y, match);
    if (match.error > pixelThreshold) return;
    if (match.error <= pixelThreshold >> 3) cooldown = 33 - run.settings.p2 / 8;
    const int n = 14 - std::min(e, 12);
    const int dx = run.random.next(n) - n / 2;
    const int dy = run.random.next(n) - n / 2;
    StampJittered(run, x, y, dx, dy, match);
}

// After each row: the result pane every 45 rows and a pump every 15; for
// effect 20 every 10 rows the painting and (first pass) the line in the
// preview, or the report outside it.
EngineProgress RowProgress(MatchedRun& run) {
    const bool shown = run.settings.effectIndex == 20;
    const int h = run.dst.height();
    return EngineProgress(run.host, 2 * run.pass - 1, 4, h,
                          {Beat::Refresh().every(45), Beat::Pump().every(15),
                           Beat::Show().every(10).inPreview().onlyIf(shown),
                           Beat::Pump().every(10).inPreview().onlyIf(shown),
                           Beat::Line().every(10).inPreview().onlyIf(shown && run.pass == 1),
                           Beat::Report().every(10).outsidePreview().onlyIf(shown)},
                          {&run.dst, 0, 150, std::max(h, 1)});
}

}  // namespace

bool RunStampingPass(MatchedRun& run) {
    const std::int64_t threshold = run.stampThreshold;
    int cooldown = 0;
    EngineProgress rows = RowProgress(run);
    for (int y = 0; y < run.dst.height(); ++y) {
        for (int x = 0; x < run.dst.width(); ++x) {
            const std::int64_t pixelThreshold = threshold + run.random.next(static_cast<int>(threshold >> 3));
            const int e = run.edge(x, y);
            if (e >= 5) cooldown = 0;
            if (cooldown > 0) --cooldown;
            const int r = run.random.next(run.chanceRange);
            if (r < 97 - e || cooldown != 0) continue;
            if (rows.stopped()) return false;
            TryPixel(run, x, y, e, pixelThreshold, cooldown);
        }
        rows.step(y);
    }
    return true;
}

}  // namespace mq
