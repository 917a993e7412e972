// Drawing into the settings panel's 200 x 200 preview picture.
//
// While the panel is visible the engines show intermediate pictures there and
// mark their progress with a two-row line along its bottom (rows 198 and 199).
#pragma once

#include "imaging/host.h"

namespace mq {

// The colour of the preview progress line ($FFBE80).
inline constexpr Rgb kPreviewProgressColour{128, 190, 255};

// When the panel is visible, stretches `bmp` into (1, 1) - (width - 1,
// height - 1) of the preview, leaving its outermost ring of pixels as it
// was, and shows the preview again; otherwise does nothing.
void ShowInPreview(RenderHost& host, const Bitmap& bmp);

// The same for an engine that changed only rows first .. end - 1 of `bmp`
// since the preview last showed it: stretches the preview's rows that come
// from them and its lowest stretched row, which the progress line covers,
// and leaves the others as they are.
void ShowRowsInPreview(RenderHost& host, const Bitmap& bmp, int first, int end);

// Called by an engine once before its first progress line, whether or not
// the panel is visible. Each line below draws from its own fixed start in its
// own colour, so there is no pen state to prepare and nothing to do here.
inline void BeginPreviewProgress(RenderHost&) {}

// Draws rows 198 and 199 of the preview from x = 0 to `x` (end excluded) in
// the progress colour and shows the preview again. The line is not erased
// between calls. Engines call it only while the panel is visible.
void DrawPreviewProgress(RenderHost& host, int x);

// The closed one-pixel outline through (left, top) and (right, bottom),
// both included.
void DrawPreviewOutline(Bitmap& bmp, int left, int top, int right, int bottom);

}  // namespace mq
