/*
 * Carries out the frame tools over the shared frame pictures and the triptych with the frames
 * window's values. Stroke strips go through an optional painter that draws on a copy of each
 * strip.
 */
#include "imaging/finish/frame_tools.h"

#include "imaging/brush/random_strokes.h"
#include "imaging/finish/triptych.h"

namespace mq {

void FrameStrokePainter::paint(const Bitmap& source, Bitmap& canvas, const EffectParameters& p) {
    Bitmap band = source;  // the painter raises its local contrast in place
    RandomStrokeSettings settings;
    settings.frameFill = fill_;
    // P1..P5 are passed through in order; frameFill and run_, whose host reports a frame being
    // painted, make the strokes land on the fill colour.
    PaintRandomStrokes(band, canvas, {p.P1, p.P2, p.P3, p.P4, p.P5}, settings, mean_, tips_, run_);
}

void PictureFrameTools::addFrame(Bitmap& result, int number) { PutIntoFrame(result, RealisticFramePicture(number)); }

void PictureFrameTools::addColorFrame(Bitmap& result, int number) {
    PutIntoFrame(result, ColouredFramePicture(number), &values_.offsets);
}

void PictureFrameTools::addTriptych(Bitmap& result, int margin) {
    AddTriptych(result, margin, values_.panelDistance, values_.fill);
}

void PictureFrameTools::paintStrokes(const Bitmap& source, Bitmap& canvas, const EffectParameters& p) {
    // Without a painter nothing is drawn, so the canvas keeps its plain fill colour.
    if (painter_) painter_->paint(source, canvas, p);
}

}  // namespace mq
