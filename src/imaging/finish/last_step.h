// The pictures the common last step of a run makes: the completed run's
// result rebuilt at the source size plus the frame margin, the frame styles
// it draws itself (solid, lined, the shadows of the realistic and coloured
// frames, the brush-stroke edges) and the calls of the finishing tools'
// picture frames and triptych. The windows, the flags and the text belong
// to the program's last step; a stopped run gets none of this.
#pragma once

#include "imaging/canvas24.h"
#include "imaging/effect_parameters.h"
#include "imaging/picture.h"

namespace mq {

// The frames window's style list.
enum class FrameStyle {
    Solid = 0,               // "Solid frame"
    Lined = 1,               // "Lined frame"
    Realistic = 2,           // "Realistic frame"
    Colored = 3,             // "Colored frame"
    HorizontalTriptych = 4,  // "Horizontal triptych"
    Brushstrokes = 5,        // "Brushstrokes"
};

// The frame as the settings panel and the frames window hold it when the run
// ends.
struct FrameChoice {
    bool addFrame = false;  // the panel's "Add a frame"
    FrameStyle style = FrameStyle::Lined;
    int margin = 150;        // pixels of the result picture, 0..1000
    int pictureFrame = 1;    // 1..12, the realistic frame's picture
    int colourFrame = 1;     // 1..5, the coloured frame's picture
    Rgb fill{0, 0, 0};       // FrameFillColor
    Rgb line{255, 255, 255};  // FrameLineColor
};

// What the finishing tools and the brush-stroke painter do for the last
// step. Each picture frame replaces the result in place by a larger
// picture. Until those tools are built the program hands in this class
// itself, which adds nothing.
class FrameTools {
public:
    virtual ~FrameTools() = default;
    virtual void addFrame(Bitmap& /*result*/, int /*number*/) {}       // realistic frame
    virtual void addColorFrame(Bitmap& /*result*/, int /*number*/) {}  // coloured frame
    virtual void addTriptych(Bitmap& /*result*/, int /*margin*/) {}    // horizontal triptych
    // Whether a brush-stroke painter is there to paint the brush-stroke
    // edges; without one they are left out and the margin stays plain.
    virtual bool canPaintStrokes() const { return false; }
    // Around the four sides of the brush-stroke edges (the program shows its
    // wait picture and marks the frame being painted meanwhile).
    virtual void beginStrokeEdges() {}
    virtual void endStrokeEdges() {}
    // Paints strokes onto `canvas` (filled with the fill colour) from the
    // band `source` of the same size, with the painter's five parameters.
    virtual void paintStrokes(const Bitmap& /*source*/, Bitmap& /*canvas*/, const EffectParameters& /*p*/) {}
};

// The margin M the completed run adds: the frames window's margin when "Add
// a frame" is ticked and the style is not the triptych, 0 otherwise.
int FrameMargin(const FrameChoice& frame);

// The shadow of the realistic and coloured frames along the top and left
// edges: every channel of a pixel with min(x, y) <= 10 falls by 8 x (10 -
// min(x, y)) (80 at the edges, 0 ten pixels in), at least to 0; then the
// top-left 10 x 10 corner is blurred (Blur3x3 on a copy, drawn back).
void ShadeTopLeftEdges(Bitmap& bmp);

// The completed run's picture of (source width + M) x (source height + M)
// in the fill colour, holding at (M div 2, M div 2) the source-sized area
// centred in `result` (left = width div 2 - source width div 2, top
// likewise); with a frame, M >= 1 and a style other than the triptych, the
// two outermost rings of the picture inside are painted in the fill colour,
// and the lined frame adds the one-pixel line (M - 5) div 2 from the edge.
Bitmap MarginPicture(const Bitmap& result, int sourceWidth, int sourceHeight, const FrameChoice& frame);

// The brush-stroke edges: bands of B = max(10, 2 (M div 2)) pixels along
// the top, bottom, left and right, each painted on a strip of the fill
// colour from a copy of the band and merged back, pure strokes at the outer
// half and a mix that gives the picture 5 % more a pixel inward over 20
// pixels.
void PaintBrushStrokeEdges(Bitmap& result, const FrameChoice& frame, FrameTools& tools);

// The sides of the brush-stroke edges; the frames window's preview paints
// the top and left ones the same way.
enum class StrokeSide { Top, Bottom, Left, Right };
// The random strokes' MinSize, MaxSize, Density, EdgeStrength and
// Precision for a side's strip of `band` pixels.
EffectParameters StrokeEdgeParameters(StrokeSide side, int band);
// Lays the painted `canvas` over the strip `band` of `picture`: the strokes
// as they are up to `half` (+ 1 on the top and left) from the outer edge,
// then the picture's share rising 5 % a pixel for 20 pixels.
void MergeStrokeBand(Bitmap& picture, const Rect& band, const Bitmap& canvas, StrokeSide side, int half);

// Every picture step of a completed run's last step, in order: the shadow
// on the picture, the margin picture, the shadow on the margin, the
// brush-stroke edges, then the picture frame or triptych of the style. A
// framed picture beyond the working-picture limits is refused with a
// WorkPictureLimitError naming the source's size.
void FrameCompletedRun(Bitmap& result, int sourceWidth, int sourceHeight, const FrameChoice& frame,
                       FrameTools& tools);

}  // namespace mq
