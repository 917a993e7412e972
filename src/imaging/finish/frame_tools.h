// The finishing tools of the last step of a run, as pure picture work: the
// realistic and coloured picture frames, the triptych and the brush strokes
// of the brush-stroke edges. The program and mq-render hand in the frames
// window's values and the run context the strokes are painted with.
#pragma once

#include "imaging/brush/brush_tips.h"
#include "imaging/finish/picture_frame.h"
#include "imaging/busy_host.h"
#include "imaging/ops/colour.h"
#include "imaging/run_context.h"
#include "imaging/finish/last_step.h"

namespace mq {

// The frames window's values the tools read besides the frame choice.
struct FrameWindowValues {
    ColourOffsets offsets;   // the coloured frame's red, green and blue offsets
    int panelDistance = 75;  // the triptych's gap, 0..500
    Rgb fill{0, 0, 0};       // the fill colour
};

// A host that forwards to another and reports a run owning the pictures
// and a brush-stroke frame being painted, so the random strokes paint on the
// fill colour with no first phase and no edge layer.
class FramePaintingHost final : public BusyHost {
public:
    using BusyHost::BusyHost;
    bool paintingFrame() const override { return true; }
};

// Paints a strip of the brush-stroke frame: `canvas` (filled with the fill
// colour) gets random strokes from a copy of `source`, with the strip's five
// arguments as MinSize, MaxSize, Density, EdgeStrength and Precision.
class FrameStrokePainter {
public:
    FrameStrokePainter(const RunContext& run, const BrushTipPictures& tips, const MeanColour& mean, Rgb fill)
        : host_(run.host), run_{host_, run.random, run.caches}, tips_(tips), mean_(mean), fill_(fill) {}
    FrameStrokePainter(const FrameStrokePainter&) = delete;
    FrameStrokePainter& operator=(const FrameStrokePainter&) = delete;

    void paint(const Bitmap& source, Bitmap& canvas, const EffectParameters& p);

private:
    FramePaintingHost host_;
    RunContext run_;
    BrushTipPictures tips_;
    MeanColour mean_;
    Rgb fill_;
};

// The tools with the frames window's values; without a painter the
// brush-stroke edges are left out.
class PictureFrameTools : public FrameTools {
public:
    explicit PictureFrameTools(const FrameWindowValues& values, FrameStrokePainter* painter = nullptr)
        : values_(values), painter_(painter) {}

    void addFrame(Bitmap& result, int number) override;
    void addColorFrame(Bitmap& result, int number) override;
    void addTriptych(Bitmap& result, int margin) override;
    bool canPaintStrokes() const override { return painter_ != nullptr; }
    void paintStrokes(const Bitmap& source, Bitmap& canvas, const EffectParameters& p) override;

protected:
    void setPainter(FrameStrokePainter* painter) { painter_ = painter; }

private:
    FrameWindowValues values_;
    FrameStrokePainter* painter_;
};

}  // namespace mq
