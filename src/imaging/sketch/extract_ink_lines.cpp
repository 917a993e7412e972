#include <array>
#include <cstdint>
#include <vector>

#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/padded_rows.h"
#include "imaging/sketch/ink_lines.h"

namespace mq {

namespace {

constexpr int kMargin = 9;  // the padded copy's margin: half the 9 x 9 window and more

// The softened padded copy the threshold reads: the picture drawn four times
// into a white picture 18 pixels larger, then softened as a whole.
Bitmap SoftPaddedCopy(const Bitmap& bmp) {
    Bitmap padded(bmp.width() + 2 * kMargin, bmp.height() + 2 * kMargin);
    for (int y = 0; y < padded.height(); ++y) BuildPaddedRow(bmp, kMargin, y, padded.row(y));
    SoftenImage(padded);
    return padded;
}

// Sums of the 9 x 9 windows of the padded copy, one picture row at a time:
// running column sums down the copy and running window sums across it. The
// window of pixel (x, y) is padded rows y + 5 .. y + 13, columns x + 5 ..
// x + 13.
class WindowSums {
public:
    explicit WindowSums(const Bitmap& padded) : padded_(padded), columns_(3 * padded.width(), 0) {
        for (int r = 5; r < 14; ++r) add(r, +1);
    }

    // Moves the column sums from row y - 1 to row y (y >= 1).
    void advance(int y) {
        add(y + 13, +1);
        add(y + 4, -1);
    }
    // Column sums of padded column px, channel c.
    int column(int px, int c) const { return columns_[3 * px + c]; }

private:
    void add(int paddedY, int sign) {
        const std::uint8_t* p = padded_.row(paddedY);
        for (std::size_t i = 0; i < columns_.size(); ++i) columns_[i] += sign * p[i];
    }

    const Bitmap& padded_;
    std::vector<int> columns_;
};

bool ThresholdStage(Bitmap& bmp, const Bitmap& padded, const EffectParameters& params, const MeanColour& mean,
                    EngineProgress& progress) {
    // Mean_ch + 192 - P2 for blue, green and red, the byte order.
    const std::array<int, 3> base{static_cast<int>(mean.blue) + 192 - params.P2,
                                  static_cast<int>(mean.green) + 192 - params.P2,
                                  static_cast<int>(mean.red) + 192 - params.P2};
    WindowSums sums(padded);
    for (int y = 0; y < bmp.height(); ++y) {
        if (y > 0) sums.advance(y);
        std::array<int, 3> window{};
        for (int px = 5; px < 14; ++px)
            for (int c = 0; c < 3; ++c) window[c] += sums.column(px, c);
        const std::uint8_t* centre = padded.pixel(kMargin, y + kMargin);
        std::uint8_t* out = bmp.row(y);
        for (int x = 0; x < bmp.width(); ++x, centre += 3, out += 3) {
            int threshold = 0, brightness = 0;
            for (int c = 0; c < 3; ++c) {
                // (S - c) div 20 is four times the mean of the 80 neighbours.
                threshold += ((window[c] - centre[c]) / 20 + base[c]) / 6;
                brightness += centre[c];
                window[c] += sums.column(x + 14, c) - sums.column(x + 5, c);
            }
            const std::uint8_t ink = threshold < brightness ? 255 : 0;
            out[0] = out[1] = out[2] = ink;
        }
        if (!progress.step(y + 5)) return false;  // rows are counted in the padded copy
    }
    return true;
}

// The high-pass kernel weighs every pixel of the 5 x 5 window -1, except
// +30 at the centre and -5 two rows below it: S = 31 v(x, y) - 4 v(x, y + 2)
// - (sum of the 25 v), v being R + G + B of the softened copy. The events
// are let in every 64 rows outside the preview.
void HighPassStage(Bitmap& bmp, const Bitmap& soft, int limitParam, RenderHost& host) {
    const int w = bmp.width(), h = bmp.height();
    if (w < 5 || h < 5) return;
    const int limit = 5 * (limitParam - 15);
    std::vector<std::uint16_t> grey(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* p = soft.row(y);
        std::uint16_t* g = grey.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x, p += 3) g[x] = p[0] + p[1] + p[2];
    }
    std::vector<int> columns(w, 0);  // sums of rows y - 2 .. y + 2 for each column
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < w; ++x) columns[x] += grey[static_cast<std::size_t>(y) * w + x];
    LoopEvents events(&host, 64);
    for (int y = 2; y <= h - 3; ++y) {
        events.at(y);
        if (y > 2)
            for (int x = 0; x < w; ++x)
                columns[x] += grey[static_cast<std::size_t>(y + 2) * w + x] -
                              grey[static_cast<std::size_t>(y - 3) * w + x];
        const std::uint16_t* here = grey.data() + static_cast<std::size_t>(y) * w;
        const std::uint16_t* twoBelow = here + 2 * w;
        int window = columns[0] + columns[1] + columns[2] + columns[3] + columns[4];
        std::uint8_t* out = bmp.row(y);
        for (int x = 2; x <= w - 3; ++x) {
            if (x > 2) window += columns[x + 2] - columns[x - 3];
            if (31 * here[x] - 4 * twoBelow[x] - window < limit)
                out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = 0;
        }
    }
}

}  // namespace

void ExtractInkLines(Bitmap& bmp, const EffectParameters& params, const MeanColour& mean, const RunContext& run) {
    RenderHost& host = run.host;
    host.setBusyCursor(true);
    // After every row of the threshold: the events every 50 rows during a
    // run, the progress every 25 outside preview mode, the stop test always.
    EngineProgress progress(host, 1, 2, bmp.height() - 1,
                            {Beat::Pump().every(50).whileBusy(), Beat::Report().every(25).outsidePreview(),
                             Beat::Stop()});
    progress.begin(When::OutsidePreview);
    Bitmap soft = bmp;
    SoftenImage(soft);
    progress.admitEvents();
    const Bitmap padded = SoftPaddedCopy(bmp);
    progress.admitEvents();
    if (ThresholdStage(bmp, padded, params, mean, progress)) HighPassStage(bmp, soft, params.P1, host);
    host.setBusyCursor(false);
}

}  // namespace mq
