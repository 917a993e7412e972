// The brush tips the brush-stroke engines paint with: the sheet of 38 tips,
// the user's custom brush and the working tip they leave behind.
#pragma once

#include "imaging/picture.h"

namespace mq {

// A tip pixel's red byte is its paint value: 255 paints nothing, lower values
// paint more strongly.
inline int TipValue(const Bitmap& tip, int x, int y) { return tip.pixel(x, y)[2]; }

struct BrushTipPictures {
    const Bitmap& sheet;         // 1250 x 2000, cells of 250 x 250, five a row
    const Bitmap* customBrush;   // the user's brush while one is loaded and ticked, else nullptr
    Bitmap& workingTip;          // the main window's working tip, left holding the last tip used
};

inline constexpr int kSheetCell = 250;

// Makes `workingTip` a 250 x 250 picture holding the sheet cell of tip t
// (column t mod 5, row t div 5).
void LoadSheetTip(const Bitmap& sheet, int t, Bitmap& workingTip);

// Makes `workingTip` a copy of the user's brush when one is ticked, else the
// sheet cell at (column, row).
void LoadWorkingTip(BrushTipPictures& tips, int column, int row);

// The centre square of `turned` with the side of `tip`, copied 1:1 into the
// whole of `tip` (parts outside `turned` keep their pixels).
void CopyCentreSquare(const Bitmap& turned, Bitmap& tip);

}  // namespace mq
