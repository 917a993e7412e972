// The grid pass of the matched brush-stroke engine: in every cell the best
// matches of the stamping pass are stamped once more, the best on top.
#include <algorithm>
#include <tuple>

#include "imaging/brush/matched_passes.h"
#include "imaging/brush/tip_blend.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/preview.h"

namespace mq {

namespace {

// The picks of a cell, best first: its tried pixels of the smallest errors,
// ties to the first in the cell's window by columns, then rows; at most
// strokesPerCell + 1 of them and none above the threshold.
// Into `picks`, whose room the cells share.
void PickCell(const MatchedRun& run, const std::vector<TriedPixel>& tried, std::int64_t threshold,
              std::vector<TriedPixel>& picks) {
    picks.clear();
    if (run.strokesPerCell < 0) return;
    for (const TriedPixel& t : tried)
        if (t.match.error <= threshold) picks.push_back(t);
    std::sort(picks.begin(), picks.end(), [](const TriedPixel& a, const TriedPixel& b) {
        return std::tie(a.match.error, a.x, a.y) < std::tie(b.match.error, b.x, b.y);
    });
    if (picks.size() > static_cast<std::size_t>(run.strokesPerCell) + 1) picks.resize(run.strokesPerCell + 1);
}

// The m-th best pick of its cell: a plain stamp, or for the three best on an
// edge a stamp blended half with its colour raised by m - 1.
void StampPick(MatchedRun& run, const TriedPixel& pick, int m) {
    const int h = run.tips.half, s = run.tips.size;
    const MatchEntry& match = pick.match;
    const bool blended = m <= 2 && run.edge(pick.x, pick.y) >= 10;
    TipStamp stamp{{match.blue, match.green, match.red}, {}, blended, blended ? 240 : 245};
    // (c x 50 + raised x 50) div 100 is (c + raised) div 2.
    for (int c = 0; c < 3; ++c) stamp.raised[c] = std::clamp(stamp.colour[c] + m - 1, 0, 255);
    const TipBlender blender(stamp);
    for (int by = 0; by < s; ++by) {
        // Only the inked columns paint.
        const OrientedTips::Columns ink = run.tips.inkedColumns[match.orientation][static_cast<std::size_t>(by)];
        blender.row(run.dst.pixel(pick.x - h + ink.first, pick.y - h + by),
                    run.tips.valueBytesAt(match.orientation, ink.first, by), 3 * (ink.last - ink.first));
    }
}

// After each cell of a row (`done` rows from the bottom up): for effect 20
// the painting (CellShow) and (first pass) the line in the preview, a pump
// after the row's last cell, the stop test and, outside the preview, the
// report of effects 20 and 4.
EngineProgress CellProgress(MatchedRun& run, int done) {
    const int h = run.dst.height();
    const bool shown = run.settings.effectIndex == 20, reported = shown || run.settings.effectIndex == 4;
    const int columns = std::max(1, run.dst.width() / run.tips.size);
    const int line = 150 + static_cast<int>(static_cast<std::int64_t>(done) * 50 / h);
    return EngineProgress(run.host, shown ? 2 * run.pass : 3, 4, h,
                          {Beat::Line().inPreview().onlyIf(shown && run.pass == 1), Beat::Pump().every(columns),
                           Beat::Stop(), Beat::Report().outsidePreview().onlyIf(reported)},
                          {&run.dst, line, 0, 1});
}

// The painting shown in the preview after each cell for effect 20: whole
// after the first cell, then only the rows the cells' stamps have changed
// and the row the progress line is drawn over.
class CellShow {
public:
    explicit CellShow(MatchedRun& run) : run_(run), shown_(run.settings.effectIndex == 20) {}

    void stamped(const TriedPixel& pick) {
        const int top = pick.y - run_.tips.half;
        first_ = std::min(first_, top);
        end_ = std::max(end_, top + run_.tips.size);
    }

    void show() {
        if (!shown_ || !run_.host.previewMode() || !run_.host.previewPicture()) return;
        if (whole_) ShowInPreview(run_.host, run_.dst);
        else ShowRowsInPreview(run_.host, run_.dst, std::max(first_, 0), std::min(end_, run_.dst.height()));
        whole_ = false;
        first_ = run_.dst.height();
        end_ = 0;
    }

private:
    MatchedRun& run_;
    bool shown_, whole_ = true;
    int first_ = 0, end_ = 0;  // the rows changed since the last show
};

}  // namespace

void MatchedRun::makeCells() {
    cellColumns = std::max(0, dst.width() / tips.size - 1);
    cellRows = std::max(0, dst.height() / tips.size - 1);
    cells.assign(static_cast<std::size_t>(cellColumns) * cellRows, {});
}

void MatchedRun::remember(int x, int y, const MatchEntry& match) {
    const int gx = (x + tips.half) / tips.size, gy = (y + tips.half) / tips.size;
    if (gx >= 1 && gx <= cellColumns && gy >= 1 && gy <= cellRows) cell(gx, gy).push_back({x, y, match});
}

bool RunGridPass(MatchedRun& run) {
    const int s = run.tips.size;
    const std::int64_t threshold = run.stampThreshold * 100 / 250;
    CellShow shows(run);
    std::vector<TriedPixel> picks;
    for (int gy = run.dst.height() / s - 1; gy >= 1; --gy) {
        const int done = run.dst.height() - gy * s;
        EngineProgress cells = CellProgress(run, done);
        for (int gx = run.dst.width() / s - 1; gx >= 1; --gx) {
            PickCell(run, run.cell(gx, gy), threshold, picks);
            for (int m = static_cast<int>(picks.size()) - 1; m >= 0; --m) {
                StampPick(run, picks[m], m);
                shows.stamped(picks[m]);
            }
            shows.show();
            // The row's last cell is gx = 1, step 0: the pump's only step.
            if (!cells.step(gx - 1, done)) {
                EngineProgress(run.host).end();
                return false;
            }
        }
    }
    return true;
}

}  // namespace mq
