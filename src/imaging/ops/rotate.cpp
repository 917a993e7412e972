#include "imaging/ops/rotate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <numbers>
#include <vector>

#include "imaging/ops/engine_progress.h"
#include "imaging/ops/preview.h"
#include "imaging/ops/rounding.h"

namespace mq {

namespace {

struct SineCosine {
    double s, c;
};

SineCosine TurnOf(int angle) {
    const double theta = -static_cast<double>(angle) * std::numbers::pi / 180.0;
    return {std::sin(theta), std::cos(theta)};
}

// Fills destination rows of a turned picture. Destination pixel (x, y) with
// U = 2·(x - (dstW - W) div 2 - CX) + 1 and V likewise samples source pixel
// ((Nearest(U·C - V·S) - 1) div 2 + CX, (Nearest(U·S + V·C) - 1) div 2 + CY).
// The products with U are the same for every row and are kept per column.
class TurnedRows {
public:
    TurnedRows(const Bitmap& src, const Bitmap& dst, SineCosine turn)
        : src_(src),
          turn_(turn),
          cx_(src.width() / 2),
          cy_(src.height() / 2),
          yShift_((dst.height() - src.height()) / 2),
          uc_(static_cast<std::size_t>(dst.width())),
          us_(uc_.size()) {
        const int xShift = (dst.width() - src.width()) / 2;
        for (std::size_t x = 0; x < uc_.size(); ++x) {
            const double u = 2.0 * (static_cast<int>(x) - xShift - cx_) + 1;
            uc_[x] = u * turn.c;
            us_[x] = u * turn.s;
        }
    }

    // Fills rows `low` .. `high` in tiles of 64 columns: a turned row crosses
    // many source rows, and a tile keeps the source pixels it reads close.
    void fill(Bitmap& dst, int low, int high) const {
        constexpr std::size_t kTile = 64;
        for (std::size_t x0 = 0; x0 < uc_.size(); x0 += kTile)
            for (int y = high; y >= low; --y)
                fillPart(dst, y, x0, std::min(uc_.size(), x0 + kTile));
    }

private:
    void fillPart(Bitmap& dst, int y, std::size_t x0, std::size_t x1) const {
        const double v = 2.0 * (y - yShift_ - cy_) + 1;
        const double vs = v * turn_.s, vc = v * turn_.c;
        const long long w = src_.width(), h = src_.height();
        std::uint8_t* out = dst.row(y) + 3 * x0;
        for (std::size_t x = x0; x < x1; ++x, out += 3) {
            // Division truncates toward zero, as the halving of the doubled
            // coordinates is defined.
            const long long sx = (Nearest(uc_[x] - vs) - 1) / 2 + cx_;
            const long long sy = (Nearest(us_[x] + vc) - 1) / 2 + cy_;
            if (sx >= 0 && sx < w && sy >= 0 && sy < h) {
                const std::uint8_t* in = src_.pixel(static_cast<int>(sx), static_cast<int>(sy));
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            } else {
                out[0] = out[1] = out[2] = 255;
            }
        }
    }

    const Bitmap& src_;
    SineCosine turn_;
    int cx_, cy_, yShift_;
    std::vector<double> uc_, us_;
};

// Sizes `dst`, keeping what it held where the sizes overlap: rows a stopped
// rotation does not reach keep their earlier content.
void SizeDestination(const Bitmap& src, Bitmap& dst, RotatedSize size) {
    CheckPictureLimits(src.width(), src.height());
    CheckPictureLimits(size.width, size.height);
    dst.setSize(size.width, size.height);
}

constexpr int kCallBackRows = 50;

// The rotations' rhythm: before each row, at rows that are multiples of 50,
// the progress and the events in the order given; the stop test before
// every row.
ProgressRhythm TurnRhythm(Beat first, Beat second) {
    return {first.every(kCallBackRows), second.every(kCallBackRows), Beat::Stop()};
}

// Turns `src` into the sized `dst` from the bottom row up, meeting the
// program through progress.step(y, shown(y)) before each row y;
// `beforeRow(y)` runs before each row is filled (it draws the preview line).
//
// The stop flag and the panel's visibility change only while the host is
// called, so the rows from one multiple of 50 down to the next form a band
// that needs one step and can then be filled in column tiles: the same rows
// are filled as if each row were stepped on its own.
template <class Shown, class BeforeRow>
void TurnBottomUp(EngineProgress& progress, const Bitmap& src, Bitmap& dst, int angle, Shown shown,
                  BeforeRow beforeRow) {
    const TurnedRows rows(src, dst, TurnOf(angle));
    for (int high = dst.height() - 1; high >= 0;) {
        const int sinceCallBack = high % kCallBackRows;
        if (!progress.step(high, shown(high))) return;
        const int low =
            sinceCallBack == 0 ? std::max(0, high - kCallBackRows + 1) : high - sinceCallBack + 1;
        for (int y = high; y >= low; --y) beforeRow(y);
        rows.fill(dst, low, high);
        high = low - 1;
    }
}

}  // namespace

RotatedSize RotatedBoundingBox(int width, int height, int angle) {
    const SineCosine t = TurnOf(angle);
    auto extent = [](double a, double b) {
        return static_cast<int>(std::llabs(Nearest(a)) + std::llabs(Nearest(b)));
    };
    return {extent(height * t.s, width * t.c), extent(width * t.s, height * t.c)};
}

void RotateBitmap(RenderHost& host, const Bitmap& src, Bitmap& dst, int angle) {
    try {
        const RotatedSize size = angle == 40 ? RotatedBoundingBox(src.width(), src.height(), angle)
                                             : RotatedSize{src.width(), src.height()};
        SizeDestination(src, dst, size);
        const int h = dst.height();
        // Only the turns by 40 degrees there and back report, as pass 1 and
        // 3 of the pencil sketch's three.
        EngineProgress progress(
            host, angle == 40 ? 1 : 3, 3, h,
            TurnRhythm(Beat::Report().outsidePreview().onlyIf(angle == 40 || angle == -40),
                       Beat::Pump().outsidePreview()));
        TurnBottomUp(
            progress, src, dst, angle, [&](int y) { return h - (y * 6) / 10; }, [](int) {});
    } catch (const std::bad_alloc&) {
        // The window layer tells the user and stops the run and the batch;
        // the end marker closes the display whichever pass it showed.
        host.reportOutOfMemory();
        host.showProgress(101, 100, 1, 1);
    }
}

void RotateBitmapWithPreviewBar(RenderHost& host, const Bitmap& src, Bitmap& dst, int angle) {
    BeginPreviewProgress(host);
    SizeDestination(src, dst, RotatedBoundingBox(src.width(), src.height(), angle));
    const int h = dst.height();
    EngineProgress progress(host, angle > 0 ? 1 : 3, 3, h - 1,
                            TurnRhythm(Beat::Pump(), Beat::Report().outsidePreview()));
    TurnBottomUp(
        progress, src, dst, angle,
        [&](int y) { return angle > 0 ? h - 1 - y : ((h - 1 - y) * 95) / 100; },
        [&](int y) {
            if (host.previewMode() && y % 10 == 0)
                DrawPreviewProgress(host, (angle > 0 ? 100 : 200) - (y * 100) / h);
        });
}

}  // namespace mq
