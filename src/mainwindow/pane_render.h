// What a picture pane shows, composed in one working picture the size of the
// pane: the hatched background of the style, the soft shadow under the
// picture and the picture itself at its displayed size. Only the part of
// the picture that falls inside the pane is drawn, so a picture shown at
// 1000 % never becomes a huge picture.
#pragma once

#include "imaging/picture.h"
#include "mainwindow/pane_geometry.h"

namespace mq {

// The background's colours: the two dark styles share one, the light style
// alternates two line colours.
struct PaneBackgroundColours {
    Rgb fill, evenLine, oddLine;
};
PaneBackgroundColours BackgroundColours(bool darkStyle);

// Fills `pane` with the background: the fill colour and one-pixel hatching
// lines from (8i, 0) towards (8i - windowWidth div 2, height), which follow
// the window's outer width rather than the pane's.
void PaintPaneBackground(Bitmap& pane, bool darkStyle, int windowWidth);

// The shadow's depth for a picture shown `height` pixels high.
int ShadowDepth(int height);

// Darkens and softens the shadow right of and under a picture placed at
// `placed` (pane coordinates). In the source pane (`stepped`) the shadow's
// inner ends step back diagonally; in the result pane they are square. A
// picture reaching both the right and the bottom edge casts none.
void DrawPictureShadow(Bitmap& pane, const Box& placed, bool stepped);

struct PaneScene {
    bool darkStyle = true;
    int windowWidth = 0;             // the main window's outer width
    const Bitmap* picture = nullptr;  // null when the picture is hidden
    Box placed;                      // the picture's left, top and displayed size
    bool shadow = true;              // off while the held zoom runs
    bool steppedShadow = false;      // the source pane's shadow
};

// A pane's pixels in the window's own 32-bit format (bytes B G R 255), so
// that painting it on the window copies it without converting.
using PaneFrame = BasicBitmap<4>;

// Composes whole panes into a frame it keeps. The background and the shadow
// depend only on the pane's size, the style, the window's width and where
// the picture lies, so while those stay a new scene redraws only the
// picture: a run's refreshes cost the picture's displayed pixels, not the
// pane's.
class PaneComposer {
public:
    // The frame of `scene` on a pane of width x height.
    const PaneFrame& compose(const PaneScene& scene, int width, int height);

private:
    // What the frame's pixels outside the picture were drawn for.
    struct Backdrop {
        int width = -1, height = -1;
        bool darkStyle = false;
        int windowWidth = -1;
        bool picture = false, shadow = false, steppedShadow = false;
        Box placed;
        bool operator==(const Backdrop&) const = default;
    };
    static Backdrop BackdropOf(const PaneScene& scene, int width, int height);
    // Draws `wanted` into the frame; the background alone is painted again
    // only when the pane's size, the style or the window's width changed.
    void drawBackdrop(const Backdrop& wanted);

    Bitmap background_;  // of drawn_'s size, style and window width
    Backdrop drawn_;
    PaneFrame frame_;
};

}  // namespace mq
