// EffectSamplePopup: the effect sample popup. While the user browses the settings
// panel's effect list, this small borderless window beside the list shows
// the sample picture of the row under the mouse or the keyboard selection,
// fading in after a short pause. ShowPreview (stored in the settings file)
// switches it off as a whole.
#pragma once

#include <array>
#include <optional>

#include "imaging/engine_caches.h"
#include "imaging/picture.h"
#include "imaging/runs/effect_catalogue.h"
#include "runtime/interval_timer.h"
#include "windows/form_base.h"

class QLabel;

namespace mq {

class EffectSamplePopup final : public FormBase {
    Q_OBJECT
public:
    // `owner` is the settings panel, whose effect list gets the list's keys
    // (arrows, Home, End, pages) pressed here.
    EffectSamplePopup(QWidget* owner, TimerService& timers, EngineCaches& caches);

    bool ShowPreview = true;  // show samples while choosing an effect

    // The window's alpha value, 0 (invisible) .. 255.
    int AlphaBlendValue() const { return alpha_; }

    // The row drawing of the effect list fills the popup with the sample of
    // an effect's row; a header row leaves it as it is.
    void ShowSample(int row);
    // The sample picture shown.
    const Bitmap& Sample() const { return shown_; }

    // The list the list's keys go on to.
    QWidget* ListTarget = nullptr;

    QLabel* Image1;
    IntervalTimer Timer1;  // the fade

    void FormShow();
    void Timer1Timer();
    void FormHide();
    void FormKeyDown(int key);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setAlpha(int alpha);
    void focusPanel();
    const Bitmap& sampleOf(int sampleIndex, int row);

    int alpha_ = 0;
    // ImageList1: the thirty samples in list order, each drawn when first
    // shown.
    std::array<std::optional<Bitmap>, runs::kEffectCount> samples_;
    std::optional<Bitmap> photo_;
    EngineCaches& caches_;
    Bitmap shown_;
};

}  // namespace mq
