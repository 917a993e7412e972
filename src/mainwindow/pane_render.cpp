#include "mainwindow/pane_render.h"

#include <algorithm>
#include <cstring>

#include "imaging/canvas24.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/neighbourhood.h"

namespace mq {
namespace {

// Darkens `count` pixels from (x, y) onward by `step` (1, 0 along a row or
// 0, 1 down a column) by `percent`, leaving out what lies outside the pane.
void DarkenRun(Bitmap& pane, int x, int y, int dx, int dy, int count, int percent) {
    const int first = dx ? std::max(0, -x) : std::max(0, -y);
    const int limit = dx ? pane.width() - x : pane.height() - y;
    const int last = std::min(count, limit);
    if ((dx ? (y < 0 || y >= pane.height()) : (x < 0 || x >= pane.width())) || first >= last) return;
    Bitmap strip(last - first, 1);
    for (int i = first; i < last; ++i)
        std::memcpy(strip.pixel(i - first, 0), pane.pixel(x + i * dx, y + i * dy), 3);
    ChangeBrightness(strip, percent);
    for (int i = first; i < last; ++i)
        std::memcpy(pane.pixel(x + i * dx, y + i * dy), strip.pixel(i - first, 0), 3);
}

// Softens the pane's part inside `band` twice, as a picture of its own.
void SoftenBand(Bitmap& pane, Rect band) {
    band.left = std::max(band.left, 0);
    band.top = std::max(band.top, 0);
    band.right = std::min(band.right, pane.width());
    band.bottom = std::min(band.bottom, pane.height());
    if (band.right <= band.left || band.bottom <= band.top) return;
    Bitmap part(band.right - band.left, band.bottom - band.top);
    Canvas24(part).copyBlock(0, 0, pane, band);
    Blur3x3(part);
    Blur3x3(part);
    Canvas24(pane).copyBlock(band.left, band.top, part, {0, 0, part.width(), part.height()});
}

}  // namespace

PaneBackgroundColours BackgroundColours(bool darkStyle) {
    if (darkStyle) return {{44, 44, 44}, {50, 50, 50}, {50, 50, 50}};
    return {{171, 171, 173}, {154, 154, 154}, {156, 156, 156}};
}

void PaintPaneBackground(Bitmap& pane, bool darkStyle, int windowWidth) {
    const PaneBackgroundColours colours = BackgroundColours(darkStyle);
    Canvas24 canvas(pane);
    canvas.fillRect({0, 0, pane.width(), pane.height()}, colours.fill);
    const int lines = pane.width() / 8 + windowWidth / 16;
    for (int i = 0; i <= lines; ++i) {
        canvas.setPenColour(i % 2 == 0 ? colours.evenLine : colours.oddLine);
        canvas.moveTo(8 * i, 0);
        canvas.lineTo(8 * i - windowWidth / 2, pane.height());
    }
}

int ShadowDepth(int height) { return height > 200 ? 7 : height / 35; }

void DrawPictureShadow(Bitmap& pane, const Box& placed, bool stepped) {
    const int l = placed.left, t = placed.top, w = placed.width, h = placed.height;
    if (l + w >= pane.width() && t + h >= pane.height()) return;
    const int d = ShadowDepth(h);
    for (int i = 0; i <= d; ++i) {
        const int s = stepped ? i / 2 : 0;
        const int percent = 5 * i - 35;
        const int rowStart = l + 2 * d + s;
        DarkenRun(pane, rowStart, t + h + i, 1, 0, l + w + i - rowStart + 1, percent);
        const int columnStart = t + 2 * d + s;
        DarkenRun(pane, l + w + i, columnStart, 0, 1, t + h + i - columnStart, percent);
    }
    SoftenBand(pane, BlockAt(l, t + h, w, d));
    SoftenBand(pane, BlockAt(l + w, t, d, h));
}

void PaneComposer::compose(const PaneScene& scene, Bitmap& pane) {
    if (background_.width() != pane.width() || background_.height() != pane.height() ||
        darkStyle_ != scene.darkStyle || windowWidth_ != scene.windowWidth) {
        background_.setSize(pane.width(), pane.height());
        PaintPaneBackground(background_, scene.darkStyle, scene.windowWidth);
        darkStyle_ = scene.darkStyle;
        windowWidth_ = scene.windowWidth;
    }
    std::memcpy(pane.bits(), background_.bits(), pane.stride() * pane.height());
    if (!scene.picture) return;
    const Box& at = scene.placed;
    if (scene.shadow) DrawPictureShadow(pane, at, scene.steppedShadow);
    Canvas24(pane).stretchDraw(BlockAt(at.left, at.top, at.width, at.height), *scene.picture);
}

}  // namespace mq
