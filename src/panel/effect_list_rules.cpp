/*
 * Holds the effect list's row-choice rules as pure functions; HoveredRow is the single test of
 * whether a row can be chosen, and the keyboard steps use it too.
 */
#include "panel/effect_list_rules.h"

#include <Qt>

#include "imaging/runs/effect_catalogue.h"

namespace mq {
namespace {

// The first row from `from` (excluded) on in steps of `by` that a click
// could choose.
std::optional<int> NextChoosable(int from, int by, bool mergeUsable) {
    // The loop stops at either end of the list, so a step with no choosable row beyond gives
    // nullopt.
    for (int row = from + by; row >= 0 && row < runs::kRowCount; row += by) {
        if (HoveredRow(row, mergeUsable)) return row;
    }
    return std::nullopt;
}

}  // namespace

int GuardMergeRow(int row, bool mergeUsable) {
    // Any row other than an unusable merge row passes through unchanged.
    return row == runs::kMergeRow && !mergeUsable ? runs::kFrameOnlyRow : row;
}

std::optional<int> HoveredRow(int rowUnderMouse, bool mergeUsable) {
    if (rowUnderMouse < 0 || rowUnderMouse >= runs::kRowCount) return std::nullopt;
    if (runs::IsHeaderRow(rowUnderMouse)) return std::nullopt;
    if (rowUnderMouse == runs::kMergeRow && !mergeUsable) return std::nullopt;
    return rowUnderMouse;
}

std::optional<ListStep> ListStepOfKey(int key) {
    switch (key) {
    case Qt::Key_Up: return ListStep::Up;
    case Qt::Key_Down: return ListStep::Down;
    case Qt::Key_Home:
    case Qt::Key_PageUp: return ListStep::First;
    case Qt::Key_End:
    case Qt::Key_PageDown: return ListStep::Last;
    default: return std::nullopt;
    }
}

int RowAfterStep(ListStep step, int selected, bool mergeUsable) {
    std::optional<int> row;
    switch (step) {
    case ListStep::Up: row = NextChoosable(selected, -1, mergeUsable); break;
    case ListStep::Down: row = NextChoosable(selected, 1, mergeUsable); break;
    // Starting just outside the list, at -1 or at kRowCount, makes the first candidate row 0 or
    // the last row.
    case ListStep::First: row = NextChoosable(-1, 1, mergeUsable); break;
    case ListStep::Last: row = NextChoosable(runs::kRowCount, -1, mergeUsable); break;
    }
    // With no choosable row in that direction, for example Up from the topmost choosable row, the
    // selection stays where it was.
    return row.value_or(selected);
}

}  // namespace mq
