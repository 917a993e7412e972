// The resize window's fields as plain data and the rules that keep them in
// step: the width and height in pixels and in per cent of the source's
// size, their scroll bars, the kept ratio and the desktop's size. Every
// rule takes the source's size (sw x sh) the window opened with.
#pragma once

#include <optional>
#include <string>

namespace mq {

struct ResizeFields {
    std::string width, height;                // pixels
    std::string widthPercent, heightPercent;  // per cent of the source's size
    int widthBar = 1, heightBar = 1;          // the scroll bars, 1 .. their maximum
    bool keepRatio = true;
    bool desktopSize = false;
};

// The largest width and height the fields take: three times the source's
// side, and never beyond what a working picture may measure.
int MaxWidth(int sw);
int MaxHeight(int sh);

// The fields as the window opens: the source's size at 100 %, the ratio kept.
ResizeFields OpenedFields(int sw, int sh);

// With the ratio kept: the width follows the height (which = 1) or the
// height follows the width (which = 2), the ratio carried to three decimal
// places; then both scroll bars take the pixel values.
void Synchronize(ResizeFields& f, int which, int sw, int sh);

// A key released in one of the four fields.
void WidthTyped(ResizeFields& f, int sw, int sh);
void HeightTyped(ResizeFields& f, int sw, int sh);
void WidthPercentTyped(ResizeFields& f, int sw, int sh);
void HeightPercentTyped(ResizeFields& f, int sw, int sh);

// A scroll bar moved by the user to `position`.
void WidthBarMoved(ResizeFields& f, int position, int sw, int sh);
void HeightBarMoved(ResizeFields& f, int position, int sw, int sh);

// "Keep image ratio" or "Desktop size" clicked; the box's new state is
// already in the fields.
void KeepRatioClicked(ResizeFields& f, int sw, int sh);
void DesktopSizeClicked(ResizeFields& f, int desktopWidth, int desktopHeight, int sw, int sh);

// The size OK resizes to: fields that are not all digits give the source's
// size; an empty field or one beyond the largest size gives nothing, and
// `refusal` says why.
struct ChosenSize {
    std::optional<int> width, height;
    std::string refusal;
};
ChosenSize SizeToApply(const ResizeFields& f, int sw, int sh);

}  // namespace mq
