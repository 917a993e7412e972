/*
 * Fills the working tip from either the 5-column sheet of tips or the user's custom brush. It also
 * crops a centred square out of a turned tip.
 */
#include "imaging/brush/brush_tips.h"

#include "imaging/canvas24.h"
#include "imaging/ops/tiles.h"

namespace mq {

void LoadSheetTip(const Bitmap& sheet, int t, Bitmap& workingTip) {
    workingTip.setSize(kSheetCell, kSheetCell);
    // Tip 7, for example, is column 2 and row 1 of the sheet.
    GetImageListTile(sheet, workingTip, kSheetCell, kSheetCell, t % 5, t / 5);
}

void LoadWorkingTip(BrushTipPictures& tips, int column, int row) {
    // A ticked custom brush takes precedence over the sheet cell that was asked for.
    if (tips.customBrush)
        tips.workingTip = *tips.customBrush;
    else
        LoadSheetTip(tips.sheet, row * 5 + column, tips.workingTip);
}

void CopyCentreSquare(const Bitmap& turned, Bitmap& tip) {
    // A 354-wide turned tip and a 250-wide tip give left (354 - 250) / 2 = 52.
    const int left = (turned.width() - tip.width()) / 2;
    const int top = (turned.height() - tip.height()) / 2;
    Canvas24(tip).copyBlock(0, 0, turned, {left, top, left + tip.width(), top + tip.height()});
}

}  // namespace mq
