/*
 * Computes the panes' numbers from plain integers and keeps no state, so each function can be
 * called in any order. LayoutWindow places every part from the client size and the clamped
 * splitter offset. The other functions each answer one question for the zoom, the glide, the
 * splitter sweeps, the toolbar or the full-screen view.
 */
#include "mainwindow/pane_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mq {

Layout LayoutWindow(const LayoutInput& in) {
    const int cw = in.clientWidth, ch = in.clientHeight, mb = in.menuBarHeight;
    const int p1 = in.panel1Height, p2 = in.panel2Height;
    // The offset is clamped to plus or minus reach. With a client width of 1000, reach is 490, so
    // an offset of 600 becomes 490.
    const int reach = cw / 2 - 10;
    Layout out;
    const int s = out.splitterOffset = std::max(-reach, std::min(in.splitterOffset, reach));
    // A positive offset moves the splitter left. With cw 1000 and s 100, the splitter spans
    // 396..404, the source pane 4..397 and the result pane 403..995.
    out.splitter = {cw / 2 - s - 4, p1, 8, ch - 10 - p1 - p2};
    out.panel1 = {4, mb + 4, cw - 9, p1};
    out.icon17Left = out.panel1.width - 32 - 5;
    out.icon16Left = out.icon17Left - 38;
    out.icon15Left = out.icon16Left - 38;
    out.zoomEditLeft = out.icon15Left - 24 - in.zoomEditWidth;
    const int paneTop = p1 + 8 + mb, paneHeight = ch - 21 - p1 - p2 - mb;
    // cw % 2 gives an odd client width's spare pixel to the result pane.
    out.resultPane = {cw / 2 + 3 - s, paneTop, cw / 2 - 8 + s + cw % 2, paneHeight};
    out.sourcePane = {4, paneTop, cw / 2 - 7 - s, paneHeight};
    out.panel2 = {4, paneTop + paneHeight + 5, cw - 9, p2};
    int stop = out.panel2.width * in.stopPercent / 100 - 10;
    stop = std::min(stop, out.panel2.width - 15);
    // With a panel width of 991 and 50 %, stop is 495 - 10 = 485. It is capped at width - 15 and
    // never falls below panel2.left - 5.
    out.stopCursorLeft = std::max(stop, out.panel2.left - 5);
    return out;
}

Box FrameAround(const Box& c) { return {c.left - 1, c.top - 1, c.width + 2, c.height + 2}; }

// Each half truncates separately: pane 101 and size 50 give 50 - 25 = 25.
int CentredPosition(int pane, int size) { return pane / 2 - size / 2; }

// For a pane of 500, a 300-wide picture at 250 returns 200, and an 800-wide picture at -400
// returns -300, so the pane stays covered.
int BoundedPosition(int p, int s, int b) {
    if (s < b) {
        if (p < 0) return 0;
        return p > b - s ? b - s : p;
    }
    if (p < b - s) return b - s;
    return p > 0 ? 0 : p;
}

int ZoomedSide(int side, int zoom) {
    // Uses 64-bit arithmetic so large sides times 1000 cannot overflow. For example, side 3000 at
    // 1000 % gives 30000.
    return static_cast<int>(static_cast<long long>(side) * zoom / 100);
}

int ClampZoom(int zoom) { return std::clamp(zoom, kMinZoom, kMaxZoom); }

int HeldZoomStep(int z, int direction, int ticks) {
    // The step grows with ticks and with the zoom itself. At 100, zooming out on tick 0 gives 98,
    // and zooming in on tick 8 gives 105.
    if (direction == kZoomOut) return z - ticks / 5 - z / 35;
    if (direction == kZoomIn) return z + ticks / 4 + z / 30;
    return z;
}

int ZoomOutClickStep(int z) {
    // Above 100 the step is 100, from 15 to 100 it is 10, and below 15 the zoom is kept. So 150
    // becomes 50 and 14 stays 14.
    if (z > 100) return z - 100;
    return z >= 15 ? z - 10 : z;
}

int ZoomInClickStep(int z) { return z <= 900 ? z + 100 : z; }

int FitZoom(int paneWidth, int paneHeight, int pictureWidth, int pictureHeight, int current) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return current;
    const long long byWidth = static_cast<long long>(paneWidth) * 100 / pictureWidth;
    const long long byHeight = static_cast<long long>(paneHeight) * 100 / pictureHeight;
    // A pane of 800x600 and a picture of 4000x3000 give min(20, 20) = 20.
    return static_cast<int>(std::clamp<long long>(std::min(byWidth, byHeight), kMinZoom, kMaxZoom));
}

// Both axes must pass their threshold, so a purely horizontal fling never glides.
bool SourceReleaseGlides(int vx, int vy) { return std::abs(vx) > 10 && std::abs(vy) > 10; }
bool ResultReleaseGlides(int vx, int vy) { return std::abs(vx) >= 8 && std::abs(vy) >= 8; }
// Truncates each tick: 20, 17, 14, 11, 9.
int GlideDecay(int speed) { return speed * 85 / 100; }
bool GlideEnds(int vx, int vy) { return std::abs(vx) <= 1 && std::abs(vy) <= 1; }

std::vector<int> RightSweepLines(int s, int cw, int resultPaneWidth) {
    const int reach = cw / 2 - 10;
    std::vector<int> lines;
    // One line every 75 pixels, from the current offset's step down to the far reach, measured
    // from the result pane's right edge.
    for (int k = s / 75; k >= -reach / 75; --k) lines.push_back(resultPaneWidth - (reach + 75 * k));
    return lines;
}

std::vector<int> LeftSweepLines(int s, int cw) {
    const int reach = cw / 2 - 10;
    std::vector<int> lines;
    for (int k = s / 75; k <= reach / 75; ++k) lines.push_back(reach - 75 * k);
    return lines;
}

int SplitterReleaseOffset(int clientWidth, int splitterLeft, int x) {
    return clientWidth / 2 - splitterLeft - x;
}

int ToolbarIconIndex(int x, int icon15Left) {
    // Icons are 38 pixels apart from x 5, so x 100 gives 95 / 38 + 1 = 3. Past icon15Left,
    // counting restarts at 15.
    if (x <= icon15Left) return (x - 5) / 38 + 1;
    return (x - icon15Left) / 38 + 15;
}

Box FullScreenFit(int sw, int sh, int pw, int ph) {
    // Any empty size fills the whole screen.
    if (sw <= 0 || sh <= 0 || pw <= 0 || ph <= 0) return {0, 0, sw, sh};
    const double a = double(sw) / sh, b = double(pw) / ph;
    // Aspect ratios within 0.2 of each other fill the screen, stretching the picture.
    if (std::fabs(a - b) < 0.2) return {0, 0, sw, sh};
    // Both ratios are truncated to hundredths. A 3000x1000 picture on 1920x1080 gives tall 33,
    // height 633 and top 223.
    const long long tall = static_cast<long long>(std::floor(100 / b));
    const long long wide = static_cast<long long>(std::floor(b * 100));
    const auto byWidth = [&] {
        const int h = static_cast<int>(sw * tall / 100);
        return Box{0, (sh - h) / 2, sw, h};
    };
    const auto byHeight = [&] {
        const int w = static_cast<int>(sh * wide / 100);
        return Box{(sw - w) / 2, 0, w, sh};
    };
    if (pw > ph) {
        const Box fit = byWidth();
        // If fitting by one axis overflows the other, the other axis is used instead. A 1000x1000
        // picture on 1920x1080 gives {420, 0, 1080, 1080}.
        return fit.height > sh ? byHeight() : fit;
    }
    const Box fit = byHeight();
    return fit.width > sw ? byWidth() : fit;
}

}  // namespace mq
