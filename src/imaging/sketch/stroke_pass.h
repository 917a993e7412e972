// The stroke pass shared by the edge-stroke engines: a white sheet of the
// picture's size, every inner pixel visited row by row with the Sobel rows
// around it, and a pause every 20 rows in which a stop ends the pass.
#pragma once

#include "imaging/host.h"
#include "imaging/picture.h"
#include "imaging/sketch/sketch_steps.h"
#include "imaging/sketch/sobel_rows.h"
#include "imaging/sketch/stroke_canvas.h"

namespace mq {

// Makes Dst a white sheet of Src's size, then calls draw(canvas, x, y, rows)
// for the inner pixels of Src (rows.at(x) is the gradient there) and
// afterRow(y) after each row. False when a stop requested on a twentieth
// row, with the settings panel hidden, ended the pass. Throws
// PictureLimitError for a picture beyond 32768 x 15001 before drawing.
template <class Draw, class AfterRow>
bool RunStrokePass(const Bitmap& src, Bitmap& dst, RenderHost& host, Draw&& draw, AfterRow&& afterRow) {
    CheckPictureLimits(src.width(), src.height());
    MakeWhiteSheet(src, dst);
    SobelRows rows(src);
    StrokeCanvas canvas(dst);
    for (int y = 1; y < src.height() - 1; ++y) {
        rows.moveTo(y);
        for (int x = 1; x < src.width() - 1; ++x) draw(canvas, x, y, rows);
        afterRow(y);
        if (StopRequestedAtTwentiethRow(host, y)) return false;
    }
    return true;
}

}  // namespace mq
