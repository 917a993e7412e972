// The stamping pass of the matched brush-stroke engine and its edge map.
#include <algorithm>
#include <cstdlib>

#include "imaging/brush/matched_passes.h"
#include "imaging/ops/preview.h"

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

void AfterRow(MatchedRun& run, int y) {
    RenderHost& host = run.host;
    const int h = run.dst.height();
    if (y % 15 == 0) {
        if (y % 45 == 0) host.refreshResult();
        host.pump();
    }
    if (y % 10 != 0 || run.settings.effectIndex != 20) return;
    if (host.previewMode()) {
        ShowInPreview(host, run.dst);
        host.pump();
        if (run.pass == 1) DrawPreviewProgress(host, static_cast<int>(static_cast<std::int64_t>(y) * 150 / h));
    } else {
        host.showProgress(y, h, 2 * run.pass - 1, 4);
    }
}

}  // namespace

bool RunStampingPass(MatchedRun& run) {
    const std::int64_t threshold = run.stampThreshold;
    int cooldown = 0;
    for (int y = 0; y < run.dst.height(); ++y) {
        for (int x = 0; x < run.dst.width(); ++x) {
            const std::int64_t pixelThreshold = threshold + run.random.next(static_cast<int>(threshold >> 3));
            const int e = run.edge(x, y);
            if (e >= 5) cooldown = 0;
            if (cooldown > 0) --cooldown;
            const int r = run.random.next(run.chanceRange);
            if (r < 97 - e || cooldown != 0) continue;
            if (run.host.stopRequested()) return false;
            TryPixel(run, x, y, e, pixelThreshold, cooldown);
        }
        AfterRow(run, y);
    }
    return true;
}

}  // namespace mq
