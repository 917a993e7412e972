// The animation of docking the settings panel into its 80 x 80 thumbnail
// beside the main window's corner, and of growing it back: the panel's
// square size, place and opacity at every step, worked out apart from the
// window so the sequence can be checked step by step.
#pragma once

#include <vector>

namespace mq {

struct DockStep {
    int side = 0;   // width and height of the panel
    int left = 0;   // screen position
    int top = 0;
    int alpha = 0;  // 0..255
    bool operator==(const DockStep&) const = default;
};

// The thumbnail's corner: 11 right of and 112 below the main window's.
inline constexpr int kThumbnailOffsetX = 11;
inline constexpr int kThumbnailOffsetY = 112;
// The thumbnail's side, and a restored panel's size when the saved one was
// the thumbnail's own (narrower or lower than 100 pixels).
inline constexpr int kThumbnailSide = 80;
inline constexpr int kRestoredWidth = 525;
inline constexpr int kRestoredHeight = 562;

// Shrinking, for d = 105 down to 16: side d x 5; the corner moves from the
// panel's (left, top) to the thumbnail's by (d - 16) x b, b = (panel -
// corner) / 89 as a real number, floored; alpha (d - 45) div 2 + 180, from
// 210 to 166. `mainLeft` and `mainTop` are read once here; the window reads
// them again at every step.
std::vector<DockStep> DockingSteps(int panelLeft, int panelTop, int mainLeft, int mainTop);

// Growing back, for i = 16 up to 105: side i x 5; the corner moves from the
// thumbnail's toward the saved one by floor(b / 89 x (i - 16)), b = saved -
// corner; alpha (i + 45) div 2 + 180, from 210 to 255.
std::vector<DockStep> RestoringSteps(int savedLeft, int savedTop, int mainLeft, int mainTop);

// The size a restored panel takes: the saved one, but 525 x 562 in place of
// a side below 100 pixels.
inline int RestoredWidth(int savedWidth) { return savedWidth < 100 ? kRestoredWidth : savedWidth; }
inline int RestoredHeight(int savedHeight) { return savedHeight < 100 ? kRestoredHeight : savedHeight; }

}  // namespace mq
