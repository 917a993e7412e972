#include "imaging/brush/brush3d_stroke.h"

#include <numeric>

#include "imaging/brush/brush3d_stroke_walk.h"

namespace mq {

namespace {

// The one-at-a-time form of a row.
class PlainRows {
public:
    explicit PlainRows(const StampPaint& paint) : paint_(paint) {}
    bool row(const StampRow& row, int from, int to, int, std::int64_t& mismatches) const {
        return StampPixels(row, paint_, from, to, mismatches);
    }
    int count(const StampRow& row, int from, int to) const { return CountMismatches(row, paint_, from, to); }

private:
    const StampPaint& paint_;
};

// A stroke of fewer stamp pixels than this is over before the team wakes.
constexpr std::int64_t kSharedPixels = 1 << 15;
constexpr int kRowsPerBand = 8;

}  // namespace

const StrokeKernels& PlainStrokeKernels() { return StrokeKernelsOf<PlainRows>::kKernels; }

const StrokeKernels& StrokeKernelsFor(VectorWidth vectors) {
#if defined(__x86_64__)
    if (vectors == VectorWidth::Bytes64) return WidestStrokeKernels();
    if (vectors == VectorWidth::Bytes32) return WideStrokeKernels();
#else
    (void)vectors;
#endif
    return PlainStrokeKernels();
}

namespace {

// (a S + (b - a) t) div S for t = 1, 2, ..., stepped without dividing:
// the floor quotient and remainder move by b - a, which is at most S either
// way, and the quotient rounds toward zero as div does.
class Stepper {
public:
    Stepper(std::int64_t a, std::int64_t b, std::int64_t s) : step_(b - a), s_(s) {
        const std::int64_t n = a * s + step_;
        q_ = n / s, r_ = n % s;
        if (r_ < 0) r_ += s, --q_;
    }
    int value() const { return static_cast<int>(q_ + (q_ < 0 && r_ != 0 ? 1 : 0)); }
    void next() {
        r_ += step_;
        if (r_ >= s_) {
            r_ -= s_, ++q_;
        } else if (r_ < 0) {
            r_ += s_, --q_;
        }
    }

private:
    std::int64_t step_, s_, q_, r_;
};

}  // namespace

void StampCentresOf(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::int64_t steps,
                    std::vector<StampCentre>& centres) {
    centres.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, steps)));
    if (steps <= 0) return;
    Stepper x(x1, x2, steps), y(y1, y2, steps);
    for (StampCentre& c : centres) {
        c = {x.value(), y.value()};
        x.next(), y.next();
    }
}

bool PaintStroke(VectorWidth vectors, const StampCanvas& canvas, const StrokeStamps& stroke, const StampPaint& paint,
                 std::int64_t& mismatches) {
    return StrokeKernelsFor(vectors).paint(canvas, stroke, paint, mismatches);
}

bool BandedStrokes::worthSharing(const StrokeStamps& stroke) const {
    return team_.helpers() > 0 && stroke.steps * (2 * stroke.ry) * (2 * stroke.rx) >= kSharedPixels;
}

bool BandedStrokes::paint(VectorWidth vectors, const StampCanvas& canvas, const StrokeStamps& stroke,
                          const StampPaint& paint, std::int64_t& mismatches) {
    const StrokeKernels& kernels = StrokeKernelsFor(vectors);
    const int h = canvas.dst.height();
    if (stroke.steps <= 0) return true;
    // The rows the stamps reach; the centres move one way along the stroke.
    const RowBand first = StampRows(stroke, 1, h), last = StampRows(stroke, stroke.steps, h);
    const int top = std::min(first.first, last.first), bottom = std::max(first.last, last.last);
    if (top >= bottom) return true;
    const int bands = std::clamp((bottom - top) / kRowsPerBand, 1, static_cast<int>(3 * (team_.helpers() + 1)));
    const auto bandOf = [&](std::size_t b) {
        return RowBand{top + static_cast<int>((bottom - top) * static_cast<std::int64_t>(b) / bands),
                       top + static_cast<int>((bottom - top) * static_cast<std::int64_t>(b + 1) / bands)};
    };
    const auto steps = static_cast<std::size_t>(stroke.steps);
    perStamp_.resize(steps * bands);
    auto count = [&](std::size_t b) { kernels.count(canvas, stroke, paint, bandOf(b), perStamp_.data() + b * steps); };
    team_.run(static_cast<std::size_t>(bands), count);

    // The end: the first stamp whose mismatches take the count past the
    // limit, and in it the first such row.
    StrokeEnd end{stroke.steps + 1, 0, 0};
    std::int64_t counted = mismatches;
    for (std::int64_t t = 1; t <= stroke.steps && end.stamp > stroke.steps; ++t) {
        std::int64_t inStamp = 0;
        for (int b = 0; b < bands; ++b) inStamp += perStamp_[b * steps + static_cast<std::size_t>(t - 1)];
        if (counted + inStamp <= paint.limit) {
            counted += inStamp;
            continue;
        }
        const RowBand rows = StampRows(stroke, t, h);
        perRow_.resize(static_cast<std::size_t>(rows.last - rows.first));
        kernels.countRows(canvas, stroke, paint, t, perRow_.data());
        int row = rows.first;
        while (counted + perRow_[row - rows.first] <= paint.limit) counted += perRow_[row++ - rows.first];
        end = {t, row, counted};
        // The row's count as the stroke meets it: to the limit's pixel below
        // level 1700, the whole row from 1700 on.
        counted = paint.below1700 ? paint.limit + 1 : counted + perRow_[row - rows.first];
    }
    auto lay = [&](std::size_t b) { kernels.paintBand(canvas, stroke, paint, bandOf(b), end); };
    team_.run(static_cast<std::size_t>(bands), lay);
    mismatches = counted;
    return end.stamp > stroke.steps;
}

}  // namespace mq
