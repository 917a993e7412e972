/*
 * Draws the frames window's corner preview in steps the caller orders. DrawFramesPreview sizes the
 * preview to 200 x 200 and lays down the chosen style with the source unscaled near its top-left.
 * PaintPreviewStrips then paints the brush-stroke strips with the run's own strip parameters and
 * merge. DrawPreviewBorder finishes with a black edge over whatever was drawn.
 */
#include "imaging/finish/frames_preview.h"

#include <algorithm>
#include <cmath>

#include "imaging/canvas24.h"
#include "imaging/finish/triptych.h"

namespace mq {

namespace {

constexpr int kSide = kFramesPreviewSide;
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
// Fill colours from $A279C0 on are shown on grey in the triptych preview.
constexpr int kLightFill = 0xA279C0;
// The row and column along which the picture frame's border is found.
constexpr int kBorderProbe = 180;

// Blue goes in the high byte and red in the low one, the order kLightFill is compared in.
int ColourValue(Rgb c) { return c.b << 16 | c.g << 8 | c.r; }

void Fill(Canvas24& canvas, Rgb colour) { canvas.fillRect({0, 0, kSide, kSide}, colour); }

void DrawSource(Canvas24& canvas, const Bitmap& source, int x, int y) {
    canvas.copyBlock(x, y, source, {0, 0, source.width(), source.height()});
}

// The fill-colour borders of the plain styles and the picture inside them.
void DrawPlainCorner(Canvas24& canvas, const Bitmap& source, const FramesPreviewValues& v) {
    // Borders start at 2, inside the two-pixel preview border. For example, margin 150 gives h =
    // 75: fill covers 2..77 along the top and left, and the picture is drawn from (75, 75), over
    // the border's last two pixels.
    const int h = v.margin / 2;
    canvas.fillRect({2, 2, kSide, h + 2}, v.fill);
    canvas.fillRect({2, 2, h + 2, kSide}, v.fill);
    DrawSource(canvas, source, h, h);
}

// Going up column 180 from the bottom row and left along row 180 from the
// right column: the first pixel that is not light. A line without one
// gives 0, so the fill covers the whole corner from there.
int FirstDarkRowUp(const Bitmap& p) {
    for (int y = kSide - 1; y >= 0; --y)
        if (!IsLightFramePixel(p, kBorderProbe, y)) return y;
    return 0;
}

int FirstDarkColumnLeft(const Bitmap& p) {
    for (int x = kSide - 1; x >= 0; --x)
        if (!IsLightFramePixel(p, x, kBorderProbe)) return x;
    return 0;
}

void DrawPictureFrame(Canvas24& canvas, const Bitmap& source, const FramesPreviewValues& v) {
    const bool coloured = v.style == static_cast<int>(FrameStyle::Colored);
    const Bitmap& frame = coloured ? ColouredFramePicture(v.colourFrame) : RealisticFramePicture(v.pictureFrame);
    // Stretched to 700 x 700, so the 200 x 200 preview holds only the frame's top-left corner.
    canvas.stretchDraw({0, 0, 700, 700}, frame);
    // The probes run before the tint, so the light test sees the untinted frame.
    const int fy = FirstDarkRowUp(canvas.bitmap()), fx = FirstDarkColumnLeft(canvas.bitmap());
    if (coloured) TintPicture(canvas.bitmap(), v.offsets);
    // Everything right of and below the frame's inner edge becomes fill, and the picture sits half
    // a margin further in.
    canvas.fillRect({fx, fy, kSide, kSide}, v.fill);
    DrawSource(canvas, source, fx + v.margin / 2, fy + v.margin / 2);
}

void DrawTriptych(Canvas24& canvas, const Bitmap& source, const FramesPreviewValues& v) {
    // For example, a 400 x 300 source with margin 150 and gap 75 gives tw = 850 and th = 600. Then
    // b = floor(600 / 850 * 200) / 2 = 141 / 2 = 70, so the band covers rows 30..170.
    const double tw = source.width() + 2.0 * v.margin + 2.0 * v.panelDistance;
    const double th = 2.0 * v.margin + source.height();
    // Fill values below kLightFill get white around the band, and the others get grey.
    Fill(canvas, ColourValue(v.fill) < kLightFill ? kWhite : kGrey);
    Bitmap triptych = source;
    AddTriptych(triptych, v.margin, v.panelDistance, v.fill);
    Rect band;
    if (tw >= th) {
        const int b = static_cast<int>(std::floor(th / tw * kSide)) / 2;
        band = {0, kSide / 2 - b, kSide, kSide / 2 + b};
    } else {
        const int b = static_cast<int>(std::floor(tw / th * kSide)) / 2;
        band = {kSide / 2 - b, 0, kSide / 2 + b, kSide};
    }
    canvas.fillRect(band, v.fill);
    // When b is 0 the band is empty and the stretch is skipped.
    if (band.right > band.left && band.bottom > band.top) canvas.stretchDraw(band, triptych);
}

}  // namespace

void DrawFramesPreview(Bitmap& preview, const Bitmap& source, const FramesPreviewValues& v) {
    preview.setSize(kSide, kSide);
    Canvas24 canvas(preview);
    switch (static_cast<FrameStyle>(v.style)) {
    case FrameStyle::Realistic:
    case FrameStyle::Colored:
        DrawPictureFrame(canvas, source, v);
        break;
    case FrameStyle::HorizontalTriptych:
        DrawTriptych(canvas, source, v);
        break;
    case FrameStyle::Brushstrokes:
        Fill(canvas, kBlack);
        DrawPlainCorner(canvas, source, v);
        break;
    default: {
        Fill(canvas, kGrey);
        DrawPlainCorner(canvas, source, v);
        if (v.style == static_cast<int>(FrameStyle::Lined)) {
            // The line runs two pixels above and left of where the picture starts: with margin 150
            // it lies at 73 and the picture at 75.
            const int k = v.margin / 2 - 2;
            canvas.setPenColour(v.line);
            canvas.moveTo(k, k);
            canvas.lineTo(kSide, k);
            canvas.moveTo(k, k);
            canvas.lineTo(k, kSide);
        }
        break;
    }
    }
}

bool PaintPreviewStrips(Bitmap& preview, int margin, Rgb fill, const std::function<bool()>& closing,
                        const StripPainter& paint) {
    // The same band as the run's edges: margin 151 gives 150, and margin 5 gives 10. The strip is
    // clamped to the preview, so a 300 band yields a 200-pixel strip.
    const int band = std::max(10, 2 * (margin / 2));
    const int thickness = std::min(band, kSide);
    for (const StrokeSide side : {StrokeSide::Top, StrokeSide::Left}) {
        const Rect strip = side == StrokeSide::Top ? Rect{0, 0, kSide, thickness} : Rect{0, 0, thickness, kSide};
        // Each strip starts at (0, 0), so its right and bottom are also its width and height.
        Bitmap source(strip.right, strip.bottom);
        Canvas24(source).copyBlock(0, 0, preview, strip);
        Bitmap canvas(strip.right, strip.bottom);
        Canvas24(canvas).fillRect({0, 0, canvas.width(), canvas.height()}, fill);
        // Asked after the canvas is filled and before painting; strips already merged stay in the
        // preview.
        if (closing()) return false;
        paint(source, canvas, StrokeEdgeParameters(side, band));
        // Half comes from the unclamped band. For margin 300 (half 150), rows up to 151 take the
        // canvas as it is, rows 152..169 blend the picture in at 5 % per row of distance, and rows
        // from 170 on keep the picture.
        MergeStrokeBand(preview, strip, canvas, side, band / 2);
    }
    return true;
}

// Two one-pixel rectangles at insets 0 and 1, drawn over whatever the style left.
void DrawPreviewBorder(Bitmap& preview) {
    Canvas24 canvas(preview);
    for (const int inset : {0, 1}) {
        const int last = kSide - 1 - inset;
        canvas.fillRect({inset, inset, kSide - inset, inset + 1}, kBlack);
        canvas.fillRect({inset, last, kSide - inset, last + 1}, kBlack);
        canvas.fillRect({inset, inset, inset + 1, kSide - inset}, kBlack);
        canvas.fillRect({last, inset, last + 1, kSide - inset}, kBlack);
    }
}

}  // namespace mq
