/*
 * Builds the last picture of a completed run. FrameCompletedRun runs AddFrameOfRun inside
 * ForPhotograph, and AddFrameOfRun works in this order: it shades the result, rebuilds it at the
 * source size plus the margin with MarginPicture, shades it again, then hands the style's frame to
 * the FrameTools object. FrameMargin sets the margin used for both the picture's size and its
 * drawn outlines, and Framed picks out the shadowed styles.
 */
#include "imaging/finish/last_step.h"

#include <algorithm>

#include "imaging/canvas24.h"
#include "imaging/finish/triptych.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/runs/work_picture_limit.h"

namespace mq {

namespace {

// Side of the top-left corner square that ShadeTopLeftEdges blurs after shading.
constexpr int kShadowReach = 10;

// True only when a frame is on and its style is one of the two given.
bool Framed(const FrameChoice& f, FrameStyle a, FrameStyle b) {
    return f.addFrame && (f.style == a || f.style == b);
}

// A closed one-pixel outline through x = inset, x = W - inset - 1, y = inset
// and y = H - inset - 1; what lies outside the picture is left out.
void Outline(Canvas24& canvas, int inset, Rgb colour) {
    const int right = canvas.bitmap().width() - inset - 1;
    const int bottom = canvas.bitmap().height() - inset - 1;
    for (int x = inset; x <= right; ++x) {
        canvas.setPixel(x, inset, colour);
        canvas.setPixel(x, bottom, colour);
    }
    for (int y = inset; y <= bottom; ++y) {
        canvas.setPixel(inset, y, colour);
        canvas.setPixel(right, y, colour);
    }
}

}  // namespace

int FrameMargin(const FrameChoice& frame) {
    // The triptych gets 0 here because AddTriptych builds its own margin from frame.margin.
    return frame.addFrame && frame.style != FrameStyle::HorizontalTriptych ? frame.margin : 0;
}

void ShadeTopLeftEdges(Bitmap& bmp) {
    const int reach = kShadowReach;
    // The whole picture counts as one panel, so only its outer top and left edges darken.
    AddPanelShadow(bmp, 0, 0, bmp.width(), bmp.height());
    Bitmap corner(reach, reach);
    // The corner is blurred on its own copy and drawn back, clipped to the picture's size.
    Canvas24(corner).copyBlock(0, 0, bmp, BlockAt(0, 0, reach, reach));
    Blur3x3(corner);
    Canvas24(bmp).copyBlock(0, 0, corner, BlockAt(0, 0, std::min(reach, bmp.width()), std::min(reach, bmp.height())));
}

Bitmap MarginPicture(const Bitmap& result, int sourceWidth, int sourceHeight, const FrameChoice& frame) {
    // Example: margin 150, source 600 x 400 and result 800 x 600 give a 750 x 550 picture, left =
    // top = 100, and the area is drawn at (75, 75).
    const int margin = FrameMargin(frame), m = margin / 2;
    Bitmap framed(sourceWidth + margin, sourceHeight + margin);
    Canvas24 canvas(framed);
    canvas.fillRect({0, 0, framed.width(), framed.height()}, frame.fill);
    const int left = result.width() / 2 - sourceWidth / 2, top = result.height() / 2 - sourceHeight / 2;
    canvas.copyBlock(m, m, result, BlockAt(left, top, sourceWidth, sourceHeight));
    if (frame.addFrame && margin >= 1 && frame.style != FrameStyle::HorizontalTriptych) {
        // The rings at m and m + 1 are the outermost of the copied area, painted over in the fill
        // colour; with margin 150 the lined frame's line lies at (150 - 5) / 2 = 72, inside the
        // margin.
        Outline(canvas, m, frame.fill);
        Outline(canvas, m + 1, frame.fill);
        if (frame.style == FrameStyle::Lined) Outline(canvas, (margin - 5) / 2, frame.line);
    }
    return framed;
}

namespace {

void AddFrameOfRun(Bitmap& result, int sourceWidth, int sourceHeight, const FrameChoice& frame, FrameTools& tools) {
    const bool shadowed = Framed(frame, FrameStyle::Realistic, FrameStyle::Colored);
    // Shading before the margin picture puts the shadow on the picture itself, and shading after
    // puts it on the margin's top and left edges.
    if (shadowed) ShadeTopLeftEdges(result);
    // Without a margin, a result of the source's size is its own margin
    // picture.
    const bool sameSize = result.width() == sourceWidth && result.height() == sourceHeight;
    if (FrameMargin(frame) > 0 || !sameSize) result = MarginPicture(result, sourceWidth, sourceHeight, frame);
    if (shadowed) ShadeTopLeftEdges(result);
    // Without a frame, the margin picture, or the unchanged result, is final.
    if (!frame.addFrame) return;
    switch (frame.style) {
    case FrameStyle::Brushstrokes:
        // The base FrameTools cannot paint strokes, so with it the margin stays plain.
        if (tools.canPaintStrokes()) PaintBrushStrokeEdges(result, frame, tools);
        break;
    case FrameStyle::Realistic:
        tools.addFrame(result, frame.pictureFrame);
        break;
    case FrameStyle::Colored:
        tools.addColorFrame(result, frame.colourFrame);
        break;
    case FrameStyle::HorizontalTriptych:
        // The triptych takes frame.margin directly, since FrameMargin gave 0 for it above.
        tools.addTriptych(result, frame.margin);
        break;
    default:
        break;
    }
}

}  // namespace

void FrameCompletedRun(Bitmap& result, int sourceWidth, int sourceHeight, const FrameChoice& frame,
                       FrameTools& tools) {
    // The whole framing runs inside ForPhotograph with the source's size.
    ForPhotograph(kFramedPicture, sourceWidth, sourceHeight,
                  [&] { AddFrameOfRun(result, sourceWidth, sourceHeight, frame, tools); });
}

}  // namespace mq
