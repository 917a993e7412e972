#include "imaging/region/grow_regions.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/flood_spans.h"
#include "imaging/ops/channel_sums.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/region/dirty_rows.h"
#include "imaging/region/free_pixels.h"
#include "imaging/region/region_statistics.h"

namespace mq {

RegionPaper::RegionPaper(const PaperTable& table, int strength)
    : own_(static_cast<std::size_t>(kColumns) * kRows), cells_(own_.data()), rowBytes_(kColumns), cellBytes_(1) {
    // The table runs down the columns: a band of columns at a time, so that
    // the rows written and the columns read both stay in the cache.
    constexpr int kBand = 16;
    for (int left = 0; left < kColumns; left += kBand) {
        const int right = std::min(left + kBand, kColumns);
        for (int v = 0; v < kRows; ++v) {
            std::uint8_t* row = own_.data() + static_cast<std::size_t>(v) * kColumns;
            for (int u = left; u < right; ++u) row[u] = table.at(u, v);
        }
    }
    press(table.mean(), strength);
}

RegionPaper::RegionPaper(const Bitmap& paper, int strength)
    : cells_(nullptr), rowBytes_(paper.stride()), cellBytes_(3) {
    CheckPictureLimits(paper.width(), paper.height(), PaperTable::kPaperWidth, PaperTable::kPaperHeight);
    // The mean counts the paper's last column and row too, which no cell holds.
    std::uint64_t sum = 0;
    const VectorWidth vectors = WidestVectors();
    for (int v = 0; v < paper.height(); ++v) sum += SumChannels(paper.row(v), paper.width(), vectors).red;
    constexpr long long kCells = 1LL * PaperTable::kPaperWidth * PaperTable::kPaperHeight;
    press(static_cast<int>(sum / kCells), strength);
    if (paper.width() >= kColumns && paper.height() >= kRows) {
        cells_ = paper.bits() + 2;
        return;
    }
    // The cells beyond a smaller picture are 0.
    own_.assign(static_cast<std::size_t>(kColumns) * kRows, 0);
    const int columns = std::min(paper.width(), kColumns);
    for (int v = 0; v < std::min(paper.height(), kRows); ++v) {
        const std::uint8_t* red = paper.row(v) + 2;
        std::uint8_t* row = own_.data() + static_cast<std::size_t>(v) * kColumns;
        for (int u = 0; u < columns; ++u) row[u] = red[3 * u];
    }
    cells_ = own_.data();
    rowBytes_ = kColumns;
    cellBytes_ = 1;
}

void RegionPaper::press(int mean, int strength) {
    for (int t = 0; t < 256; ++t) shiftOf_[t] = (mean - t) * strength / 255;
}

namespace {

// The colour the flood fill gives the pixels of the current region.
constexpr Rgb kMarker{255, 127, 0};
constexpr std::uint8_t kMarkerGreen = 127;

bool IsWhite(const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }
bool IsColour(const std::uint8_t* p, Rgb c) { return p[0] == c.b && p[1] == c.g && p[2] == c.r; }
std::uint8_t Painted(int c) { return static_cast<std::uint8_t>(std::clamp(c, 0, 254)); }

// A region's colour and where its paper is read.
struct RegionColour {
    int r = 0, g = 0, b = 0;
    int du = 0, dv = 0;  // texture position of pixel (x, y): ((du + x) mod 1023, (dv + y) mod 767)
};

// The paper along a row of pixels, from the texture position (u, v) of its
// first pixel on: the texture repeats every 1023 columns and 767 rows.
// Without a paper every shift is 0.
class PaperWalk {
public:
    PaperWalk(const RegionPaper* paper, int u, int v)
        : paper_(paper), u_(u % RegionPaper::kColumns), v_(v % RegionPaper::kRows) {}

    // The shift under the current pixel, read only where a pixel is painted.
    int shift() const { return paper_ ? paper_->shift(u_, v_) : 0; }
    // Moves one pixel on.
    void step() {
        if (++u_ == RegionPaper::kColumns) u_ = 0;
    }

private:
    const RegionPaper* paper_;
    int u_, v_;
};

// One side of a ring: its current run of accepted positions and its longest.
struct SideRun {
    int current = 0, longest = 0;
    void add(bool accepted) {
        current = accepted ? current + 1 : 0;
        longest = std::max(longest, current);
    }
};

// The ring growth writes the seed colour into the work picture at every
// accepted position, but a kept region reads the work picture only through
// its flood fill and its painting box before its whole search box is
// cleared. So from ring 4 on (the region is then kept) the growth only
// decides where it stops, leaving a ring as soon as its runs pass the stop
// rule, and the accepted positions are worked out where they are read. This
// holds while the work picture has no marker pixels outside the region's
// own flood fill and the seed colour is not the marker colour; otherwise
// every accepted position is written as it is visited.
class RegionGrower {
public:
    RegionGrower(const Bitmap& src, Bitmap& dst, Bitmap& work, const RegionMode& mode, int coverage,
                 int tolerance, const RunContext& run)
        : src_(src),
          dst_(dst),
          work_(work),
          free_(dst),
          dirty_(work),
          mode_(mode),
          run_(run),
          w_(dst.width()),
          h_(dst.height()),
          coverage_(coverage),
          tolerance_(tolerance),
          attemptDivisor_(run.host.busy() ? 512 : 32),
          passes_(mode.textured() ? 1 : 3),
          strayMarks_(HoldsColour(work, kMarker)) {}

    RegionPassEnd paint() {
        const When reporting = mode_.textured() ? When::Always : When::OutsidePreview;
        const bool refreshing =
            run_.host.busy() && !run_.host.manualBrushMode() && (mode_.textured() || !run_.host.previewMode());
        EngineProgress pumping(run_.host, 1, passes_, 85, {Beat::Pump().outsidePreview(), Beat::Stop()});
        EngineProgress showing(run_.host, 1, passes_, 85,
                               {Beat::Refresh().every(150).onlyIf(refreshing), Beat::Report().every(33).when(reporting)});
        showing.begin(reporting);
        const long long area = 1LL * w_ * h_;
        if (area >= 140) {  // smaller pictures have no coverage unit: all fill-in
            const long long unit = area / 140, percent = area / 100;
            const long long attempts = 100LL * (w_ + h_) + 1;
            for (long long a = 0; a < attempts; ++a) {
                if (!findSeed() || painted_ / unit > coverage_ / 2) break;
                const int radius = grow(a);
                if (!pumping.step(0)) return RegionPassEnd::Stopped;
                if (radius >= 4) keep(radius);
                else if (seed_ == kMarker) strayMarks_ = true;  // its rings stay written
                // 4950 is a multiple of both beats' periods, 150 and 33.
                showing.step(static_cast<int>(a % 4950), static_cast<int>(painted_ / percent));
            }
        }
        if (!fillIn()) return RegionPassEnd::Stopped;
        if (mode_.textured())
            showing.report(85);
        else
            showing.complete(When::OutsidePreview);
        return RegionPassEnd::Completed;
    }

private:
    static bool HoldsColour(const Bitmap& bmp, Rgb c) {
        for (int y = 0; y < bmp.height(); ++y)
            for (int x = 0; x < bmp.width(); ++x)
                if (IsColour(bmp.pixel(x, y), c)) return true;
        return false;
    }

    // Up to 151 random tries for an unpainted pixel whose source is not
    // near-white; seeds never lie in the last column or row.
    bool findSeed() {
        for (int i = 0; i < 151; ++i) {
            x0_ = run_.random.next(w_ - 1);
            y0_ = run_.random.next(h_ - 1);
            const std::uint8_t* s = src_.pixel(x0_, y0_);
            if (free_.isFree(x0_, y0_) && (s[2] < 250 || s[1] < 250 || s[0] < 250)) {
                seed_ = {s[2], s[1], s[0]};
                return true;
            }
        }
        return false;
    }

    int thresholdAt(int k) const { return std::max(tolerance_ / 8, tolerance_ - k) + 1 + growth_; }

    bool accepts(const std::uint8_t* s, int threshold) const {
        return std::abs(s[2] - seed_.r) + std::abs(s[1] - seed_.g) + std::abs(s[0] - seed_.b) < threshold;
    }

    // Grows square rings around the seed; gives the radius at which growth
    // stopped, or K + 1 when no ring stopped it.
    int grow(long long attempt) {
        const int rings = std::max({x0_, w_ - x0_, y0_, h_ - y0_});
        growth_ = static_cast<int>(attempt * (tolerance_ + 1) / attemptDivisor_);
        deferring_ = !strayMarks_ && !(seed_ == kMarker);
        for (int k = 1; k <= rings; ++k)
            if (ringStops(k)) return reached_ = k;
        reached_ = rings;
        return rings + 1;
    }

    // Visits ring k's four sides; true when the sum of their longest runs
    // meets the stop rule.
    bool ringStops(int k) {
        const int limit = k < 20 ? 3 : 10;
        const bool writing = !deferring_ || k < 4;
        const int cap = writing ? std::numeric_limits<int>::max() : limit;
        const int threshold = thresholdAt(k);
        int sum = 0;
        for (const int y : {y0_ - k, y0_ + k}) {
            if (y < 0 || y >= h_) continue;
            sum += growRow(y, std::max(x0_ - k, 0), std::min(x0_ + k, w_ - 1), threshold, writing, cap - sum);
            if (sum > cap) return false;
        }
        for (const int x : {x0_ - k, x0_ + k}) {
            if (x < 0 || x >= w_) continue;
            sum += growColumn(x, std::max(y0_ - k, 0), std::min(y0_ + k, h_ - 1), threshold, writing, cap - sum);
            if (sum > cap) return false;
        }
        return sum <= limit;
    }

    // One side: its unpainted positions, in order, until its longest run
    // exceeds `budget`; painted positions leave the run as it was.
    int growRow(int y, int xa, int xb, int threshold, bool writing, int budget) {
        SideRun side;
        const std::uint8_t* s = src_.row(y);
        free_.forRow(y, xa, xb, [&](int x) {
            const bool accepted = accepts(s + 3 * x, threshold);
            if (writing && accepted) writeSeed(x, y);
            side.add(accepted);
            return side.longest <= budget;
        });
        return side.longest;
    }

    int growColumn(int x, int ya, int yb, int threshold, bool writing, int budget) {
        SideRun side;
        free_.forColumn(x, ya, yb, [&](int y) {
            const bool accepted = accepts(src_.pixel(x, y), threshold);
            if (writing && accepted) writeSeed(x, y);
            side.add(accepted);
            return side.longest <= budget;
        });
        return side.longest;
    }

    void writeSeed(int x, int y) {
        std::uint8_t* wk = work_.pixel(x, y);
        wk[0] = seed_.b;
        wk[1] = seed_.g;
        wk[2] = seed_.r;
        dirty_.mark(y, x, x);
    }

    // Whether the growth accepted (x, y) in a ring that it did not write.
    bool acceptedUnwritten(int x, int y) const {
        if (!deferring_) return false;
        const int k = std::max(std::abs(x - x0_), std::abs(y - y0_));
        return k >= 4 && k <= reached_ && free_.isFree(x, y) && accepts(src_.pixel(x, y), thresholdAt(k));
    }

    void keep(int r) {
        writeSeed(x0_, y0_);
        const PixelBox filled = markRegion();
        const PixelBox search{std::max(x0_ - r, 0), std::max(y0_ - r, 0), std::min(w_ - 1, x0_ + r), std::min(h_ - 1, y0_ + r)};
        // Without stray marks, the marked pixels are the flood fill's own.
        const RegionStatistics stats = MeasureRegion(src_, work_, kMarker, deferring_ ? search.within(filled) : search);
        least_ = stats.least;
        greatest_ = stats.greatest;
        RegionColour colour{stats.r, stats.g, stats.b};
        if (mode_.textured()) {
            const int shift = run_.random.next(24) - 8;
            colour.r = std::clamp(colour.r + shift, 0, 255);
            colour.g = std::clamp(colour.g + shift, 0, 255);
            colour.b = std::clamp(colour.b + shift, 0, 255);
        }
        colour.du = x0_ + colour.r;
        colour.dv = y0_ + colour.r;
        paintMarked(colour);
        writeAcceptedInPaintingBox();
        fillHoles(colour);
        const PixelBox cleared{std::max(x0_ - r - 1, 0), std::max(y0_ - r - 1, 0), std::min(x0_ + r, w_ - 1),
                          std::min(y0_ + r, h_ - 1)};
        dirty_.clear(work_, cleared.left, cleared.top, cleared.right, cleared.bottom);
        if (!filled.inside(cleared)) strayMarks_ = true;
    }

    // The flood fill with the marker colour from the seed over the pixels
    // of the seed colour, the accepted positions not yet written included;
    // gives the box of the marked pixels. With the seed of the marker colour
    // nothing is marked.
    PixelBox markRegion() {
        PixelBox filled;
        if (seed_ == kMarker) return filled;
        FloodSpans(
            w_, h_, x0_, y0_,
            [&](int x, int y) {
                const std::uint8_t* wk = work_.pixel(x, y);
                return IsColour(wk, seed_) || (!IsColour(wk, kMarker) && acceptedUnwritten(x, y));
            },
            [&](int y, int left, int right) {
                Canvas24(work_).fillRect({left, y, right + 1, y + 1}, kMarker);
                dirty_.mark(y, left, right);
                filled.add(y, left, right);
            });
        return filled;
    }

    // The hole filling reads the painting box of the work picture, where the
    // accepted positions that the flood fill did not reach hold the seed
    // colour.
    void writeAcceptedInPaintingBox() {
        if (!deferring_) return;
        for (int y = least_.y; y <= greatest_.y; ++y)
            for (int x = least_.x; x <= greatest_.x; ++x)
                if (!IsColour(work_.pixel(x, y), kMarker) && acceptedUnwritten(x, y)) writeSeed(x, y);
    }

    void paintPixel(std::uint8_t* d, int x, int y, const RegionColour& c, int shift) {
        free_.take(x, y);
        d[0] = Painted(c.b + shift);
        d[1] = Painted(c.g + shift);
        d[2] = Painted(c.r + shift);
    }

    void paintMarked(const RegionColour& c) {
        for (int y = least_.y; y <= greatest_.y; ++y) {
            const std::uint8_t* wk = work_.row(y);
            std::uint8_t* d = dst_.row(y);
            PaperWalk paper(mode_.paper, c.du + least_.x, c.dv + y);
            for (int x = least_.x; x <= greatest_.x; ++x, paper.step()) {
                if (IsColour(wk + 3 * x, kMarker)) {
                    paintPixel(d + 3 * x, x, y, c, paper.shift());
                    ++painted_;
                }
            }
        }
    }

    // Unmarked pixels with at least 8 marked pixels in their 5 x 5
    // neighbourhood are painted too, whatever the destination held. A pixel
    // counts as marked by its green alone; the counts come from the box's
    // column counts over five rows, slid down row by row.
    void fillHoles(const RegionColour& c) {
        const int left = least_.x, width = greatest_.x - least_.x + 1;
        if (width < 5 || greatest_.y - least_.y < 4) return;
        columnMarks_.assign(static_cast<std::size_t>(width), 0);
        const auto addRow = [&](int y, int sign) {
            const std::uint8_t* green = work_.pixel(left, y) + 1;
            for (int i = 0; i < width; ++i) columnMarks_[i] += sign * (green[3 * i] == kMarkerGreen);
        };
        for (int y = least_.y; y < least_.y + 4; ++y) addRow(y, 1);
        for (int y = least_.y + 2; y <= greatest_.y - 2; ++y) {
            addRow(y + 2, 1);
            std::uint8_t* d = dst_.row(y);
            int around = columnMarks_[0] + columnMarks_[1] + columnMarks_[2] + columnMarks_[3];
            PaperWalk paper(mode_.paper, c.du + left + 2, c.dv + y);
            for (int x = left + 2; x <= greatest_.x - 2; ++x, paper.step()) {
                around += columnMarks_[x + 2 - left];
                if (around >= 8 && IsWhite(work_.pixel(x, y))) paintPixel(d + 3 * x, x, y, c, paper.shift());
                around -= columnMarks_[x - 2 - left];
            }
            addRow(y - 2, -1);
        }
    }

    // What no region painted comes from the source; false when a stop seen
    // as the events are let in ended it, the rows from there left white.
    bool fillIn() {
        LoopEvents events(&run_.host, 32);
        for (int y = 0; y < h_; ++y) {
            if (!events.at(y)) return false;
            const std::uint8_t* s = src_.row(y);
            std::uint8_t* d = dst_.row(y);
            PaperWalk paper(mode_.paper, 0, y);
            for (int x = 0; x < w_; ++x, s += 3, d += 3, paper.step()) {
                if (!IsWhite(d)) continue;
                const int shift = paper.shift();
                d[0] = Painted(s[0] + shift);
                d[1] = Painted(s[1] + shift);
                d[2] = Painted(s[2] + shift);
            }
        }
        return true;
    }

    const Bitmap& src_;
    Bitmap& dst_;
    Bitmap& work_;
    FreePixels free_;  // the unpainted pixels of dst_
    DirtyRows dirty_;  // where work_ may hold other pixels than white
    const RegionMode& mode_;
    const RunContext& run_;
    const int w_, h_, coverage_, tolerance_, attemptDivisor_, passes_;
    bool strayMarks_;        // marker pixels may lie outside the current flood fill
    bool deferring_ = true;  // this attempt leaves rings 4 on unwritten
    int growth_ = 0;         // the tolerance's growth with the attempts
    int reached_ = 0;        // the last ring visited
    long long painted_ = 0;  // pixels painted as region pixels
    int x0_ = 0, y0_ = 0;
    Rgb seed_{};
    Point least_{}, greatest_{};
    std::vector<int> columnMarks_;  // the hole filling's marked pixels a column, over five rows
};

}  // namespace

RegionPassEnd GrowRegions(const Bitmap& src, Bitmap& dst, Bitmap& work, const RegionMode& mode, int coverage,
                          int tolerance, const RunContext& run) {
    // The caller's pictures and the grower's scans of them each take a
    // while on a large picture; the stop is tested as the regions grow.
    EngineProgress events(run.host);
    events.admitEvents();
    RegionGrower grower(src, dst, work, mode, coverage, tolerance, run);
    events.admitEvents();
    return grower.paint();
}

}  // namespace mq
