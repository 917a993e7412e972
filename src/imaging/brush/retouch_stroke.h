// One stroke of the retouch brush on the result picture, from the press to
// the release: the mask and tip it paints with, the result as the stroke
// found it (kept whole, so the release removes the trace without going
// through a compressed history step), and the release's rendering and
// blend on the painted box.
#pragma once

#include <functional>
#include <optional>

#include "imaging/brush/brush_mask.h"

namespace mq {

struct RetouchStroke {
    // Lives as long as retouch mode; every press gives it the result's size.
    BrushMask mask;
    // The tip, from the press that starts a stroke to its release.
    std::optional<Bitmap> tip;
    // The result picture as the press found it.
    Bitmap before;
    // A stroke is rendering: the launcher, the live preview and another
    // stroke wait, for every effect.
    bool rendering = false;

    // Starts a stroke on `result` with the tip made from `shape`.
    void begin(const Bitmap& result, const Bitmap& shape, int size, bool doubled);
    // One stamp centred on picture point (px, py), its trace drawn on `result`.
    void stamp(Bitmap& result, int px, int py, int opacity);
    // The end of a stroke: the mask back to unpainted, no tip, no copy.
    void end();
};

// Renders the effect from the source's area into the second picture, both
// of the box's size.
using StrokeRenderer = std::function<void(Bitmap& area, Bitmap& dst)>;

// What the release does once its last stamp is made: `result` gets back the
// picture the stroke started from; when anything was painted, the source's
// area under the painted box widened by 10 (shifted by (ox, oy) for a
// framed result; white where it lies beyond the source) is rendered by
// `render` and blended into the result through the mask. `fromResult`
// hands the renderer the result's part instead of a copy of the area as its
// second picture (the merge of source and result). Returns the box, none
// when nothing was painted (then nothing is rendered). The stroke ends in
// both cases.
std::optional<Rect> FinishStroke(RetouchStroke& stroke, Bitmap& result, const Bitmap& source, int ox, int oy,
                                 bool fromResult, const StrokeRenderer& render);

// The retouch window's 200 x 200 tip picture: black in the middle, fading to
// white toward the border.
Bitmap RetouchTipShape();

// The window's preview of the tip: `shape` resampled to size x size, faded
// toward white by the opacity (per cent), drawn centred on white 200 x 200.
Bitmap TipPreview(const Bitmap& shape, int size, int opacity);

}  // namespace mq
