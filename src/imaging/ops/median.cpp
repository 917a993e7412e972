#include "imaging/ops/median.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "imaging/ops/engine_progress.h"
#include "imaging/ops/padded_rows.h"
#include "imaging/ops/sliding_median.h"
#include "imaging/ops/window_rank.h"

namespace mq {
namespace {

// How many columns MedianFilter pumps for before it filters them: small
// enough to answer a stop request quickly.
constexpr int kStripColumns = 1024;

int ClampWindow(int n) { return std::max(std::min(n, 11), 2); }

// One output row of the histogram median, windows starting at padded row top.
void HistogramMedianRow(PaddedRowRing& padded, int n, int top, rank::WindowRanker& ranker,
                        MedianWindow& window, std::uint8_t* out, int count) {
    // Output pixel x reads padded columns from x + n - n div 2 on.
    const int left = 3 * (n - n / 2);
    const std::uint8_t* rows[11];
    for (int j = 0; j < n; ++j) rows[j] = padded.row(top + j) + left;
    std::uint16_t values[121];
    for (int i = ranker.run(rows, out, count); i < count; ++i) {
        int lowest = 255;
        for (int c = 0; c < n; ++c)
            for (int j = 0; j < n; ++j) {
                values[c * n + j] = rows[j][i + 3 * c];
                lowest = std::min<int>(lowest, values[c * n + j]);
            }
        out[i] = static_cast<std::uint8_t>(MedianFromHistogram(
            std::span(values, static_cast<std::size_t>(n * n)), lowest, window));
    }
}

// The median of the windows a rank network knows: the whole windows by the
// network, those the picture's edges clip by sliding histograms.
class NetworkMedian {
public:
    explicit NetworkMedian(int radius)
        : radius_(radius),
          ranker_(2 * radius + 1, (2 * radius + 1) * (2 * radius + 1) / 2, 3 * kStripColumns) {}

    static bool Knows(int radius) {
        const int n = 2 * radius + 1;
        return radius > 0 && rank::WindowRanker::Supports(n, n * n / 2);
    }

    // Filters columns x0 .. x1 - 1, all rows.
    void strip(const Bitmap& bmp, Bitmap& result, int x0, int x1) {
        const int w = bmp.width(), h = bmp.height(), r = radius_;
        const int innerX0 = std::max(x0, r), innerX1 = std::min(x1, w - r);
        if (3 * (innerX1 - innerX0) < rank::WindowRanker::kFewest || h - r <= r) {
            SlidingMedianBlock(bmp, r, result, {x0, x1, 0, h});
            return;
        }
        const std::uint8_t* rows[11];
        for (int y = r; y < h - r; ++y) {
            for (int j = 0; j < 2 * r + 1; ++j) rows[j] = bmp.pixel(innerX0 - r, y - r + j);
            ranker_.run(rows, result.pixel(innerX0, y), 3 * (innerX1 - innerX0));
        }
        for (const MedianBlock edge : {MedianBlock{x0, x1, 0, r}, MedianBlock{x0, x1, h - r, h},
                                       MedianBlock{x0, innerX0, r, h - r},
                                       MedianBlock{innerX1, x1, r, h - r}})
            SlidingMedianBlock(bmp, r, result, edge);
    }

private:
    int radius_;
    rank::WindowRanker ranker_;
};

}  // namespace

MedianWindow MakeMedianWindow(int n) {
    MedianWindow window;
    window.rank = static_cast<std::uint32_t>(n * n - 1) >> 1;
    window.lastIndex = n * n - 1;
    return window;
}

int MedianFromHistogram(std::span<const std::uint16_t> values, int startBin, MedianWindow& window) {
    if (window.lastIndex >= static_cast<int>(values.size()))
        throw std::out_of_range("MedianFromHistogram: fewer samples than the window holds");
    window.histogram.fill(0);
    for (int k = 0; k <= window.lastIndex; ++k) {
        if (values[k] > 255) throw std::out_of_range("MedianFromHistogram: a sample above 255");
        ++window.histogram[values[k]];
    }
    std::uint32_t running = 0;
    for (int b = std::max(startBin, 0); b < 256; ++b) {
        running += window.histogram[b];
        if (running >= window.rank) return b;
    }
    return 0;
}

void HistogramMedianFilter(const Bitmap& src, Bitmap& dst, int n, int pass, int passes,
                           RenderHost& host) {
    CheckPictureLimits(src.width(), src.height());
    if (dst.width() != src.width() || dst.height() != src.height())
        throw std::invalid_argument(
            "HistogramMedianFilter: the destination differs in size from the source");
    n = ClampWindow(n);
    const int w = src.width(), h = src.height();
    MedianWindow window = MakeMedianWindow(n);
    rank::WindowRanker ranker(n, static_cast<int>(window.rank) - 1, 3 * w);
    PaddedRowRing padded(src, n, n);  // the n rows of the current windows
    Bitmap result(w, h);
    EngineProgress progress(host, pass, passes, h - n - 1,
                            {Beat::Report(), Beat::Pump().outsidePreview(), Beat::Stop()});
    // Window tops run over every padded row the window fits in; only those
    // whose centre falls on the picture are kept.
    for (int top = 0; top < h + n; ++top) {
        if (!progress.step(top)) return;
        const int y = top + n / 2 - n;
        if (y >= 0 && y < h)
            HistogramMedianRow(padded, n, top, ranker, window, result.row(y), 3 * w);
    }
    dst = std::move(result);
}

Bitmap MedianFilter(const Bitmap& bmp, int size, RenderHost& host) {
    CheckPictureLimits(bmp.width(), bmp.height(), kMaxColumns, kMaxMedianRows);
    if (size < 0) throw std::invalid_argument("MedianFilter: the window size must not be negative");
    // A window clipped to the picture holds the whole picture once its
    // radius reaches the longer side, so larger radii give the same pixels
    // and are brought down to that: memory and time follow the picture.
    const int radius = std::min(size / 2, std::max(0, std::max(bmp.width(), bmp.height()) - 1));
    Bitmap result(bmp.width(), bmp.height());
    std::unique_ptr<NetworkMedian> network;
    if (NetworkMedian::Knows(radius)) network = std::make_unique<NetworkMedian>(radius);
    // Before every column: the events and the stop test.
    EngineProgress progress(host, 1, 1, bmp.width(), {Beat::Pump(), Beat::Stop()});
    for (int x0 = 0; x0 < bmp.width(); x0 += kStripColumns) {
        int x1 = std::min(x0 + kStripColumns, bmp.width());
        bool stopped = false;
        for (int x = x0; x < x1 && !stopped; ++x) {
            if (!progress.step(x)) {
                x1 = x;
                stopped = true;
            }
        }
        // Windows no ranker knows slide a histogram instead.
        if (network)
            network->strip(bmp, result, x0, x1);
        else
            SlidingMedianBlock(bmp, radius, result, {x0, x1, 0, bmp.height()});
        if (stopped) break;
    }
    return result;
}

void SortBytes(std::span<std::uint8_t> values, bool ascending) {
    // The window samples of a photograph span a narrow range, so only the
    // bins between the smallest and the largest value are walked.
    std::array<std::uint32_t, 256> counts{};
    int lowest = 255, highest = 0;
    for (std::uint8_t v : values) {
        ++counts[v];
        lowest = std::min<int>(lowest, v);
        highest = std::max<int>(highest, v);
    }
    auto out = values.begin();
    for (int k = lowest; k <= highest; ++k) {
        const int v = ascending ? k : lowest + highest - k;
        out = std::fill_n(out, counts[v], static_cast<std::uint8_t>(v));
    }
}

}  // namespace mq
