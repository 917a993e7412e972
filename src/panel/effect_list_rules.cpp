#include "panel/effect_list_rules.h"

#include "imaging/runs/effect_catalogue.h"

namespace mq {

int GuardMergeRow(int row, bool mergeUsable) {
    return row == runs::kMergeRow && !mergeUsable ? runs::kFrameOnlyRow : row;
}

std::optional<int> HoveredRow(int rowUnderMouse, bool mergeUsable) {
    if (rowUnderMouse < 0 || rowUnderMouse >= runs::kRowCount) return std::nullopt;
    if (runs::IsHeaderRow(rowUnderMouse)) return std::nullopt;
    if (rowUnderMouse == runs::kMergeRow && !mergeUsable) return std::nullopt;
    return rowUnderMouse;
}

int RowAfterUp(int selected, bool mergeUsable) {
    const int row = selected >= 2 ? selected - 1 : selected;
    return row == runs::kMergeRow && !mergeUsable ? runs::kMergeRow - 1 : row;
}

int RowAfterDown(int selected, bool mergeUsable) {
    const int row = selected < runs::kRowCount - 1 ? selected + 1 : selected;
    return GuardMergeRow(row, mergeUsable);
}

}  // namespace mq
