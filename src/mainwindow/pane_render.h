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

// Composes whole panes; keeps the last background, which depends only on the
// pane's size, the style and the window's width.
class PaneComposer {
public:
    // Fills `pane` (already sized to the pane) with the scene.
    void compose(const PaneScene& scene, Bitmap& pane);

private:
    Bitmap background_;
    bool darkStyle_ = false;
    int windowWidth_ = -1;
};

}  // namespace mq
