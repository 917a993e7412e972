#include "imaging/region/cartoon_stages.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "imaging/ops/block_sweeps.h"
#include "imaging/ops/engine_progress.h"

namespace mq {

namespace {


constexpr int kSweeps = 36;
constexpr int kMargin = 15;  // a neighbour joins below (R + G + B) div 30 + 15
constexpr int kSmoothedRowsBetweenEvents = 64;

using Table = std::array<std::uint8_t, 256>;

template <class F>
Table TableOf(F f) {
    Table t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<std::uint8_t>(std::clamp(f(c), 0, 255));
    return t;
}

void ApplyTable(Bitmap& bmp, const Table& t) {
    for (int y = 0; y < bmp.height(); ++y) {
        std::uint8_t* d = bmp.row(y);
        for (int i = 0; i < 3 * bmp.width(); ++i) d[i] = t[d[i]];
    }
}

// How far neighbour n lies from p: the largest channel difference, red
// counting double.
int Distance(const std::uint8_t* p, const std::uint8_t* n) {
    return std::max({2 * std::abs(n[2] - p[2]), std::abs(n[1] - p[1]), std::abs(n[0] - p[0])});
}

// The rounded mean of `count` (1 to 4) channel values that sum to `sum`:
// sum div count, plus 1 when sum mod count > count div 2. A table, since the
// 36 sweeps would otherwise divide by a variable count six times a block.
class RoundedMeans {
public:
    constexpr RoundedMeans() {
        for (int count = 1; count <= 4; ++count)
            for (int sum = 0; sum <= 255 * count; ++sum)
                of_[count][sum] = static_cast<std::uint8_t>(sum / count + (sum % count > count / 2 ? 1 : 0));
    }
    std::uint8_t operator()(int count, int sum) const { return of_[count][sum]; }

private:
    std::uint8_t of_[5][4 * 255 + 1]{};
};

constexpr RoundedMeans kRoundedMean;

// The 2 x 2 block with top-left pixel p: the neighbours close to p share
// the block's rounded mean colour with it. Written without branches, as
// whether a neighbour joins is hard to foresee: with none joined the mean
// of p alone is p, and a neighbour that does not join keeps its colour.
void SmoothBlock(std::uint8_t* p, std::uint8_t* a, std::uint8_t* b, std::uint8_t* c) {
    const int threshold = (p[0] + p[1] + p[2]) / 30 + kMargin;
    const bool ja = Distance(p, a) < threshold, jb = Distance(p, b) < threshold, jc = Distance(p, c) < threshold;
    const int count = 1 + ja + jb + jc;
    for (int ch = 0; ch < 3; ++ch) {
        const int sum = p[ch] + (ja ? a[ch] : 0) + (jb ? b[ch] : 0) + (jc ? c[ch] : 0);
        const std::uint8_t mean = kRoundedMean(count, sum);
        p[ch] = mean;
        a[ch] = ja ? mean : a[ch];
        b[ch] = jb ? mean : b[ch];
        c[ch] = jc ? mean : c[ch];
    }
}

}  // namespace

void SmoothBlocks(Bitmap& dst, int offset, RenderHost& host) {
    const int w = dst.width(), h = dst.height();
    EngineProgress rows(host, 1, 1, 0, {Beat::Pump()});  // a pump before every row pair
    for (int j = 0; j <= h / 2 - 2; ++j) {
        const int y = 2 * j + offset;
        rows.step(j);
        std::uint8_t* top = dst.row(y);
        std::uint8_t* bottom = dst.row(y + 1);
        for (int i = 0; i <= w / 2 - 2; ++i) {
            const int x = 3 * (2 * i + offset);
            SmoothBlock(top + x, top + x + 3, bottom + x, bottom + x + 3);
        }
    }
}

void FlattenColours(Bitmap& dst, RenderHost& host) {
    const VectorWidth vectors = WidestVectors();
    EngineProgress progress(host, 2, 3, kSweeps - 1,
                            {Beat::Report().outsidePreview(), Beat::Stop().outsidePreview()});
    progress.begin(When::OutsidePreview);
    bool stopped = false;
    if (BlockSweeps::Fits(dst.width(), kMargin, vectors)) {
        BlockSweeps sweeps(dst, vectors, &host);
        for (int r = 0; r < kSweeps && !(stopped = !progress.step(r)); ++r) {
            EngineProgress rows(host, 1, 1, 0, {Beat::Pump()});  // a pump before every row pair
            sweeps.sweep(r % 2, kMargin, [&](int j) { rows.step(j); });
        }
        sweeps.writeTo(dst, &host);
    } else {
        for (int r = 0; r < kSweeps && !(stopped = !progress.step(r)); ++r) SmoothBlocks(dst, r % 2, host);
    }
    if (!stopped) progress.complete(When::OutsidePreview);
}

void ReduceToLevels(Bitmap& dst) { ApplyTable(dst, TableOf([](int c) { return c / 11 * 12; })); }

void ChangeCartoonBrightness(Bitmap& dst, int brightness) {
    const int s = (brightness - 50) * 2;
    ApplyTable(dst, TableOf([s](int c) { return s > 0 ? c + s * (255 - c) / 100 : c + s * c / 100; }));
}

// Runs on column sums that take each new value in as it is written.
void SmoothInPlace(Bitmap& t, RenderHost* host) {
    const int w = t.width(), h = t.height();
    LoopEvents events(host, kSmoothedRowsBetweenEvents);
    for (int y = 1; y + 1 < h; ++y) {
        events.at(y);
        const std::uint8_t* above = t.row(y - 1);
        std::uint8_t* mid = t.row(y);
        const std::uint8_t* below = t.row(y + 1);
        for (int ch = 0; ch < 3; ++ch) {
            const auto column = [&](int x) { return above[3 * x + ch] + mid[3 * x + ch] + below[3 * x + ch]; };
            int left = column(0), centre = w > 1 ? column(1) : 0;
            for (int x = 1; x + 1 < w; ++x) {
                const int right = column(x + 1);
                std::uint8_t& v = mid[3 * x + ch];
                const int smoothed = (left + centre + right) / 9;
                centre += smoothed - v;
                v = static_cast<std::uint8_t>(smoothed);
                left = centre;
                centre = right;
            }
        }
    }
}

void DrawOutlines(const Bitmap& t, Bitmap& dst, int sensitivity, RenderHost& host) {
    const int w = dst.width(), h = dst.height();
    EngineProgress progress(host, 3, 3, w,
                            {Beat::Report().outsidePreview(), Beat::Pump().outsidePreview(),
                             Beat::Stop().outsidePreview()});
    progress.begin(When::OutsidePreview);
    for (int x = 1; x + 1 < w; ++x) {
        if (!progress.step(x)) return;
        for (int y = 1; y + 1 < h; ++y) {
            const std::uint8_t* up = t.pixel(x, y - 1);
            const std::uint8_t* down = t.pixel(x, y + 1);
            const std::uint8_t* left = t.pixel(x - 1, y);
            const std::uint8_t* right = t.pixel(x + 1, y);
            int g = 0;
            for (int ch = 0; ch < 3; ++ch) g += std::abs(up[ch] - down[ch]) + std::abs(left[ch] - right[ch]);
            g = std::min(255, g / 3);
            if (g <= 255 - sensitivity) continue;
            std::uint8_t* d = dst.pixel(x, y);
            for (int ch = 0; ch < 3; ++ch) d[ch] = static_cast<std::uint8_t>(std::clamp(d[ch] + 1 - 2 * g, 0, 255));
        }
    }
}


}  // namespace mq
