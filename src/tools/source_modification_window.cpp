/*
 * Builds a dialog with five adjustment sliders beside a draggable 150 x 150 preview of part of the
 * source picture. A slider change or release, or the end of a drag, records the slider in
 * LastSlider and arms Timer1 with interval 200. When the timer fires, Proceed(false) recopies the
 * unadjusted source area into the preview and adjusts only that copy. OK runs Proceed(true), which
 * adjusts the whole source only if LastSlider is positive, then asks for the undo step. Showing
 * the window resets the sliders and the preview position; activating it hides the settings panel,
 * and closing shows the panel again.
 */
#include "tools/source_modification_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "imaging/canvas24.h"
#include "imaging/headless_host.h"
#include "windows/named_control.h"
#include "windows/preview_picture.h"
#include "windows/program_context.h"

namespace mq {
namespace {

// Side of the square preview, and of the source block copied into it.
constexpr int kSide = 150;

struct SliderRow {
    const char* caption;  // the language table replaces it
    int min, max;
};

// One entry per slider, in the order Adjustments() passes their values.
constexpr SliderRow kSliders[5] = {
    {"Luminosity ", -100, 100}, {"Contrast ", -100, 100}, {"Saturation", -100, 100},
    {"Blur/Sharpen ", -5, 5},    {"Simplification (median filter) ", 0, 9},
};

// The preview's two-pixel black border.
void DrawBorder(Bitmap& picture) {
    // Two nested outlines give the two-pixel border; both are redrawn after each adjustment, which
    // would otherwise change the border's pixels too.
    DrawOutline(picture, 0, 0, kSide - 1, kSide - 1, 1);
    DrawOutline(picture, 1, 1, kSide - 2, kSide - 2, 1);
}

}  // namespace

SourceModificationWindow::SourceModificationWindow(ProgramContext& program)
    : FormBase(QStringLiteral("Form11"), QStringLiteral("Modification de l'image source"), QSize(470, 250),
               Qt::Dialog),
      Timer1(0, true, program.timers), program(program) {
    auto* grid = new QGridLayout;
    // Row 2n holds the caption and row 2n+1 the slider with its value label. The handlers receive
    // 1-based slider numbers.
    for (int n = 0; n < 5; ++n) {
        grid->addWidget(MakeNamed<QLabel>(QStringLiteral("Label%1").arg(7 + n), kSliders[n].caption, this), 2 * n, 0);
        TrackBars[n] = MakeNamed<QSlider>(QStringLiteral("TrackBar%1").arg(n + 1), Qt::Horizontal, this);
        TrackBars[n]->setRange(kSliders[n].min, kSliders[n].max);
        ValueLabels[n] = MakeNamed<QLabel>(QStringLiteral("Label%1").arg(n + 1), QStringLiteral("0"), this);
        ValueLabels[n]->setMinimumWidth(32);
        grid->addWidget(TrackBars[n], 2 * n + 1, 0);
        grid->addWidget(ValueLabels[n], 2 * n + 1, 1);
        connect(TrackBars[n], &QSlider::valueChanged, this, [this, n] { SliderChanged(n + 1); });
        connect(TrackBars[n], &QSlider::sliderReleased, this, [this, n] { SliderReleased(n + 1); });
    }
    // The preview spans grid rows 0..9 of the third column, and the buttons take row 10 across all
    // three columns.
    Image1 = MakeNamed<PreviewPicture>("Image1", this, kSide);
    Image1->setCursor(Qt::OpenHandCursor);
    Image1->OnMouseDown = [this](int x, int y) { Image1MouseDown(x, y); };
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->OnMouseUp = [this] { Image1MouseUp(); };
    Button2 = MakeNamed<QPushButton>("Button2", QStringLiteral("OK"), this);
    Button3 = MakeNamed<QPushButton>("Button3", QStringLiteral("Reset values"), this);
    Button1 = MakeNamed<QPushButton>("Button1", QStringLiteral("Cancel"), this);
    connect(Button2, &QPushButton::clicked, this, &SourceModificationWindow::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &SourceModificationWindow::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &SourceModificationWindow::Button1Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addWidget(Image1, 0, 2, 10, 1, Qt::AlignTop);
    grid->addLayout(buttons, 10, 0, 1, 3);
    setLayout(grid);
    Timer1.OnTimer = [this] { Timer1Timer(); };
}

SourceAdjustments SourceModificationWindow::Adjustments() const {
    return {TrackBars[0]->value(), TrackBars[1]->value(), TrackBars[2]->value(), TrackBars[3]->value(),
            TrackBars[4]->value()};
}

void SourceModificationWindow::ShowSourceArea() {
    // White first, so any part of the preview that the source block does not cover stays white,
    // and a missing source shows a blank framed square.
    Image1->Picture.fill(255);
    if (const Bitmap* source = SourcePicture ? SourcePicture() : nullptr)
        Canvas24(Image1->Picture).copyBlock(0, 0, *source, BlockAt(PreviewLeft, PreviewTop, kSide, kSide));
    DrawBorder(Image1->Picture);
    Image1->update();
}

// The previewed part stays inside the source; a source narrower or lower
// than the preview keeps it at the left or top.
void SourceModificationWindow::ClampOrigin() {
    const Bitmap* source = SourcePicture ? SourcePicture() : nullptr;
    const int width = source ? source->width() : 0, height = source ? source->height() : 0;
    // Example: a 400-pixel-wide source clamps PreviewLeft into 0..250, so 110 stays. A
    // 100-pixel-wide source gives min(110, -50) = -50, then max(0, -50) = 0.
    PreviewLeft = std::max(0, std::min(PreviewLeft, width - kSide));
    PreviewTop = std::max(0, std::min(PreviewTop, height - kSide));
}

void SourceModificationWindow::Proceed(bool onSource) {
    BusyGuard busy(program.run);
    HeadlessHost host;  // the adjustments always run to the end
    // The mean colour always comes from the whole source, so the preview is adjusted with the same
    // mean that OK will use.
    const MeanColour mean = SourceMean ? SourceMean() : MeanColour{};
    Bitmap* source = SourcePicture ? SourcePicture() : nullptr;
    // LastSlider > 0 means a slider changed since the last application, so a repeated OK without a
    // change leaves the source as it is.
    if (onSource && LastSlider > 0 && source) {
        AdjustSource(*source, Adjustments(), mean, host);
        ShowSourceArea();
        // Marks the current values as applied.
        LastSlider = -1;
        if (SourceChanged) SourceChanged();
        return;
    }
    // The preview always starts again from the unadjusted source area, so adjustments never stack
    // on an already adjusted copy.
    ShowSourceArea();
    AdjustSource(Image1->Picture, Adjustments(), mean, host);
    DrawBorder(Image1->Picture);
    Image1->update();
}

void SourceModificationWindow::showEvent(QShowEvent* event) {
    FormBase::showEvent(event);
    FormShow();
}

void SourceModificationWindow::FormShow() {
    LastSlider = -1;
    ApplyRequested = false;
    PreviewLeft = 110;
    PreviewTop = 0;
    ClampOrigin();
    ShowSourceArea();
    // Sliders whose value actually changes run SliderChanged, which arms the preview timer.
    Button3Click();
    raise();
}

bool SourceModificationWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return FormBase::event(event);
}

void SourceModificationWindow::FormActivate() {
    if (ShowSettingsPanel) ShowSettingsPanel(false);
    Button3->setFocus();
    // Raises the cancel request in the shared run state on every activation.
    program.run.CancelRequested = true;
}

void SourceModificationWindow::closeEvent(QCloseEvent* event) {
    // Interval 0 is what the timer handler itself sets before working, so no pending preview fires
    // after closing.
    Timer1.setInterval(0);
    if (ShowSettingsPanel) ShowSettingsPanel(true);
    FormBase::closeEvent(event);
}

void SourceModificationWindow::SliderChanged(int n) {
    ValueLabels[n - 1]->setText(QString::number(TrackBars[n - 1]->value()));
    if (TrackBars[n - 1]->isSliderDown()) return;  // only the label follows a drag
    // Changes made without dragging the slider, such as a click on the track or a key, arm the
    // preview at once.
    LastSlider = n;
    Timer1.setInterval(200);
}

void SourceModificationWindow::SliderReleased(int n) {
    LastSlider = n;
    Timer1.setInterval(200);
    Button2->setFocus();
}

void SourceModificationWindow::Timer1Timer() {
    Timer1.setInterval(0);
    Proceed(false);
}

void SourceModificationWindow::Image1MouseDown(int x, int y) {
    PreviewDragging = true;
    DragStartX = x;
    DragStartY = y;
}

void SourceModificationWindow::Image1MouseMove(int x, int y) {
    if (!PreviewDragging) return;
    // The origin moves against the pointer. Dragging from x = 50 to x = 60 lowers PreviewLeft by
    // 10 and shows source columns further left.
    PreviewLeft -= x - DragStartX;
    PreviewTop -= y - DragStartY;
    ClampOrigin();
    // During a drag only the unadjusted area is shown; releasing the mouse arms the timer to
    // adjust it again.
    ShowSourceArea();
    DragStartX = x;
    DragStartY = y;
}

void SourceModificationWindow::Image1MouseUp() {
    PreviewDragging = false;
    Timer1.setInterval(200);
}

void SourceModificationWindow::Button3Click() {
    for (QSlider* slider : TrackBars) slider->setValue(0);
}

void SourceModificationWindow::Button2Click() {
    ApplyRequested = true;
    Proceed(true);
    // The undo step is asked for after the source was adjusted.
    if (StoreSourceStep) StoreSourceStep();
    if (isVisible()) close();
}

void SourceModificationWindow::Button1Click() { close(); }

}  // namespace mq
