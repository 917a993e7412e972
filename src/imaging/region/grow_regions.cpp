#include "imaging/region/grow_regions.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/canvas24.h"
#include "imaging/ops/engine_progress.h"

namespace mq {

RegionPaper::RegionPaper(const PaperTable& table, int strength)
    : cells_(static_cast<std::size_t>(kColumns) * kRows) {
    for (int v = 0; v < kRows; ++v)
        for (int u = 0; u < kColumns; ++u) cells_[static_cast<std::size_t>(v) * kColumns + u] = table.at(u, v);
    const int mean = table.mean();
    for (int t = 0; t < 256; ++t) shiftOf_[t] = (mean - t) * strength / 255;
}

namespace {

constexpr Rgb kWhite{255, 255, 255};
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

// One side of a ring: its current run of accepted positions and its longest.
struct SideRun {
    int current = 0, longest = 0;
    void accept() { longest = std::max(longest, ++current); }
    void reject() { current = 0; }
};

class RegionGrower {
public:
    RegionGrower(const Bitmap& src, Bitmap& dst, Bitmap& work, const RegionMode& mode, int coverage,
                 int tolerance, const RunContext& run)
        : src_(src),
          dst_(dst),
          work_(work),
          mode_(mode),
          run_(run),
          w_(dst.width()),
          h_(dst.height()),
          coverage_(coverage),
          tolerance_(tolerance),
          attemptDivisor_(run.host.busy() ? 512 : 32),
          passes_(mode.textured() ? 1 : 3) {}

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
                // 4950 is a multiple of both beats' periods, 150 and 33.
                showing.step(static_cast<int>(a % 4950), static_cast<int>(painted_ / percent));
            }
        }
        fillIn();
        if (mode_.textured())
            run_.host.showProgress(85, 85, 1, 1);
        else if (Holds(run_.host, When::OutsidePreview))
            run_.host.showProgress(100, 100, 1, 3);
        return RegionPassEnd::Completed;
    }

private:
    // Up to 151 random tries for an unpainted pixel whose source is not
    // near-white; seeds never lie in the last column or row.
    bool findSeed() {
        for (int i = 0; i < 151; ++i) {
            x0_ = run_.random.next(w_ - 1);
            y0_ = run_.random.next(h_ - 1);
            const std::uint8_t* s = src_.pixel(x0_, y0_);
            if (IsWhite(dst_.pixel(x0_, y0_)) && (s[2] < 250 || s[1] < 250 || s[0] < 250)) {
                seed_ = {s[2], s[1], s[0]};
                return true;
            }
        }
        return false;
    }

    // Grows square rings around the seed; gives the radius at which growth
    // stopped, or K + 1 when no ring stopped it.
    int grow(long long attempt) {
        const int rings = std::max({x0_, w_ - x0_, y0_, h_ - y0_});
        const int growth = static_cast<int>(attempt * (tolerance_ + 1) / attemptDivisor_);
        for (int k = 1; k <= rings; ++k) {
            threshold_ = std::max(tolerance_ / 8, tolerance_ - k) + 1 + growth;
            int longest = 0;
            for (const int y : {y0_ - k, y0_ + k})
                if (y >= 0 && y < h_) longest += growRow(y, std::max(x0_ - k, 0), std::min(x0_ + k, w_ - 1));
            for (const int x : {x0_ - k, x0_ + k})
                if (x >= 0 && x < w_) longest += growColumn(x, std::max(y0_ - k, 0), std::min(y0_ + k, h_ - 1));
            if (longest <= (k < 20 ? 3 : 10)) return k;
        }
        return rings + 1;
    }

    // One position of a ring side: unpainted positions close to the seed
    // colour join the region.
    void visit(const std::uint8_t* s, const std::uint8_t* d, std::uint8_t* wk, SideRun& side) const {
        if (!IsWhite(d)) return;
        const int dist = std::abs(s[2] - seed_.r) + std::abs(s[1] - seed_.g) + std::abs(s[0] - seed_.b);
        if (dist < threshold_) {
            wk[0] = seed_.b;
            wk[1] = seed_.g;
            wk[2] = seed_.r;
            side.accept();
        } else {
            side.reject();
        }
    }

    int growRow(int y, int xa, int xb) {
        SideRun side;
        const std::uint8_t* s = src_.row(y);
        const std::uint8_t* d = dst_.row(y);
        std::uint8_t* wk = work_.row(y);
        for (int x = xa; x <= xb; ++x) visit(s + 3 * x, d + 3 * x, wk + 3 * x, side);
        return side.longest;
    }

    int growColumn(int x, int ya, int yb) {
        SideRun side;
        for (int y = ya; y <= yb; ++y) visit(src_.pixel(x, y), dst_.pixel(x, y), work_.pixel(x, y), side);
        return side.longest;
    }

    void keep(int r) {
        Canvas24 canvas(work_);
        canvas.setPixel(x0_, y0_, seed_);
        canvas.floodFill(x0_, y0_, seed_, kMarker);
        RegionColour colour = measure(r);
        if (mode_.textured()) {
            const int shift = run_.random.next(24) - 8;
            colour.r = std::clamp(colour.r + shift, 0, 255);
            colour.g = std::clamp(colour.g + shift, 0, 255);
            colour.b = std::clamp(colour.b + shift, 0, 255);
        }
        colour.du = x0_ + colour.r;
        colour.dv = y0_ + colour.r;
        paintMarked(colour);
        fillHoles(colour);
        canvas.fillRect({x0_ - r - 1, y0_ - r - 1, x0_ + r + 1, y0_ + r + 1}, kWhite);
    }

    // The region's mean source colour and painting box, from the marked
    // pixels of the search box visited column by column. The pixel count
    // starts at 1 and the greatest edges at 1; a pixel that lowers a least
    // edge does not raise the greatest.
    RegionColour measure(int r) {
        std::int64_t sumR = 0, sumG = 0, sumB = 0, count = 1;
        least_ = {w_, h_};
        greatest_ = {1, 1};
        const int ya = std::max(y0_ - r, 0), yb = std::min(h_ - 1, y0_ + r);
        for (int x = std::max(x0_ - r, 0), xb = std::min(w_ - 1, x0_ + r); x <= xb; ++x)
            for (int y = ya; y <= yb; ++y) {
                if (!IsColour(work_.pixel(x, y), kMarker)) continue;
                const std::uint8_t* s = src_.pixel(x, y);
                sumR += s[2];
                sumG += s[1];
                sumB += s[0];
                ++count;
                if (x < least_.x) least_.x = x;
                else if (x > greatest_.x) greatest_.x = x;
                if (y < least_.y) least_.y = y;
                else if (y > greatest_.y) greatest_.y = y;
            }
        // A picture one pixel wide or high has no column or row 1.
        greatest_ = {std::min(greatest_.x, w_ - 1), std::min(greatest_.y, h_ - 1)};
        return {static_cast<int>(sumR / count), static_cast<int>(sumG / count), static_cast<int>(sumB / count)};
    }

    void paintPixel(std::uint8_t* d, int x, int y, const RegionColour& c) const {
        int shift = 0;
        if (mode_.textured()) shift = mode_.paper->shift((c.du + x) % RegionPaper::kColumns, (c.dv + y) % RegionPaper::kRows);
        d[0] = Painted(c.b + shift);
        d[1] = Painted(c.g + shift);
        d[2] = Painted(c.r + shift);
    }

    void paintMarked(const RegionColour& c) {
        for (int y = least_.y; y <= greatest_.y; ++y) {
            const std::uint8_t* wk = work_.row(y);
            std::uint8_t* d = dst_.row(y);
            for (int x = least_.x; x <= greatest_.x; ++x)
                if (IsColour(wk + 3 * x, kMarker)) {
                    paintPixel(d + 3 * x, x, y, c);
                    ++painted_;
                }
        }
    }

    // Unmarked pixels with at least 8 marked pixels in their 5 x 5
    // neighbourhood are painted too, whatever the destination held.
    void fillHoles(const RegionColour& c) {
        for (int y = least_.y + 2; y <= greatest_.y - 2; ++y) {
            std::uint8_t* d = dst_.row(y);
            for (int x = least_.x + 2; x <= greatest_.x - 2; ++x) {
                if (!IsWhite(work_.pixel(x, y)) || markedAround(x, y) < 8) continue;
                paintPixel(d + 3 * x, x, y, c);
            }
        }
    }

    int markedAround(int x, int y) const {
        int n = 0;
        for (int v = y - 2; v <= y + 2; ++v) {
            const std::uint8_t* wk = work_.row(v) + 1;
            for (int u = x - 2; u <= x + 2; ++u) n += wk[3 * u] == kMarkerGreen;
        }
        return n;
    }

    // What no region painted comes from the source.
    void fillIn() {
        for (int y = 0; y < h_; ++y) {
            const std::uint8_t* s = src_.row(y);
            std::uint8_t* d = dst_.row(y);
            for (int x = 0; x < w_; ++x, s += 3, d += 3) {
                if (!IsWhite(d)) continue;
                const int shift = mode_.textured() ? mode_.paper->shift(x % RegionPaper::kColumns, y % RegionPaper::kRows) : 0;
                d[0] = Painted(s[0] + shift);
                d[1] = Painted(s[1] + shift);
                d[2] = Painted(s[2] + shift);
            }
        }
    }

    const Bitmap& src_;
    Bitmap& dst_;
    Bitmap& work_;
    const RegionMode& mode_;
    const RunContext& run_;
    const int w_, h_, coverage_, tolerance_, attemptDivisor_, passes_;
    long long painted_ = 0;  // pixels painted as region pixels
    int x0_ = 0, y0_ = 0;
    Rgb seed_{};
    int threshold_ = 0;
    Point least_{}, greatest_{};
};

}  // namespace

RegionPassEnd GrowRegions(const Bitmap& src, Bitmap& dst, Bitmap& work, const RegionMode& mode, int coverage,
                          int tolerance, const RunContext& run) {
    return RegionGrower(src, dst, work, mode, coverage, tolerance, run).paint();
}

}  // namespace mq
