// The stamping pass of the matched brush-stroke engine and its edge map.
#include <algorithm>
#include <cstdlib>

#include "imaging/brush/matched_passes.h"
#include "imaging/ops/engine_progress.h"

namespace mq {

std::vector<std::uint8_t> MakeEdgeMap(const Bitmap& src) {
    const int w = src.width(), h = src.height();
    std::vector<std::uint8_t> edges(static_cast<std::size_t>(w) * h, 0);
    for (int y = 1; y <= h - 2; ++y) {
        const std::uint8_t* rows[3] = {src.row(y - 1), src.row(y), src.row(y + 1)};
        for (int x = 1; x <= w - 2; ++x) {
            int sum = 0;
            for (int c = 0; c < 3; ++c) {
                int around = 0;
                for (int r = 0; r < 3; ++r)
                    for (int dx = -1; dx <= 1; ++dx) around += rows[r][(x + dx) * 3 + c];
                const int centre = rows[1][x * 3 + c];
                sum += std::abs(centre - (around - centre) / 8);
            }
            edges[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(sum / 3);
        }
    }
    return edges;
}

void StampJittered(MatchedRun& run, int x, int y, int dx, int dy, const MatchEntry& match) {
    const int h = run.tips.half, ax = std::abs(dx), ay = std::abs(dy);
    const int x0 = std::max(0, x - h + ax), x1 = std::min(run.dst.width() - 1, x + h - 1 - ax);
    const int y0 = std::max(0, y - h + ay), y1 = std::min(run.dst.height() - 1, y + h - 1 - ay);
    const int mean[3] = {match.blue, match.green, match.red};
    for (int sy = y0; sy <= y1; ++sy) {
        std::uint8_t* p = run.dst.pixel(x0, sy);
        for (int sx = x0; sx <= x1; ++sx, p += 3) {
            const int v = run.tips.valueAt(match.orientation, sx - x + h - dx, sy - y + h - dy);
            if (v >= 245) continue;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * v + mean[c] * (255 - v)) >> 8);
        }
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
