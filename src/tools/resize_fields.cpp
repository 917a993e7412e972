/*
 * Keeps the resize window's text fields, scroll bars and two check boxes consistent as plain
 * strings, with no widgets involved. Each typed or scrolled event normalises one Side: a view of
 * references into a single ResizeFields, so width and height share the same code. Synchronize then
 * makes the other side follow when the ratio is kept, and the desktop-size flag is cleared.
 * SizeToApply turns the final fields into a size or a refusal.
 */
#include "tools/resize_fields.h"

#include <algorithm>
#include <climits>

#include "imaging/picture.h"

namespace mq {
namespace {

// An empty string passes this test, so callers check for emptiness separately.
bool AllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field of digits as a number, held at INT_MAX however long it is.
long long ValueOf(const std::string& digits) {
    long long value = 0;
    // Capping at every step keeps the sum from overflowing; e.g. "99999999999" comes out as
    // INT_MAX.
    for (char c : digits) value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    return value;
}

// The scroll bars run from 1 to their maximum.
int OnBar(long long value, int max) { return static_cast<int>(std::clamp<long long>(value, 1, max)); }

// One side of the window: its pixel and per-cent fields, its scroll bar,
// the source's side, the largest value and which way the ratio follows.
struct Side {
    std::string& pixels;
    std::string& percent;
    int& bar;
    int source;
    int max;
    // Passed to Synchronize as `which`: the width side gives 2 (the height follows), the height
    // side gives 1 (the width follows).
    int follow;
};

Side WidthSide(ResizeFields& f, int sw) { return {f.width, f.widthPercent, f.widthBar, sw, MaxWidth(sw), 2}; }
Side HeightSide(ResizeFields& f, int sh) { return {f.height, f.heightPercent, f.heightBar, sh, MaxHeight(sh), 1}; }

// Text with a non-digit resets this side to the source's size at 100 %, with the bar clamped.
void ResetSide(const Side& s) {
    s.pixels = std::to_string(s.source);
    s.bar = OnBar(s.source, s.max);
    s.percent = "100";
}

// After a reset the pixel text is the source's size and so is not empty; only a field the user
// cleared returns early. The value is capped at the side's maximum and rewritten without leading
// zeros ("007" becomes "7"). The per cent is truncated: a source of 800 with 1000 typed gives 125.
// A typed 0 stays "0" while the bar clamps to 1.
void PixelsTyped(ResizeFields& f, const Side& s, int sw, int sh) {
    if (!AllDigits(s.pixels)) ResetSide(s);
    if (s.pixels.empty()) return;  // the user is typing a new value
    const long long value = std::min<long long>(ValueOf(s.pixels), s.max);
    s.pixels = std::to_string(value);
    s.bar = OnBar(value, s.max);
    s.percent = std::to_string(value * 100 / s.source);
    Synchronize(f, s.follow, sw, sh);
    f.desktopSize = false;
}

// The per cent is capped at 300. The pixels are taken from the clamped bar, so they stay between 1
// and the maximum: a source of 800 at 50 % gives 400.
void PercentTyped(ResizeFields& f, const Side& s, int sw, int sh) {
    if (!AllDigits(s.percent)) ResetSide(s);
    if (s.percent.empty()) return;
    const long long percent = std::min<long long>(ValueOf(s.percent), 300);
    s.percent = std::to_string(percent);
    s.bar = OnBar(s.source * percent / 100, s.max);
    s.pixels = std::to_string(s.bar);
    Synchronize(f, s.follow, sw, sh);
    f.desktopSize = false;
}

void BarMoved(ResizeFields& f, const Side& s, int position, int sw, int sh) {
    s.bar = OnBar(position, s.max);
    s.pixels = std::to_string(s.bar);
    s.percent = std::to_string(static_cast<long long>(s.bar) * 100 / s.source);
    Synchronize(f, s.follow, sw, sh);
    f.desktopSize = false;
}

// The other side's pixels from this side's, through the ratio in
// thousandths.
long long Follow(const std::string& from, int fromSource, int toSource) {
    // Each division truncates. With height "300", a source height of 600 and a source width of
    // 800: 300*1000/600 = 500, then 500*800/1000 = 400.
    return ValueOf(from) * 1000 / fromSource * toSource / 1000;
}

}  // namespace

int MaxWidth(int sw) { return static_cast<int>(std::min<long long>(3LL * sw, kMaxColumns)); }
int MaxHeight(int sh) { return static_cast<int>(std::min<long long>(3LL * sh, kMaxRows)); }

ResizeFields OpenedFields(int sw, int sh) {
    ResizeFields f;
    f.width = std::to_string(sw);
    f.height = std::to_string(sh);
    f.widthPercent = f.heightPercent = "100";
    f.widthBar = OnBar(sw, MaxWidth(sw));
    f.heightBar = OnBar(sh, MaxHeight(sh));
    return f;
}

// Nothing happens when the ratio is not kept. The follower copies the leader's per cent rather
// than recomputing it. If the leading field is empty or has a non-digit, the other field is left
// alone, but both bars are still recomputed; an empty field reads as 0 and puts its bar at 1.
void Synchronize(ResizeFields& f, int which, int sw, int sh) {
    if (!f.keepRatio) return;
    if (which == 1 && AllDigits(f.height) && !f.height.empty()) {
        f.width = std::to_string(std::min<long long>(Follow(f.height, sh, sw), MaxWidth(sw)));
        f.widthPercent = f.heightPercent;
    } else if (which == 2 && AllDigits(f.width) && !f.width.empty()) {
        f.height = std::to_string(std::min<long long>(Follow(f.width, sw, sh), MaxHeight(sh)));
        f.heightPercent = f.widthPercent;
    }
    f.widthBar = OnBar(ValueOf(f.width), MaxWidth(sw));
    f.heightBar = OnBar(ValueOf(f.height), MaxHeight(sh));
}

void WidthTyped(ResizeFields& f, int sw, int sh) { PixelsTyped(f, WidthSide(f, sw), sw, sh); }
void HeightTyped(ResizeFields& f, int sw, int sh) { PixelsTyped(f, HeightSide(f, sh), sw, sh); }
void WidthPercentTyped(ResizeFields& f, int sw, int sh) { PercentTyped(f, WidthSide(f, sw), sw, sh); }
void HeightPercentTyped(ResizeFields& f, int sw, int sh) { PercentTyped(f, HeightSide(f, sh), sw, sh); }

void WidthBarMoved(ResizeFields& f, int position, int sw, int sh) {
    BarMoved(f, WidthSide(f, sw), position, sw, sh);
}
void HeightBarMoved(ResizeFields& f, int position, int sw, int sh) {
    BarMoved(f, HeightSide(f, sh), position, sw, sh);
}

// Ticking the box makes the height follow the width; unticking it changes nothing.
void KeepRatioClicked(ResizeFields& f, int sw, int sh) {
    if (!f.keepRatio) return;
    Synchronize(f, 2, sw, sh);
    f.desktopSize = false;
}

// Unticking changes nothing. Ticking turns off ratio keeping and writes the desktop's size
// uncapped into the fields while the bars clamp; a desktop width of 1920 over a source width of
// 800 gives 240 %.
void DesktopSizeClicked(ResizeFields& f, int desktopWidth, int desktopHeight, int sw, int sh) {
    if (!f.desktopSize) return;
    f.keepRatio = false;
    f.width = std::to_string(desktopWidth);
    f.height = std::to_string(desktopHeight);
    f.widthBar = OnBar(desktopWidth, MaxWidth(sw));
    f.heightBar = OnBar(desktopHeight, MaxHeight(sh));
    f.widthPercent = std::to_string(static_cast<long long>(desktopWidth) * 100 / sw);
    f.heightPercent = std::to_string(static_cast<long long>(desktopHeight) * 100 / sh);
}

ChosenSize SizeToApply(const ResizeFields& f, int sw, int sh) {
    // The checks run in order: a non-digit field gives the source's size unchanged, then an empty
    // field, an oversize value and a side under 2 each give a refusal. ValueOf stops at INT_MAX,
    // so the value that reaches the int casts fits an int.
    if (!AllDigits(f.width) || !AllDigits(f.height)) return {sw, sh, {}};
    if (f.width.empty() || f.height.empty()) return {{}, {}, "Please type the new width and height in pixels."};
    const long long w = ValueOf(f.width), h = ValueOf(f.height);
    if (w > kMaxColumns || h > kMaxRows)
        return {{}, {}, "The new size can be at most " + std::to_string(kMaxColumns) + " x " +
                            std::to_string(kMaxRows) + " pixels."};
    if (w < 2 || h < 2) return {{}, {}, "The new size must be at least 2 x 2 pixels."};
    return {static_cast<int>(w), static_cast<int>(h), {}};
}

}  // namespace mq
