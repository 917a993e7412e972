// The arithmetic of the main window's picture panes, kept apart from the
// widgets so that every number can be checked on its own: the layout on a
// resize, centring and bounding, the zoom steps, the glide after a pan, the
// splitter's sweeps, the toolbar's hit index and the full-screen fit.
#pragma once

#include <vector>

namespace mq {

inline constexpr int kMinZoom = 5;
inline constexpr int kMaxZoom = 1000;

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

// What the layout reads of the window.
struct LayoutInput {
    int clientWidth = 0, clientHeight = 0;
    int menuBarHeight = 0;  // ActionMainMenuBar1
    int panel1Height = 0, panel2Height = 0;
    int splitterOffset = 0;
    int zoomEditWidth = 0;   // SkinEdit1
    int stopPercent = 100;   // the integer of StopPercentEdit
};

// Where the layout puts the window's parts.
struct Layout {
    int splitterOffset = 0;  // clamped
    Box splitter;            // ResizeImage (width 8)
    Box panel1, panel2;
    Box sourcePane, resultPane;  // ScrollBox1, ScrollBox2
    int icon15Left = 0, icon16Left = 0, icon17Left = 0;  // in Panel1
    int zoomEditLeft = 0;  // SkinEdit1 and Label2, in Panel1
    int stopCursorLeft = 0;  // in Panel2
};

Layout LayoutWindow(const LayoutInput& in);

// The one-pixel frame drawn around a control.
Box FrameAround(const Box& control);

// The left (or top) that centres a picture of `size` in a pane of `pane`.
int CentredPosition(int pane, int size);

// Bounding along one axis: a picture smaller than its pane stays wholly
// inside it, one at least as large keeps the pane covered.
int BoundedPosition(int position, int size, int pane);

// A picture side at a zoom in percent (truncating).
int ZoomedSide(int side, int zoom);

// The zoom kept within 5 .. 1000.
int ClampZoom(int zoom);

// Directions of the held zoom.
inline constexpr int kZoomOut = 1;
inline constexpr int kZoomIn = 3;
inline constexpr int kNoZoomDirection = -1;

// One tick of the held zoom (before clamping); other directions keep it.
int HeldZoomStep(int zoom, int direction, int ticks);

// The right-click steps of the toolbar's zoom buttons.
int ZoomOutClickStep(int zoom);
int ZoomInClickStep(int zoom);

// The zoom that fits a picture into a pane; a picture with no area keeps
// `current`.
int FitZoom(int paneWidth, int paneHeight, int pictureWidth, int pictureHeight, int current);

// The glide after a pan: a release starts it from the source pane when both
// speeds exceed 10 and from the result pane when both reach 8.
bool SourceReleaseGlides(int vx, int vy);
bool ResultReleaseGlides(int vx, int vy);
// The speed after one tick of the glide.
int GlideDecay(int speed);
// The glide stops on the tick that finds both speeds at most 1 (that tick
// still moves).
bool GlideEnds(int vx, int vy);

// The splitter's sweep to the right edge: the x of the first of each pair of
// lines drawn on the result pane; and to the left edge on the source pane.
std::vector<int> RightSweepLines(int splitterOffset, int clientWidth, int resultPaneWidth);
std::vector<int> LeftSweepLines(int splitterOffset, int clientWidth);

// The splitter offset after a drag released at x (splitter coordinates).
int SplitterReleaseOffset(int clientWidth, int splitterLeft, int x);
inline constexpr int kSplitterDoubleClick = 10000;

// The toolbar icon (1 .. 17) under the pointer's x in the window's client
// coordinates; icon15Left is in the toolbar's coordinates.
int ToolbarIconIndex(int x, int icon15Left);

// The full-screen view's picture rectangle on a screen of sw x sh for a
// shown picture of pw x ph.
Box FullScreenFit(int sw, int sh, int pw, int ph);

}  // namespace mq
