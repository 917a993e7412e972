#include "imaging/brush/brush3d_strokes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "imaging/brush/brush3d_centres.h"
#include "imaging/brush/brush3d_stroke.h"
#include "imaging/brush/source_planes.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/idle_cores.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/single_math.h"

namespace mq {

namespace {

// The brush copy: alpha scaled by K / 255 (never above 255) and the shade
// 255 - red, a byte each, row by row.
struct BrushCopy {
    int width = 0, height = 0, halfW = 0, halfH = 0;
    std::vector<std::uint8_t> alpha, shade;

    BrushCopy(const BrushBitmap& brush, int k)
        : width(brush.width()),
          height(brush.height()),
          halfW(static_cast<std::uint16_t>(brush.width() / 2)),
          halfH(static_cast<std::uint16_t>(brush.height() / 2)),
          alpha(static_cast<std::size_t>(width) * height),
          shade(alpha.size()) {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* p = brush.row(y);
            for (int x = 0; x < width; ++x, p += 4) {
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                alpha[i] = static_cast<std::uint8_t>(std::min(255, p[3] * k / 255));
                shade[i] = static_cast<std::uint8_t>(255 - p[2]);
            }
        }
    }
};

enum class Attempt { Unpainted, Painted, MismatchLimit };

// What a painted attempt drew and measured.
struct StrokeShape {
    int m, dv, length, width;
};

class Painter {
public:
    Painter(Bitmap& src, Bitmap& dst, const Brush3DSettings& s, bool preview, TileTeam& team, const RunContext& run)
        : src_(src),
          dst_(dst),
          p_(s.params),
          k_(s.params.P4 / 2 + 128),
          brush_(s.brush, k_),
          preview_(preview),
          doubleSize_(s.doubleSize),
          vectors_(s.vectors),
          planes_(src),
          canvas_{planes_, dst, brush_.alpha.data(), brush_.shade.data(), brush_.width, brush_.halfW, brush_.halfH},
          centres_(src, dst, s.params.P3),
          bands_(team),
          random_(run.random) {}

    Attempt attempt(int level);

private:
    StampPaint paintOf(int level, const StrokeShape& shape, const std::uint8_t* colour) const;

    Bitmap& src_;
    Bitmap& dst_;
    const EffectParameters p_;
    const int k_;
    const BrushCopy brush_;
    const bool preview_, doubleSize_;
    const VectorWidth vectors_;
    const SourcePlanes planes_;  // Src as it stands when the painting starts
    const StampCanvas canvas_;
    StrokeCentres centres_;
    BandedStrokes bands_;
    RandomGenerator& random_;
    // The final length and width of the last painted stroke.
    int lastLength_ = 0, lastWidth_ = 0;
    std::vector<int> discHalf_;  // per stamp row offset dy + ry: the half-width of the disc
    std::vector<StampCentre> stampCentres_;
};

// The opacity rules of the stroke's level and size, its colour and its
// mismatch limit.
StampPaint Painter::paintOf(int level, const StrokeShape& shape, const std::uint8_t* colour) const {
    const bool fine = level <= 4 * p_.P1 + 50 + k_ / 3 && shape.width <= 25 && shape.length <= 25 && shape.m >= 10;
    const bool gentle = shape.width < 5 && shape.length < 5 && shape.m > 16;
    const StampTables& tables = Stamps();
    StampPaint paint;
    paint.r = colour[2], paint.g = colour[1], paint.b = colour[0];
    paint.r2 = std::min(255, 2 * paint.r), paint.g2 = std::min(255, 2 * paint.g), paint.b2 = std::min(255, 2 * paint.b);
    paint.above1700 = level > 1700, paint.below1700 = level < 1700;
    paint.closeBelow = k_ / 3 + 1;
    paint.share = tables.share[shape.dv].data();
    paint.close = tables.penalty[fine ? 0 : 1].data();
    paint.penalty = fine ? paint.close : tables.penalty[gentle ? 1 : 2].data();
    paint.opacityTimes = paint.above1700 ? kLargeOpacityTimes : kShareTimes[shape.dv];
    paint.closeTimes = kPenaltyTimes[fine ? 0 : 1];
    paint.penaltyTimes = kPenaltyTimes[fine ? 0 : gentle ? 1 : 2];
    paint.limit = (level <= 1700 ? 1 : 3) * static_cast<std::int64_t>(shape.width) * shape.length;
    return paint;
}

Attempt Painter::attempt(int level) {
    const AttemptCentre centre = centres_.draw(level, random_);
    const int x = centre.x, y = centre.y;
    const Gradient g = centre.g;
    const int edge = std::abs(g.gx) + std::abs(g.gy);
    if (edge < centre.threshold && level < 1700) return Attempt::Unpainted;

    StrokeShape shape{};
    shape.m = edge / 128 + 1;
    shape.dv = std::min(5, random_.next(std::max(0, (lastLength_ + lastWidth_) / 6 - shape.m / 4)) + 1);
    const double angle = shape.m > 1 ? static_cast<double>(Atan2Single(g.gy, g.gx)) + 1.5707
                                     : random_.next(628) / 100.0;
    int length = random_.next(shape.m / 2 + level / 80) + 2;
    int width = random_.next(level / 65) + 1;
    if (level >= 1700) {
        length = std::max(20, std::min(brush_.width, length * 180 / 100));
        width = std::max(20, std::min(brush_.height, width * 220 / 100));
    }
    if (doubleSize_) {
        length *= preview_ ? 2 : 3;
        width *= preview_ ? 2 : 3;
    }
    const int dx = static_cast<int>(std::floor(std::cos(angle) * length));
    const int dy = static_cast<int>(std::floor(std::sin(angle) * length));
    std::int64_t x1 = x - dx, y1 = y - dy;
    const std::int64_t x2 = x + dx, y2 = y + dy;
    if (!preview_) {
        x1 = std::clamp<std::int64_t>(x1, 0, dst_.width() - 1);
        y1 = std::clamp<std::int64_t>(y1, 0, dst_.height() - 1);
    }
    if (width >= brush_.height) width = brush_.height - 1;
    lastLength_ = shape.length = length;
    lastWidth_ = shape.width = width;
    const int reach = width * 143 / 100;
    const int rx = std::min(brush_.halfW, reach), ry = std::min(brush_.halfH, reach);

    // The disc of radius W' cut to the stamp's rows: the columns each row keeps.
    discHalf_.assign(static_cast<std::size_t>(2 * std::max(ry, 0) + 1), -1);
    for (int oy = -ry; oy < ry; ++oy) {
        const std::int64_t room = static_cast<std::int64_t>(width) * width - static_cast<std::int64_t>(oy) * oy;
        discHalf_[oy + ry] = room < 0 ? -1 : static_cast<int>(std::sqrt(static_cast<double>(room)));
    }

    const auto steps = static_cast<std::int64_t>(
        std::floor(std::sqrt(static_cast<double>((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)))));
    StampCentresOf(x1, y1, x2, y2, steps, stampCentres_);
    const StrokeStamps stamps{steps, rx, ry, discHalf_.data(), stampCentres_.data()};
    const StampPaint paint = paintOf(level, shape, src_.pixel(x, y));
    std::int64_t mismatches = 0;
    const bool whole = bands_.worthSharing(stamps) ? bands_.paint(vectors_, canvas_, stamps, paint, mismatches)
                                                   : PaintStroke(vectors_, canvas_, stamps, paint, mismatches);
    return whole ? Attempt::Painted : Attempt::MismatchLimit;
}

// A progress point, counted in levels from 1850 down: in the preview the
// painting and the line, otherwise the result pane, a pump and the report.
constexpr ProgressRhythm kLevelPoint{Beat::Show().inPreview(), Beat::Line().inPreview(),
                                     Beat::Refresh().outsidePreview(), Beat::Pump().outsidePreview(),
                                     Beat::Report().outsidePreview()};
// A cycle of an even level: the stop test before its attempts.
constexpr ProgressRhythm kCycleStart{Beat::Stop()};

void ClearPreview(RenderHost& host, EngineProgress& progress) {
    if (!host.previewMode()) return;
    if (Bitmap* preview = host.previewPicture()) {
        for (int y = 1; y < std::min(199, preview->height()); ++y)
            for (int x = 1; x < std::min(199, preview->width()); ++x) SetRgb(*preview, x, y, {255, 255, 255});
        host.previewChanged();
    }
    progress.pumpEvents();
}

void Paint(Bitmap& src, Bitmap& dst, const Brush3DSettings& s, bool preview, const RunContext& run) {
    RenderHost& host = run.host;
    const EffectParameters& p = s.params;
    run.random.setSeed(69006);
    dst = Bitmap(src.width(), src.height());
    // Every way out ends the display, a stop with the strokes so far.
    EngineProgress cycleStart(host, 1, 1, 100, kCycleStart);
    cycleStart.endOnEveryExit();
    ClearPreview(host, cycleStart);
    cycleStart.begin();
    if (src.width() < 3 || src.height() < 3) return;
    ChangeSaturation(src, (p.P5 - 128) * 100 / 128, host);
    std::optional<TileTeam> ownTeam;
    if (!s.team) ownTeam.emplace(TileTeam::Helpers{IdleCoreHelpers()});
    Painter painter(src, dst, s, preview, s.team ? *s.team : *ownTeam, run);

    const int top = 1800 + std::min(50, p.P2 / 2), bottom = 4 * p.P1;
    const std::int64_t cycles =
        std::max<std::int64_t>(1, std::int64_t{src.width() / 20} * (src.height() / 20) / 100);
    EngineProgress points(host, 1, 1, 1850 - bottom, kLevelPoint, {&dst, 0, 200, 1850});
    int factor = 0;
    int counter = 0;
    for (int level = top; level >= bottom; --level) {
        if (level <= 1570) {
            factor = static_cast<std::uint16_t>((1600 - level) / 40);
            if (level <= 4 * p.P1 + 500) factor = static_cast<std::uint16_t>(3 * factor);
        }
        const int attempts = std::max(0, p.P2 * factor / 40);
        const int showEvery = 35 - level / 120;
        for (std::int64_t cycle = 0; cycle < cycles; ++cycle) {
            if (level % 2 == 0) {
                if (!cycleStart.step(0)) return;  // the strokes so far, without the sharpening
                counter = 0;
                for (int a = 0; a <= attempts; ++a) {
                    if (painter.attempt(level) == Attempt::MismatchLimit) break;
                    cycleStart.pumpEvents();
                    ++counter;
                }
            }
            if ((level + counter) % showEvery == 0) points.step(1850 - level);
        }
    }
    for (int i = 0; i < 3; ++i) Sharpen3x3(dst);
}

}  // namespace

void PaintBrush3DStrokes(Bitmap& src, Bitmap& dst, const Brush3DSettings& settings, const RunContext& run) {
    Paint(src, dst, settings, false, run);
}

void PaintBrush3DStrokesForPreview(Bitmap& src, Bitmap& dst, const Brush3DSettings& settings,
                                   const RunContext& run) {
    Paint(src, dst, settings, true, run);
}

}  // namespace mq
