// SourceModificationWindow: the source modification window. Five sliders adjust the source
// picture (brightness, contrast, saturation, blur or sharpening, and
// simplification by a median filter); a 150 x 150 preview that can be
// dragged shows them on a part of the source, and OK applies them to the
// whole source with an undo step.
#pragma once

#include <array>
#include <functional>

#include "imaging/ops/colour.h"
#include "imaging/ops/source_adjustments.h"
#include "runtime/interval_timer.h"
#include "windows/form_base.h"

class QLabel;
class QPushButton;
class QSlider;

namespace mq {

class PreviewPicture;
struct ProgramContext;

class SourceModificationWindow final : public FormBase {
    Q_OBJECT
public:
    explicit SourceModificationWindow(ProgramContext& program);

    // What the window needs of the main window, linked by it: the source
    // picture, its mean colour, what follows a changed source (the panes
    // repainted, the settings panel's preview re-armed), the source's undo
    // step, and showing or hiding the settings panel.
    std::function<Bitmap*()> SourcePicture;
    std::function<MeanColour()> SourceMean;
    std::function<void()> SourceChanged;
    std::function<void()> StoreSourceStep;
    std::function<void(bool shown)> ShowSettingsPanel;

    // The sliders' positions as adjustments.
    SourceAdjustments Adjustments() const;
    // Runs the adjustments on the preview, or on the source picture when
    // `onSource` and a slider changed since the last application.
    void Proceed(bool onSource);

    void FormShow();
    void FormActivate();
    void Button2Click();  // OK
    void Button3Click();  // "Reset values"
    void Button1Click();  // Cancel
    void SliderChanged(int n);
    void SliderReleased(int n);
    void Timer1Timer();
    void Image1MouseDown(int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp();

    std::array<QSlider*, 5> TrackBars{};
    std::array<QLabel*, 5> ValueLabels{};
    PreviewPicture* Image1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    IntervalTimer Timer1;

    int LastSlider = -1;
    bool ApplyRequested = false;
    bool PreviewDragging = false;
    int DragStartX = 0, DragStartY = 0;
    int PreviewLeft = 110, PreviewTop = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowSourceArea();
    void ClampOrigin();

    ProgramContext& program;
};

}  // namespace mq
