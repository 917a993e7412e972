// The frames window's 200 x 200 corner preview: what the chosen frame style
// looks like at the top-left corner of the source picture at full scale. It
// is a sketch of the frame, not a reduced result: the source is drawn
// unscaled, picture frames are stretched to a fixed size, the triptych is
// shown whole in a band.
#pragma once

#include <functional>

#include "imaging/finish/last_step.h"
#include "imaging/finish/picture_frame.h"

namespace mq {

inline constexpr int kFramesPreviewSide = 200;
// From this margin on the brush-stroke style shows its border without
// strokes.
inline constexpr int kPreviewStrokeMarginLimit = 350;

struct FramesPreviewValues {
    int style = 0;  // 0..5
    int margin = 150;
    int pictureFrame = 1;  // 1..12
    int colourFrame = 1;   // 1..5
    int panelDistance = 75;
    ColourOffsets offsets;
    Rgb fill{0, 0, 0};
    Rgb line{255, 255, 255};
};

// Draws `preview` (200 x 200) for every style; for the brush-stroke style
// only its start: black, the fill-colour borders and the picture, before
// the strips are painted (PaintPreviewStrips). The border comes last
// (DrawPreviewBorder).
void DrawFramesPreview(Bitmap& preview, const Bitmap& source, const FramesPreviewValues& v);

// The brush-stroke style's top and then left strip, each T = max(10, 2 (m
// div 2)) pixels thick and kept within the preview: `paint` puts strokes on
// a canvas of the fill colour from the strip's copy and its arguments, and
// the canvas is merged back as the run's top and left strips are. Before
// each strip `closing` is asked; when it says so nothing more is painted and
// false is returned.
using StripPainter = std::function<void(const Bitmap& source, Bitmap& canvas, const EffectParameters& p)>;
bool PaintPreviewStrips(Bitmap& preview, int margin, Rgb fill, const std::function<bool()>& closing,
                        const StripPainter& paint);

// The black border two pixels wide along the preview's edges.
void DrawPreviewBorder(Bitmap& preview);

}  // namespace mq
