#include "imaging/brush/bilateral_block_smooth.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

#include "imaging/ops/block_sweeps.h"
#include "imaging/ops/channel_math.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/paper_texture.h"

namespace mq {

namespace {

// The rounded mean of n = 1..4 channel values from their sum: sum div n,
// one more when the remainder exceeds n div 2, at most 255.
class RoundedMeans {
public:
    RoundedMeans() {
        for (int n = 1; n <= 4; ++n)
            for (int sum = 0; sum <= 4 * 255; ++sum) {
                const int mean = sum / n + (sum % n > n / 2 ? 1 : 0);
                table_[n][sum] = static_cast<std::uint8_t>(std::min(mean, 255));
            }
    }
    std::uint8_t operator()(int n, int sum) const { return table_[n][sum]; }

private:
    std::array<std::array<std::uint8_t, 4 * 255 + 1>, 5> table_{};
};

const RoundedMeans& Means() {
    static const RoundedMeans means;
    return means;
}

// The largest channel difference to the block's first pixel, red counted
// twice (bytes are blue, green, red).
inline int Difference(const std::uint8_t* p, const std::uint8_t* p0) {
    return std::max({2 * std::abs(p[2] - p0[2]), std::abs(p[1] - p0[1]), std::abs(p[0] - p0[0])});
}

// Hides the hourglass when the preparation ends, however it ends.
class PreparationCursor {
public:
    explicit PreparationCursor(RenderHost& host) : host_(host) { host_.setBusyCursor(true); }
    ~PreparationCursor() { release(); }
    void release() {
        if (on_) host_.setBusyCursor(false);
        on_ = false;
    }

private:
    RenderHost& host_;
    bool on_ = true;
};

// Soften, saturation and local contrast; false when a stop ended it.
bool Prepare(Bitmap& src, const MeanColour& mean, RenderHost& host) {
    const auto pumpOutsidePreview = [&] {
        return EngineProgress(host, 1, 1, 1, {Beat::Pump().outsidePreview(), Beat::Stop()}).step(0);
    };
    SoftenImage(src);
    EngineProgress(host).admitEvents();
    ChangeSaturation(src, 15, host);
    if (!pumpOutsidePreview()) return false;
    EnhanceLocalContrast(src, 25, mean, host);
    return pumpOutsidePreview();
}

void Brighten(Bitmap& dst, int shift) {
    for (int y = 1; y < dst.height(); ++y) {
        std::uint8_t* row = dst.row(y);
        for (int i = 3; i < 3 * dst.width(); ++i) row[i] = Clamp255(row[i] + shift);
    }
}

// Passes 0 .. last, each after its progress step; false when a stop ended
// them (Dst as far as they got). The blocks' margin below the brightness
// term is P1 - 25; a vector of blocks at a time where it fits.
bool MergePasses(Bitmap& dst, int tolerance, int last, EngineProgress& progress, RenderHost& host) {
    const int margin = tolerance - 25;
    if (!BlockSweeps::Fits(dst.width(), margin, WidestVectors())) {
        for (int p = 0; p <= last; ++p) {
            if (!progress.step(p)) return false;
            MergeBlocks(dst, tolerance, p % 2 == 1);
        }
        return true;
    }
    BlockSweeps sweeps(dst, WidestVectors(), &host);
    bool stopped = false;
    for (int p = 0; p <= last && !stopped; ++p) {
        stopped = !progress.step(p);
        if (!stopped) sweeps.sweep(p % 2, margin, [](int) {});
    }
    progress.admitEvents();  // after the last sweep
    sweeps.writeTo(dst, &host);
    return !stopped;
}

}  // namespace

void MergeBlocks(Bitmap& dst, int tolerance, bool odd) {
    const RoundedMeans& means = Means();
    const int o = odd ? 1 : 0;
    const int blockRows = dst.height() / 2 - 1, blockColumns = dst.width() / 2 - 1;
    for (int j = 0; j < blockRows; ++j) {
        std::uint8_t* top = dst.row(2 * j + o);
        std::uint8_t* bottom = dst.row(2 * j + o + 1);
        for (int i = 0; i < blockColumns; ++i) {
            const int at = 3 * (2 * i + o);
            std::uint8_t* p[4] = {top + at, top + at + 3, bottom + at, bottom + at + 3};
            const int limit = tolerance + (p[0][0] + p[0][1] + p[0][2]) / 30 - 25;
            int sum[3] = {p[0][0], p[0][1], p[0][2]};
            int n = 1;
            bool marked[4] = {true, false, false, false};
            for (int k = 1; k < 4; ++k) {
                if (Difference(p[k], p[0]) >= limit) continue;
                for (int c = 0; c < 3; ++c) sum[c] += p[k][c];
                ++n;
                marked[k] = true;
            }
            if (n == 1) continue;  // the first pixel keeps its own colour
            const std::uint8_t mean[3] = {means(n, sum[0]), means(n, sum[1]), means(n, sum[2])};
            for (int k = 0; k < 4; ++k)
                if (marked[k]) std::copy(mean, mean + 3, p[k]);
        }
    }
}

void BilateralBlockSmooth(Bitmap& src, Bitmap& dst, int pass, int passes, const EffectParameters& params,
                          const FinishingOptions& finish, const MeanColour& mean, const RunContext& run) {
    if (finish.texture && !finish.tile) throw std::invalid_argument("the texture finish needs a texture tile");
    RenderHost& host = run.host;
    run.random.setSeed(1969);
    PreparationCursor cursor(host);
    dst = Bitmap(src.width(), src.height());
    if (!Prepare(src, mean, host)) return;
    dst = src;
    cursor.release();

    EngineProgress progress(host, pass, passes, params.P3,
                            {Beat::Report().outsidePreview(), Beat::Pump().outsidePreview(),
                             Beat::Stop().outsidePreview()});
    if (!MergePasses(dst, params.P1, params.P3, progress, host)) return;
    progress.admitEvents();
    Brighten(dst, params.P4 - 127);
    progress.admitEvents();
    if (finish.soften) SoftenImage(dst);
    for (int i = 0; i < 3; ++i) {
        Sharpen3x3(dst);
        progress.admitEvents();
    }
    if (finish.texture)
        ApplyPaperTexture(dst, *finish.tile, kStandardTextureStrengths, finish.strengthIndex,
                          TexturePeriod::TileLessOne);
}

}  // namespace mq
