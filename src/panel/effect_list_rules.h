// How the effect list chooses rows: the merge row (33) cannot be chosen
// while the source and result pictures differ in size, headers cannot be
// chosen with the mouse, and the arrow keys walk the list. Plain functions
// of the selected row; the panel applies what they give.
#pragma once

#include <optional>

namespace mq {

// Row 35 in place of the merge row while merging is unusable.
int GuardMergeRow(int row, bool mergeUsable);

// The row the mouse selects by hovering, or nothing to keep the selection:
// headers, rows beyond the last and an unusable merge row are skipped.
std::optional<int> HoveredRow(int rowUnderMouse, bool mergeUsable);

// The Up key: the row above from row 2 on (so it never leaves row 1 for the
// first header), and row 32 in place of an unusable merge row.
int RowAfterUp(int selected, bool mergeUsable);

// The Down key: the row below unless the last is selected, then the merge
// row's guard.
int RowAfterDown(int selected, bool mergeUsable);

}  // namespace mq
