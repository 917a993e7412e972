#include "imaging/ops/rotate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numbers>
#include <optional>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "imaging/ops/engine_progress.h"
#include "imaging/ops/preview.h"
#include "imaging/ops/rounding.h"
#include "imaging/ops/tile_team.h"
#include "imaging/ops/vector_width.h"

namespace mq {

namespace {

struct SineCosine {
    double s, c;
};

SineCosine TurnOf(int angle) {
    const double theta = -static_cast<double>(angle) * std::numbers::pi / 180.0;
    return {std::sin(theta), std::cos(theta)};
}

// One turned row's sampling: frame column with products uc = U·C and us =
// U·S samples the source pixel ((Nearest(uc - vs) - 1) div 2 + CX,
// (Nearest(us + vc) - 1) div 2 + CY), with vs = V·S and vc = V·C of the
// row. Pictures are far smaller than 2^31 bytes, so offsets fit 32 bits.
struct TurnedRow {
    double vs, vc;
    int cx, cy, width, height;
    std::int32_t stride;

    // The byte offset of the source pixel, or -1 outside the source.
    std::int32_t offset(double uc, double us) const {
        // Division truncates toward zero, as the halving of the doubled
        // coordinates is defined.
        const long long sx = (Nearest(uc - vs) - 1) / 2 + cx;
        const long long sy = (Nearest(us + vc) - 1) / 2 + cy;
        if (sx < 0 || sx >= width || sy < 0 || sy >= height) return -1;
        return static_cast<std::int32_t>(sy * stride + 3 * sx);
    }
};

#if defined(__x86_64__)
// The same offsets four columns at a time where the processor has AVX2: the
// conversion rounds halves to even as Nearest does, and the coordinates are
// far inside 32 bits. Returns how many of the `count` columns it did.
[[gnu::target("avx2")]] std::size_t WideOffsets(const TurnedRow& row, const double* uc, const double* us,
                                                std::size_t count, std::int32_t* offsets) {
    const __m256d vs = _mm256_set1_pd(row.vs), vc = _mm256_set1_pd(row.vc);
    const __m128i one = _mm_set1_epi32(1), none = _mm_set1_epi32(-1);
    const __m128i cx = _mm_set1_epi32(row.cx), cy = _mm_set1_epi32(row.cy);
    const __m128i width = _mm_set1_epi32(row.width), height = _mm_set1_epi32(row.height);
    const __m128i stride = _mm_set1_epi32(row.stride);
    // (n - 1) div 2, truncated toward zero, plus the centre.
    auto halved = [&](__m128i n, __m128i centre) {
        const __m128i m = _mm_sub_epi32(n, one);
        return _mm_add_epi32(_mm_srai_epi32(_mm_add_epi32(m, _mm_srli_epi32(m, 31)), 1), centre);
    };
    // 0 <= v < limit.
    auto within = [&](__m128i v, __m128i limit) {
        return _mm_andnot_si128(_mm_cmpgt_epi32(_mm_setzero_si128(), v), _mm_cmpgt_epi32(limit, v));
    };
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i sx = halved(_mm256_cvtpd_epi32(_mm256_sub_pd(_mm256_loadu_pd(uc + i), vs)), cx);
        const __m128i sy = halved(_mm256_cvtpd_epi32(_mm256_add_pd(_mm256_loadu_pd(us + i), vc)), cy);
        const __m128i inside = _mm_and_si128(within(sx, width), within(sy, height));
        const __m128i offset =
            _mm_add_epi32(_mm_mullo_epi32(sy, stride), _mm_add_epi32(sx, _mm_add_epi32(sx, sx)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(offsets + i), _mm_blendv_epi8(none, offset, inside));
    }
    return i;
}

const bool kWideTurn = WidestVectors() >= VectorWidth::Bytes32;
#endif

// A block of the turned picture ("frame"): the part of it a turn keeps.
struct Window {
    int left, top, width, height;
    bool covers(RotatedSize frame) const {
        return left == 0 && top == 0 && width == frame.width && height == frame.height;
    }
};

// The whole frame, or the block of the kept size at its centre, as a cut of
// the turned picture back to a smaller size takes it.
Window WindowOf(RotatedSize frame, std::optional<RotatedSize> kept) {
    if (!kept) return {0, 0, frame.width, frame.height};
    return {(frame.width - kept->width) / 2, (frame.height - kept->height) / 2, kept->width, kept->height};
}

// Fills destination rows of a turned picture. Frame pixel (x, y) with
// U = 2·(x - (frameW - W) div 2 - CX) + 1 and V likewise samples the source
// pixel TurnedRow gives. Only the frame pixels inside the window are filled, into the picture that
// holds the window, at (x - left, y - top). The products with U are the
// same for every row and are kept per column.
class TurnedRows {
public:
    static constexpr std::size_t kTile = 64;

    TurnedRows(const Bitmap& src, RotatedSize frame, Window window, SineCosine turn)
        : src_(src),
          window_(window),
          turn_(turn),
          cx_(src.width() / 2),
          cy_(src.height() / 2),
          yShift_((frame.height - src.height()) / 2),
          firstColumn_(std::max(0, window.left)),
          uc_(static_cast<std::size_t>(
              std::max(0, std::min(frame.width, window.left + window.width) - firstColumn_))),
          us_(uc_.size()) {
        const int xShift = (frame.width - src.width()) / 2;
        for (std::size_t i = 0; i < uc_.size(); ++i) {
            const double u = 2.0 * (firstColumn_ + static_cast<int>(i) - xShift - cx_) + 1;
            uc_[i] = u * turn.c;
            us_[i] = u * turn.s;
        }
    }

    // Fills frame rows `low` .. `high` in tiles of 64 columns, shared by the
    // team: a turned row crosses many source rows, and a tile keeps the
    // source pixels it reads close.
    void fill(Bitmap& out, int low, int high, TileTeam& team) const {
        low = std::max(low, window_.top);
        high = std::min(high, window_.top + window_.height - 1);
        auto tile = [&](std::size_t i) {
            const std::size_t x0 = i * kTile;
            for (int y = high; y >= low; --y) fillPart(out, y, x0, std::min(uc_.size(), x0 + kTile));
        };
        if (low <= high) team.run((uc_.size() + kTile - 1) / kTile, tile);
    }

    std::size_t pixels() const { return uc_.size() * static_cast<std::size_t>(std::max(0, window_.height)); }

private:
    // The tile's pixels of frame row y: each takes its source pixel's offset
    // in the source (or -1 outside it), then its colour (white outside).
    void fillPart(Bitmap& out, int y, std::size_t x0, std::size_t x1) const {
        const double v = 2.0 * (y - yShift_ - cy_) + 1;
        const TurnedRow row{v * turn_.s, v * turn_.c, cx_, cy_, src_.width(), src_.height(),
                            static_cast<std::int32_t>(src_.stride())};
        std::int32_t offsets[kTile];
        std::size_t x = x0;
#if defined(__x86_64__)
        if (kWideTurn) x += WideOffsets(row, uc_.data() + x0, us_.data() + x0, x1 - x0, offsets);
#endif
        for (; x < x1; ++x) offsets[x - x0] = row.offset(uc_[x], us_[x]);
        const std::uint8_t* bits = src_.bits();
        std::uint8_t* to = out.row(y - window_.top) + 3 * (firstColumn_ - window_.left + x0);
        for (std::size_t i = 0; i < x1 - x0; ++i, to += 3) {
            if (offsets[i] >= 0) {
                const std::uint8_t* in = bits + offsets[i];
                to[0] = in[0];
                to[1] = in[1];
                to[2] = in[2];
            } else {
                to[0] = to[1] = to[2] = 255;
            }
        }
    }

    const Bitmap& src_;
    Window window_;
    SineCosine turn_;
    int cx_, cy_, yShift_, firstColumn_;
    std::vector<double> uc_, us_;
};

constexpr int kCallBackRows = 50;

// The rotations' rhythm: before each row, at rows that are multiples of 50,
// the progress and the events in the order given; the stop test before
// every row.
ProgressRhythm TurnRhythm(Beat first, Beat second) {
    return {first.every(kCallBackRows), second.every(kCallBackRows), Beat::Stop()};
}

// The rows of the window from its top down to frame row `reached` (not
// included), which a stopped turn did not reach, as they were: sizing the
// destination to the frame keeps its earlier pixels where the sizes
// overlap and makes the rest white.
void KeepEarlierRows(const Bitmap& earlier, Bitmap& block, Window window, RotatedSize frame, int reached) {
    const int left = std::max(0, window.left);
    const int right = std::min({frame.width, earlier.width(), window.left + window.width});
    const int bottom = std::min({reached, frame.height, earlier.height(), window.top + window.height});
    if (right <= left) return;
    for (int y = std::max(0, window.top); y < bottom; ++y)
        std::memcpy(block.pixel(left - window.left, y - window.top), earlier.pixel(left, y),
                    3 * static_cast<std::size_t>(right - left));
}

// One turn of `src` into the frame of the given size, of which `dst` keeps
// the window. A window covering the frame is filled in `dst` itself, sized
// to the frame first, so rows a stopped turn does not reach keep their
// earlier content; a smaller window is filled in a picture of its own,
// whose unreached rows then take what those rows of `dst` would have kept.
class Turning {
public:
    Turning(const Bitmap& src, Bitmap& dst, RotatedSize frame, Window window)
        : src_(src), dst_(dst), frame_(frame), window_(window) {
        CheckPictureLimits(src.width(), src.height());
        CheckPictureLimits(frame.width, frame.height);
        if (window.covers(frame))
            dst.setSize(frame.width, frame.height);
        else
            block_ = Bitmap(window.width, window.height);
    }

    // Fills the frame from the bottom row up, meeting the program through
    // progress.step(y, shown(y)) before each row y; `beforeRow(y)` runs
    // before each row is filled (it draws the preview line).
    //
    // The stop flag and the panel's visibility change only while the host is
    // called, so the rows from one multiple of 50 down to the next form a
    // band that needs one step and can then be filled in column tiles: the
    // same rows are filled as if each row were stepped on its own.
    template <class Shown, class BeforeRow>
    void run(EngineProgress& progress, int angle, Shown shown, BeforeRow beforeRow) {
        const bool whole = window_.covers(frame_);
        Bitmap& out = whole ? dst_ : block_;
        const TurnedRows rows(src_, frame_, window_, TurnOf(angle));
        TileTeam team(rows.pixels());
        int reached = frame_.height;
        for (int high = frame_.height - 1; high >= 0;) {
            const int sinceCallBack = high % kCallBackRows;
            if (!progress.step(high, shown(high))) break;
            const int low =
                sinceCallBack == 0 ? std::max(0, high - kCallBackRows + 1) : high - sinceCallBack + 1;
            for (int y = high; y >= low; --y) beforeRow(y);
            rows.fill(out, low, high, team);
            reached = low;
            high = low - 1;
        }
        if (whole) return;
        KeepEarlierRows(dst_, block_, window_, frame_, reached);
        dst_ = std::move(block_);
    }

private:
    const Bitmap& src_;
    Bitmap& dst_;
    RotatedSize frame_;
    Window window_;
    Bitmap block_;
};

// RotateBitmap's frame: the bounding box for exactly 40 degrees, the
// source's size otherwise.
RotatedSize KeptSizeFrame(const Bitmap& src, int angle) {
    return angle == 40 ? RotatedBoundingBox(src.width(), src.height(), angle)
                       : RotatedSize{src.width(), src.height()};
}

void TurnKeepingSize(RenderHost& host, const Bitmap& src, Bitmap& dst, int angle, std::optional<RotatedSize> kept) {
    try {
        const RotatedSize frame = KeptSizeFrame(src, angle);
        Turning turning(src, dst, frame, WindowOf(frame, kept));
        const int h = frame.height;
        // Only the turns by 40 degrees there and back report, as pass 1 and
        // 3 of the pencil sketch's three.
        EngineProgress progress(
            host, angle == 40 ? 1 : 3, 3, h,
            TurnRhythm(Beat::Report().outsidePreview().onlyIf(angle == 40 || angle == -40),
                       Beat::Pump().outsidePreview()));
        turning.run(
            progress, angle, [&](int y) { return h - (y * 6) / 10; }, [](int) {});
    } catch (const std::bad_alloc&) {
        // The window layer tells the user and stops the run and the batch;
        // the end marker closes the display whichever pass it showed.
        host.reportOutOfMemory();
        EngineProgress(host).end();
    }
}

void TurnWithPreviewBar(RenderHost& host, const Bitmap& src, Bitmap& dst, int angle,
                        std::optional<RotatedSize> kept) {
    BeginPreviewProgress(host);
    const RotatedSize frame = RotatedBoundingBox(src.width(), src.height(), angle);
    Turning turning(src, dst, frame, WindowOf(frame, kept));
    const int h = frame.height;
    EngineProgress progress(host, angle > 0 ? 1 : 3, 3, h - 1,
                            TurnRhythm(Beat::Pump(), Beat::Report().outsidePreview()));
    turning.run(
        progress, angle, [&](int y) { return angle > 0 ? h - 1 - y : ((h - 1 - y) * 95) / 100; },
        [&](int y) {
            if (host.previewMode() && y % 10 == 0)
                DrawPreviewProgress(host, (angle > 0 ? 100 : 200) - (y * 100) / h);
        });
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
    TurnKeepingSize(host, src, dst, angle, std::nullopt);
}

void RotateBitmapCentre(RenderHost& host, const Bitmap& src, Bitmap& dst, int angle, RotatedSize kept) {
    TurnKeepingSize(host, src, dst, angle, kept);
}

void RotateBitmapWithPreviewBar(RenderHost& host, const Bitmap& src, Bitmap& dst, int angle) {
    TurnWithPreviewBar(host, src, dst, angle, std::nullopt);
}

void RotateBitmapWithPreviewBarCentre(RenderHost& host, const Bitmap& src, Bitmap& dst, int angle,
                                      RotatedSize kept) {
    TurnWithPreviewBar(host, src, dst, angle, kept);
}

}  // namespace mq
