// The frames window's corner preview (Timer1's handler): the chosen style
// drawn at the top-left corner of the source picture. The brush-stroke
// style paints its strips while the window is open; it never runs inside a
// run, and it gives back the run flags and the generator as it found them.
#include <QComboBox>
#include <QSlider>
#include <QSpinBox>

#include "imaging/finish/frames_preview.h"
#include "runtime/idle.h"
#include "tools/frames_window.h"
#include "tools/frame_strokes.h"
#include "windows/colour_swatch.h"
#include "windows/preview_picture.h"
#include "windows/program_context.h"
#include "windows/two_pictures.h"

namespace mq {

void FramesWindow::Timer1Timer() {
    // While a run (or the brush-stroke preview itself) owns the pictures
    // the timer stays armed and fires again later.
    if (program.run.Busy) return;
    Timer1.setInterval(0);
    // A hidden window shows nothing; showing it arms the preview again.
    if (!isVisible()) return;
    FillSwatch->setColour(StoredFill());
    LineSwatch->setColour(StoredLine());
    const TwoPictures* main = program.forms.pictures;
    if (!main) return;
    FramesPreviewValues v;
    v.style = StyleBox->currentIndex();
    v.margin = MarginSpin->value();
    v.pictureFrame = PictureFrameSpin->value();
    v.colourFrame = ColourFrameSpin->value();
    const FrameWindowValues values = Values();
    v.panelDistance = values.panelDistance;
    v.offsets = values.offsets;
    v.fill = values.fill;
    v.line = RgbOfValue(LineSwatch->colour());
    DrawFramesPreview(Image1->Picture, main->SourcePicture(), v);
    if (v.style == static_cast<int>(FrameStyle::Brushstrokes)) {
        Image1->repaint();
        Pump();
        if (v.margin < kPreviewStrokeMarginLimit) PaintPreviewStrokes(v.margin);
        if (FrameDialogClosing) return;
    }
    DrawPreviewBorder(Image1->Picture);
    Image1->update();
}

void FramesWindow::PaintPreviewStrokes(int margin) {
    const FramePaintingScope painting(program, true);
    ProgramStrokePainter strokes(program, Values().fill);
    PaintPreviewStrips(
        Image1->Picture, margin, Values().fill, [this] { return FrameDialogClosing; },
        [&strokes](const Bitmap& source, Bitmap& canvas, const EffectParameters& p) {
            strokes.painter().paint(source, canvas, p);
        });
    Pump();
}

}  // namespace mq
