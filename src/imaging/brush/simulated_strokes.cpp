/*
 * Paints Src as simulated brush strokes into Dst from a fixed seed. It starts from a white canvas
 * and lays a half-size underpainting of large strokes on a 40-pixel grid, stretched to full size.
 * Then come 501 levels of random stroke slots, with the brush changing at levels 50 and 400.
 * Painter holds the shared state: the working brush, a reused SlotStroke, a StampQueue used when
 * the team has helpers, and, from level 15, the differences and trials that decide strokes against
 * the painting. A stop ends the painting and skips the sharpening and saturation change
 * PaintSimulatedBrushStrokes applies afterwards.
 */
#include "imaging/brush/simulated_strokes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "imaging/brush/simulated_box_sums.h"
#include "imaging/brush/simulated_recolour.h"
#include "imaging/brush/simulated_slots.h"
#include "imaging/brush/simulated_stamp.h"
#include "imaging/brush/simulated_stamp_queue.h"
#include "imaging/brush/simulated_trials.h"
#include "imaging/canvas24.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"

namespace mq {

namespace {

constexpr Bend kUnderpaintingBend{74, 0.003};
// Levels 0 to 500, both included.
constexpr int kLevels = 501;

class Painter {
public:
    Painter(const Bitmap& src, Bitmap& dst, const SimulatedStrokeSettings& s, TileTeam& team, const RunContext& run)
        : src_(src),
          dst_(dst),
          s_(s),
          v_(s.params),
          run_(run),
          host_(run.host),
          random_(run.random),
          progress_(run.host, 1, 1, 100, {}),
          team_(team),
          later_(team.helpers() > 0),
          queue_(team, s.vectors, &run.host) {}

    // False when a stop ended the painting.
    bool paint();

private:
    bool underpaint(const GradientField& field);
    bool levels(const GradientField& field);
    // Stroke slot l of level k; false when a stop ended the painting.
    bool slot(const GradientField& field, int k, std::int64_t l);
    // Paints a stroke straight into the canvas, or keeps it to be laid there.
    void lay(Bitmap& canvas, const std::uint8_t* colours, const std::vector<Point>& path, int opacity);
    void show(const Bitmap& picture);

    const Bitmap& src_;
    Bitmap& dst_;
    const SimulatedStrokeSettings& s_;
    const RunValues v_;
    const RunContext& run_;
    RenderHost& host_;
    RandomGenerator& random_;
    EngineProgress progress_;  // the one-pass display's opening, end and the acts between the strokes
    WorkingBrush brush_;
    SlotStroke slot_;
    TileTeam& team_;
    // With helpers, the underpainting's and the first levels' strokes are
    // kept and laid together before anything reads their picture.
    const bool later_;
    // Each queued stroke points at brush_ rather than copying its alpha, so the queue must be laid
    // before brush_ is reassigned.
    StampQueue queue_;
    // From level 15 on: Dst's differences from Src and the slots' trials.
    std::optional<BoxDifferences> differences_;
    std::optional<TrialsAhead> trials_;
};

// A full run shows the painting in the result while it is busy and the
// retouch brush is off.
void Painter::show(const Bitmap& picture) {
    // Nothing is shown in the preview, while the host is not busy, or in manual brush mode.
    if (host_.previewMode() || !host_.busy() || host_.manualBrushMode()) return;
    if (s_.shownIn && s_.shownIn->width() == dst_.width() && s_.shownIn->height() == dst_.height()) {
        if (&picture == &dst_) {
            *s_.shownIn = dst_;
        } else {
            // Any other picture is the half-size underpainting, stretched to Dst's size.
            Canvas24(*s_.shownIn).stretchDraw({0, 0, dst_.width(), dst_.height()}, picture);
        }
    }
    progress_.refresh();
}

void Painter::lay(Bitmap& canvas, const std::uint8_t* colours, const std::vector<Point>& path, int opacity) {
    if (later_)
        queue_.add(brush_, colours, path, opacity);
    else
        StampPath(ViewOf(canvas), brush_, colours, path, 0, 0, opacity, s_.vectors);
}

bool Painter::underpaint(const GradientField& field) {
    const int hw = dst_.width() / 2, hh = dst_.height() / 2;
    Bitmap half(hw, hh);
    brush_ = WorkingBrush(s_.brushes.large);
    const int bw = brush_.width(), bh = brush_.height();
    // Grid rows and columns run 0..size / 40 inclusive. Example: 800 x 600 gives a 400 x 300 half,
    // gx 0..10 and gy 0..7, 88 strokes.
    for (int gy = 0; gy <= hh / 40; ++gy) {
        if (gy % 4 == 0 && !host_.previewMode()) {
            // Outside the preview, every fourth grid row pumps events and every eighth also
            // flushes the queue so the half picture can be shown.
            if (gy % 8 == 0) {
                queue_.lay(half);
                show(half);
            }
            progress_.pumpEvents();
        }
        for (int gx = 0; gx <= hw / 40; ++gx) {
            if (progress_.stopped()) return false;
            const int cx = 40 * gx, cy = 40 * gy;
            // The brush is recoloured from Src at twice its centre only when the centre lies
            // inside the half picture; otherwise it keeps the last stroke's colour.
            if (bw / 2 + cx <= hw - 1 && bh / 2 + cy <= hh - 1) {
                RecolourFlat(brush_, src_.pixel(2 * (bw / 2 + cx), 2 * (bh / 2 + cy)), random_);
            }
            const int fx = bw / 2 + cx / 2, fy = bh / 2 + cy / 2;
            // field.direction needs an inner pixel, so points near the edge take a random angle
            // below 6.28.
            const double theta = fx > 1 && fx < hw - 1 && fy > 1 && fy < hh - 1 ? field.direction(fx, fy)
                                                                                 : random_.nextReal() * 6.28;
            const double kappa = random_.nextReal() * 0.005 - 0.0025;
            const int opacity = 15 + random_.next(s_.params.P5 / 10);
            const int first = random_.next((hw + hh) / 128);
            const int n = first + 10 + random_.next(20);
            StrokePath(cx, cy, theta, kappa, n, kUnderpaintingBend, random_, slot_.path);
            lay(half, brush_.colourRow(0), slot_.path, opacity);
            progress_.pumpEvents();
        }
    }
    // The last strokes are flushed before the half picture is stretched into Dst.
    queue_.lay(half);
    Canvas24(dst_).stretchDraw({0, 0, dst_.width(), dst_.height()}, half);
    if (!host_.previewMode()) {
        show(dst_);
        progress_.pumpEvents();
    }
    return true;
}

bool Painter::slot(const GradientField& field, int k, std::int64_t l) {
    if (!trials_) {
        DrawSlot({src_, field, v_, s_.vectors}, brush_, k, false, random_, slot_);
        if (slot_.empty) return true;
        lay(dst_, slot_.colours.data(), slot_.path, slot_.opacity);
        // On a stop the queued strokes are laid first, so Dst holds every stroke drawn so far.
        if (!progress_.stopped()) return true;
        queue_.lay(dst_);  // the strokes so far
        return false;
    }
    // From level 15 each slot comes from the trials, given Dst and its differences as they stand.
    // A stroke marked accepted is laid into Dst, which updates the differences, and then passed to
    // laid().
    const SlotStroke& tried = trials_->take(k, l, dst_, *differences_, random_);
    if (tried.empty) return true;
    if (tried.accepted) {
        LayTrial(tried, dst_, *differences_);
        trials_->laid(tried);
    }
    return !progress_.stopped();
}

// A level's progress point: outside the preview the report, in it the
// painting every 10 levels and the line; then a pump.
constexpr ProgressRhythm kLevelPoint{Beat::Report().outsidePreview(), Beat::Show().every(10).inPreview(),
                                     Beat::Line().inPreview(), Beat::Pump()};

bool Painter::levels(const GradientField& field) {
    // Example: 800 x 600 with countFactor 5 gives 480000 x 5 / 40000 = 60. Slots run 0..count, so
    // a level has 61, and from level 400 (slotFactor 8) it has 481.
    const std::int64_t perLevel = static_cast<std::int64_t>(dst_.width()) * dst_.height() * v_.countFactor / 40000;
    std::int64_t slotFactor = 1;
    EngineProgress points(host_, 1, 1, 500, kLevelPoint, {&dst_, 0, 200, 500});
    for (int k = 0; k < kLevels; ++k) {
        const std::int64_t count = perLevel * slotFactor;
        for (std::int64_t l = 0; l <= count; ++l) {
            if (l % 25 == 0) progress_.pumpEvents();
            if (l == 0) {
                if (k == 15) {
                    // The queue is emptied first because the differences and trials read Dst;
                    // after this, slots no longer go through lay(), so the queue stays empty.
                    queue_.lay(dst_);
                    differences_.emplace(dst_, src_, s_.vectors);
                    trials_.emplace(SlotSource{src_, field, v_, s_.vectors}, brush_, s_.brushes, perLevel, s_.vectors, team_);
                }
                // Brush changes come before slot 0 is drawn, so a level uses one brush throughout.
                if (k == 50) brush_ = WorkingBrush(s_.brushes.medium);
                if (k == 400) {
                    brush_ = WorkingBrush(s_.brushes.small);
                    slotFactor = 8;
                }
            }
            if (!slot(field, k, l)) return false;
            // After the first slot of levels 0..4 and of every fifth level the queue is flushed;
            // the painting is shown at levels 0..4 and every tenth.
            if (l == 0 && (k < 5 || k % 5 == 0)) {
                queue_.lay(dst_);
                if (k < 5 || k % 10 == 0) show(dst_);  // the result pane, outside the preview
                points.step(k);
            }
        }
    }
    return true;
}

bool Painter::paint() {
    // A fixed seed makes runs with the same source and settings draw the same strokes.
    random_.setSeed(1969);
    if (host_.previewMode()) {
        if (Bitmap* preview = host_.previewPicture()) {
            Canvas24(*preview).fillRect({1, 1, 199, 199}, {255, 255, 255});
            host_.previewChanged();
        }
        progress_.pumpEvents();
    } else {
        progress_.begin();
    }
    dst_.fill(255);
    progress_.admitEvents();
    // The field's random angles take the first draws after the seed. A stop here leaves rows
    // unmade, and the underpainting's first stop test then ends the painting.
    const GradientField field(src_, random_, &host_);
    if (!underpaint(field) || !levels(field)) {
        progress_.end();
        return false;
    }
    return true;
}

}  // namespace

void PaintSimulatedBrushStrokes(const Bitmap& src, Bitmap& dst, const SimulatedStrokeSettings& settings,
                                const RunContext& run) {
    if (src.width() != dst.width() || src.height() != dst.height())
        throw std::invalid_argument("the simulated brush strokes need two pictures of one size");
    CheckPictureLimits(src.width(), src.height());
    // An empty picture is left as it is, after the size and limit checks.
    if (src.empty()) return;
    std::optional<TileTeam> ownTeam;
    if (!settings.team) ownTeam.emplace(TileTeam::Helpers{PaintingHelpersFor(src.width(), src.height())});
    Painter painter(src, dst, settings, settings.team ? *settings.team : *ownTeam, run);
    // A stopped painting is left unsharpened and its saturation unchanged.
    if (!painter.paint()) return;
    Sharpen3x3(dst);
    EngineProgress(run.host).admitEvents();
    // Example: P4 = 192 gives (192 - 128) x 100 / 128 = 50; P4 = 128 gives 0.
    ChangeSaturation(dst, (settings.params.P4 - 128) * 100 / 128, run.host);
    EngineProgress(run.host).end(When::OutsidePreview);
}

}  // namespace mq
