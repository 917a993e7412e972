// How the effect list chooses rows: the merge row (33) cannot be chosen
// while the source and result pictures differ in size, headers cannot be
// chosen with the mouse nor the keyboard, and the keys walk the list. Plain
// functions of the selected row; the panel applies what they give.
#pragma once

#include <optional>

namespace mq {

// Row 35 in place of the merge row while merging is unusable.
int GuardMergeRow(int row, bool mergeUsable);

// The row the mouse selects by hovering, or nothing to keep the selection:
// headers, rows beyond the last and an unusable merge row are skipped.
std::optional<int> HoveredRow(int rowUnderMouse, bool mergeUsable);

// The keyboard's steps through the list. The list shows every row, so a
// page up or down goes to the first or the last row.
enum class ListStep { Up, Down, First, Last };

// The step a key of the list takes (Up, Down, Home, End, Page Up, Page
// Down), or nothing for any other key.
std::optional<ListStep> ListStepOfKey(int key);

// The row a step selects: the nearest row in its direction that a click
// could choose (no header, no unusable merge row), or the selected row
// where there is none.
int RowAfterStep(ListStep step, int selected, bool mergeUsable);

}  // namespace mq
