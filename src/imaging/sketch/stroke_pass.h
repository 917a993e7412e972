// The stroke pass shared by the edge-stroke engines: a white sheet of the
// picture's size, every inner pixel visited row by row with the Sobel rows
// around it, and a pause every 20 rows in which a stop ends the pass.
#pragma once

#include "imaging/ops/engine_progress.h"
#include "imaging/picture.h"
#include "imaging/sketch/sketch_steps.h"
#include "imaging/sketch/sobel_rows.h"
#include "imaging/sketch/stroke_canvas.h"

namespace mq {

// After each row y: progress y * 100 div height of 99 while `report` holds;
// on every 20th row, with the settings panel hidden, the events, the result
// pane repainted and the stop test.
inline ProgressRhythm StrokePassRhythm(When report) {
    return {Beat::Report().when(report), Beat::Pump().every(20).outsidePreview(),
            Beat::Refresh().every(20).outsidePreview(), Beat::Stop().every(20).outsidePreview()};
}

// Makes Dst a white sheet of Src's size, then calls draw(canvas, x, y, rows)
// for the inner pixels of Src (rows.at(x) is the gradient there), meeting
// the program after each row on StrokePassRhythm: `progress` counts 99
// steps; the events are also let in once the sheet and the Sobel rows are
// made, outside the preview. False when a stop ended the pass. Throws PictureLimitError for a
// picture beyond 32768 x 15001 before drawing.
template <class Draw>
bool RunStrokePass(const Bitmap& src, Bitmap& dst, EngineProgress& progress, Draw&& draw) {
    CheckPictureLimits(src.width(), src.height());
    MakeWhiteSheet(src, dst);
    SobelRows rows(src);
    progress.admitEvents();
    StrokeCanvas canvas(dst);
    const int h = src.height();
    for (int y = 1; y < h - 1; ++y) {
        rows.moveTo(y);
        for (int x = 1; x < src.width() - 1; ++x) draw(canvas, x, y, rows);
        if (!progress.step(y, y * 100 / h)) return false;
    }
    return true;
}

}  // namespace mq
