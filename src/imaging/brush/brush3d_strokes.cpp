#include "imaging/brush/brush3d_strokes.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "imaging/brush/brush3d_attempts.h"
#include "imaging/brush/brush3d_attempts_ahead.h"
#include "imaging/brush/brush3d_stroke.h"
#include "imaging/brush/brush3d_stroke_queue.h"
#include "imaging/brush/source_planes.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"

namespace mq {

namespace {

enum class Attempt { Unpainted, Painted, MismatchLimit };

class Painter {
public:
    Painter(Bitmap& src, Bitmap& dst, const Brush3DSettings& s, bool preview, TileTeam& team)
        : brush_(s.brush, s.params.P4 / 2 + 128),
          vectors_(s.vectors),
          planes_(src, team),
          canvas_{planes_,      dst,          brush_.alpha.data(), brush_.shade.data(),
                  brush_.width, brush_.halfW, brush_.halfH,        brush_.spans.data()},
          draws_(src, dst, s, preview, brush_, team),
          bands_(team),
          queue_(team, s.vectors, canvas_),
          ahead_(draws_, canvas_, s.vectors, team),
          laterFrom_(team.helpers() > 0 ? 1500 : 0) {}

    // An attempt at `level`, at most `left` of which the level has left.
    Attempt attempt(int level, std::int64_t left, RandomGenerator& random);
    // Lays the strokes kept to be laid later.
    void lay() { queue_.lay(); }

private:
    const BrushCopy brush_;
    const VectorWidth vectors_;
    const SourcePlanes planes_;  // Src as it stands when the painting starts
    const StampCanvas canvas_;
    AttemptDraws draws_;
    BandedStrokes bands_;
    // Below level 1500 nothing reads the painting between the progress
    // points (the centres no longer look for unpainted pixels), so with
    // helpers the attempts there are drawn ahead and their strokes kept and
    // laid together before each point.
    StrokeQueue queue_;
    AttemptsAhead ahead_;
    const int laterFrom_;
    LastStroke last_;
    StrokeDraw drawn_;
};

Attempt Painter::attempt(int level, std::int64_t left, RandomGenerator& random) {
    if (level < laterFrom_) {
        const AttemptsAhead::Attempt& a = ahead_.take(level, left, random, last_);
        if (!a.stroke.painted) return Attempt::Unpainted;
        queue_.add(a.stroke.stamps(), a.stroke.paint, a.end);
        return a.end.stamp > a.stroke.steps ? Attempt::Painted : Attempt::MismatchLimit;
    }
    draws_.draw(level, random, last_, drawn_);
    if (!drawn_.painted) return Attempt::Unpainted;
    const StrokeStamps stamps = drawn_.stamps();
    std::int64_t mismatches = 0;
    const bool whole = bands_.worthSharing(stamps) ? bands_.paint(vectors_, canvas_, stamps, drawn_.paint, mismatches)
                                                   : PaintStroke(vectors_, canvas_, stamps, drawn_.paint, mismatches);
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
    if (!s.team) ownTeam.emplace(TileTeam::Helpers{PaintingHelpersFor(src.width(), src.height())});
    cycleStart.admitEvents();
    Painter painter(src, dst, s, preview, s.team ? *s.team : *ownTeam);
    cycleStart.admitEvents();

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
                if (!cycleStart.step(0)) return painter.lay();  // the strokes so far, without the sharpening
                counter = 0;
                for (int a = 0; a <= attempts; ++a) {
                    const std::int64_t left = (cycles - cycle) * (attempts + 1) - a;  // with no stroke ending a cycle
                    if (painter.attempt(level, left, run.random) == Attempt::MismatchLimit) break;
                    cycleStart.pumpEvents();
                    ++counter;
                }
            }
            if ((level + counter) % showEvery == 0) {
                painter.lay();
                points.step(1850 - level);
            }
        }
    }
    painter.lay();
    for (int i = 0; i < 3; ++i) {
        cycleStart.admitEvents();
        Sharpen3x3(dst);
    }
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
