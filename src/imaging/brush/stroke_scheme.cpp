#include "imaging/brush/stroke_scheme.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/brush/scaled_tips.h"
#include "imaging/brush/stroke_draws.h"
#include "imaging/brush/stroke_trial.h"
#include "imaging/brush/stroke_trials.h"
#include "imaging/canvas24.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/preview.h"
#include "imaging/ops/rotate.h"
#include "imaging/ops/row_bands.h"
#include "imaging/sketch/draw_edge_strokes.h"

namespace mq {

namespace {

constexpr int kTipChangeEvery = 500;
constexpr int kPreviewEvery = 50000;
constexpr std::int64_t kFirstPhaseBonus = 300000;
constexpr std::int64_t kTipPixelsBetweenEvents = 1 << 20;

class StrokeRun {
public:
    StrokeRun(const Bitmap& src, Bitmap& dst, const StrokeScheme& scheme, StrokeTips tips, RandomGenerator& random,
              RenderHost& host, TileTeam& team)
        : dst_(dst),
          scheme_(scheme),
          tips_(tips.brushes, tips.pencil),
          random_(random),
          host_(host),
          sizes_(host, 2, 2, scheme.startSize - scheme.minSize, {}),
          team_(team),
          srcPlanes_(src, team),
          dstPlanes_(dst, team),
          draws_(srcPlanes_, dstPlanes_, scheme.pickTolerance),
          trials_(draws_, srcPlanes_, dstPlanes_, team) {}

    // The loop of attempts; false when it stopped on a stop request.
    bool paint();

private:
    void firstTip();
    void changeSize();
    void changeTip();
    StrokeTrial trialValues() const;
    void periodicWork();

    Bitmap& dst_;
    const StrokeScheme& scheme_;
    ScaledTips tips_;
    RandomGenerator& random_;
    RenderHost& host_;
    EngineProgress sizes_;  // pass 2 counts the sizes from the first down
    int size_ = 0;
    std::int64_t perSize_ = 0, counter_ = 0;
    std::int64_t workSinceEvents_ = 0;  // tip pixels of the attempts since the events were last let in
    bool firstPhase_ = false;
    bool someQualify_ = false;  // a pixel qualified and no stroke has been kept since
    Bitmap tip_, patch_;
    TileTeam& team_;
    // The pictures as planes while the loop paints; Dst is written back
    // whenever it is shown and when the loop ends.
    const ColourPlanes srcPlanes_;
    ColourPlanes dstPlanes_;
    StrokeTipRows tipRows_;
    StrokeDraws draws_;
    StrokeTrials trials_;
};

void StrokeRun::firstTip() {
    tip_ = Bitmap(size_, size_);
    patch_ = Bitmap(size_, size_);
    Canvas24(tip_).stretchDraw({0, 0, size_, size_}, tips_.firstTile());
    tipRows_.build(tip_);
}

void StrokeRun::changeSize() {
    firstPhase_ = false;
    size_ = NextStrokeSize(size_);
    perSize_ = scheme_.budget / (static_cast<std::int64_t>(size_) * size_);
    tip_.setSize(size_, size_);
    patch_.setSize(size_, size_);
    tips_.sizeChanged();
    counter_ = 0;
}

void StrokeRun::changeTip() {
    firstPhase_ = false;
    tips_.scaleNext(random_, tip_);
    RotateBitmap(host_, tip_, patch_, random_.next(360));
    CopyCentreSquare(patch_, tip_);
    patch_.setSize(size_, size_);
    tipRows_.build(tip_);
    sizes_.pumpEvents();
    if (!host_.previewMode() && !host_.paintingFrame()) sizes_.report(scheme_.startSize - size_);
}

// The current error starts from a bonus in the first phase, else from the
// precision's offset when the scheme has one.
StrokeTrial StrokeRun::trialValues() const {
    std::int64_t start = 0;
    if (firstPhase_)
        start = kFirstPhaseBonus;
    else if (scheme_.precisionOffset)
        start = static_cast<std::int64_t>(scheme_.precision - 255) * (size_ >> 1);
    return {start, scheme_.multiplier};
}

void StrokeRun::periodicWork() {
    // Between the pumps the events are let in once the attempts have
    // covered a million tip pixels: the large tips of the first sizes take
    // far longer than the 2000 or 10000 attempts of the pumps allow.
    workSinceEvents_ += std::int64_t{size_} * size_;
    if (workSinceEvents_ >= kTipPixelsBetweenEvents) {
        sizes_.admitEvents();
        workSinceEvents_ = 0;
    }
    // The schemes pump every 2000 or 10000 attempts; a constant divisor
    // spares each attempt a division.
    const bool due = scheme_.pumpEvery == 2000    ? counter_ % 2000 == 0
                     : scheme_.pumpEvery == 10000 ? counter_ % 10000 == 0
                                                  : counter_ % scheme_.pumpEvery == 0;
    if (!due) return;
    const bool preview = counter_ % kPreviewEvery == 0 && host_.previewMode();
    if (!scheme_.previewBeforePump) sizes_.pumpEvents();
    if (preview) {
        dstPlanes_.writeTo(dst_, team_);
        ShowInPreview(host_, dst_);
        DrawPreviewProgress(host_, 200 - (size_ - scheme_.minSize));
    }
    if (scheme_.previewBeforePump) sizes_.pumpEvents();
}

bool StrokeRun::paint() {
    size_ = scheme_.startSize;
    perSize_ = scheme_.budget / (static_cast<std::int64_t>(size_) * size_);
    counter_ = scheme_.firstCounter;
    firstPhase_ = scheme_.firstPhase;
    firstTip();
    while (size_ >= scheme_.minSize + 5) {
        const StrokeTrial values = trialValues();
        trials_.prepare(random_, {counter_, perSize_, kTipChangeEvery, firstPhase_, tipRows_, values});
        if (StrokeDraws::counts(random_, firstPhase_)) ++counter_;
        if (sizes_.stopped()) {
            tips_.leaveWorkingTip();
            dstPlanes_.writeTo(dst_, team_);
            EngineProgress(host_).end();
            return false;
        }
        int x = 0, y = 0;
        const bool planned = trials_.takePoint(random_, counter_, x, y);
        const bool found = planned || draws_.findPoint(random_, x, y);
        if (!found && !someQualify_) {
            // Nothing qualifies, and nothing will: only a kept stroke changes the painting.
            if (!draws_.anyQualifies()) break;
            someQualify_ = true;
        }
        if (counter_ >= perSize_) changeSize();
        if (counter_ % kTipChangeEvery == 0) changeTip();
        if (found) {
            // A planned attempt changes neither tip nor size: its values stand.
            if (trials_.attempt(tipRows_, planned ? values : trialValues(), x, y, planned)) {
                draws_.changed(x - (tipRows_.side >> 1), y - (tipRows_.side >> 1), tipRows_);
                someQualify_ = false;
            }
        }
        periodicWork();
    }
    tips_.leaveWorkingTip();
    dstPlanes_.writeTo(dst_, team_);
    return true;
}

// Darkens Dst along the edge layer's strokes and where it still differs from
// Src, by EdgeStrength / 300 of the mean of the two; the rows are shared by
// the team.
void DarkenEdges(const Bitmap& src, const Bitmap& edges, Bitmap& dst, int strength, TileTeam& team) {
    if (strength == 0) return;
    RunRowBands(team, 0, dst.height() - 1, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* s = src.row(y);
            const std::uint8_t* e = edges.row(y);
            std::uint8_t* d = dst.row(y);
            for (int i = 0; i < (dst.width() - 1) * 3; i += 3) {
                int sum = 0;
                for (int c = 0; c < 3; ++c) sum += (std::abs(d[i + c] - s[i + c]) + 2 * (255 - e[i + c])) / 3;
                const int v = sum / 3 * strength / 300;
                for (int c = 0; c < 3; ++c) d[i + c] = static_cast<std::uint8_t>(std::clamp(d[i + c] - v, 0, 255));
            }
        }
    });
}

}  // namespace

bool PaintStrokeScheme(const Bitmap& src, Bitmap& dst, const StrokeScheme& scheme, StrokeTips tips,
                       const FinishingOptions& finish, const RunContext& run) {
    // A team as large as the picture warrants on the idle cores: on a
    // preview's crop, starting threads and waking them for its short plans
    // costs more than they judge.
    TileTeam team(static_cast<std::size_t>(src.width()) * src.height());
    return PaintStrokeSchemeOn(team, src, dst, scheme, tips, finish, run);
}

bool PaintStrokeSchemeOn(TileTeam& team, const Bitmap& src, Bitmap& dst, const StrokeScheme& scheme,
                         StrokeTips tips, const FinishingOptions& finish, const RunContext& run) {
    RenderHost& host = run.host;
    dst.setSize(src.width(), src.height());
    Canvas24(dst).fillRect({0, 0, dst.width(), dst.height()}, scheme.canvas);
    EngineProgress events(host);
    // A stop seen before the edges or the strokes' planes are made ends the
    // run as one seen at the first attempt does.
    const auto stopSeen = [&events] {
        if (events.admitEvents()) return false;
        events.end();
        return true;
    };
    Bitmap edges(src.width(), src.height());
    if (scheme.drawEdges) {
        if (stopSeen()) return false;
        DrawEdgeStrokes(src, edges, 4, 180, 20, finish, run);
    }
    if (stopSeen()) return false;
    StrokeRun strokes(src, dst, scheme, tips, run.random, host, team);
    events.admitEvents();
    if (!strokes.paint()) return false;
    EngineProgress(host, 2, 2, scheme.startSize, {}).report(scheme.startSize);
    events.admitEvents();
    DarkenEdges(src, edges, dst, scheme.edgeStrength, team);
    events.admitEvents();
    return true;
}

}  // namespace mq
