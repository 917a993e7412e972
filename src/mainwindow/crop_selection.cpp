#include "mainwindow/crop_selection.h"

#include <algorithm>
#include <utility>

namespace mq {
namespace {

// The first and one past the last index between a and b, inside 0 .. size - 1.
std::pair<int, int> Span(int a, int b, int size) {
    a = std::clamp(a, 0, size - 1);
    b = std::clamp(b, 0, size - 1);
    return {std::min(a, b), std::max(a, b) + 1};
}

}  // namespace

std::optional<CropRect> SelectedRect(int startX, int startY, int x, int y, int pictureWidth,
                                     int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return std::nullopt;
    const auto [left, right] = Span(startX, x, pictureWidth);
    const auto [top, bottom] = Span(startY, y, pictureHeight);
    return CropRect{left, top, right, bottom};
}

}  // namespace mq
