// "Painting 7 (brushstrokes)" and the strips of the brush-stroke frame:
// random tips of the sheet, turned at random, from large to small.
#pragma once

#include "imaging/brush/brush_tips.h"
#include "imaging/brush/engine_report.h"
#include "imaging/brush/stroke_scheme.h"
#include "imaging/ops/colour.h"

namespace mq {

// The engine's arguments: the effect's P1..P5, or the frame strip's own.
struct RandomStrokeArguments {
    int minSize = 10, maxSize = 200, density = 50, edgeStrength = 30, precision = 190;
};

// What it reads of the settings panel and the run.
struct RandomStrokeSettings {
    bool doubleSize = false;      // "X 2" beside P2: the start size doubled
    bool maxBudget = false;       // P3's value label reads "MAX": three times the strokes
    Rgb frameFill{0, 0, 0};       // the frame's fill colour, the canvas of a frame strip
    FinishingOptions finish;      // what the edge layer's strokes are finished with
};

// The run values the arguments give: start size, stop size, budget (from
// Dst's size as passed in), tolerance and multiplier.
StrokeScheme RandomStrokeScheme(int dstWidth, int dstHeight, const RandomStrokeArguments& args,
                                const RandomStrokeSettings& settings, bool paintingFrame);

// Paints Dst from Src (given Src's size). Src has its local contrast raised
// in place by 10 percent first. Seeds the run's generator with 1969. While a frame is
// painted (host.paintingFrame()) the canvas is the frame's fill colour, there
// is no first phase and no edge layer; otherwise the canvas is near-white
// (255, 255, 251) and the first strokes, of the unturned tile 0, are easily
// kept. In preview mode a frame strip is left as the caller filled it. The
// report clears the busy flag when the run completes.
BrushEngineReport PaintRandomStrokes(Bitmap& src, Bitmap& dst, const RandomStrokeArguments& args,
                                     const RandomStrokeSettings& settings, const MeanColour& mean,
                                     BrushTipPictures& tips, const RunContext& run);

}  // namespace mq
