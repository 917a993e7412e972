/*
 * Shows, for the effect-list row in focus, a sample picture that fades in. Showing the window
 * enables Timer1, which waits kFadeDelay, then ticks every kFadeStep ms and raises the alpha by 5
 * until kFullAlpha. Hiding stops the timer, resets the interval and the alpha, and hands
 * activation back to the panel. Samples are drawn on first request from one shared photograph and
 * cached by sample index. List keys pressed here are passed on to ListTarget.
 */
#include "panel/effect_sample_popup.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "imaging/runs/effect_samples.h"
#include "panel/effect_list_rules.h"
#include "windows/bitmap_image.h"

namespace mq {
namespace {

constexpr int kFadeDelay = 750;
constexpr int kFadeStep = 30;
constexpr int kFullAlpha = 225;

}  // namespace

EffectSamplePopup::EffectSamplePopup(QWidget* owner, TimerService& timers, EngineCaches& caches)
    : FormBase(QStringLiteral("Form16"), QString(), QSize(201, 201), Qt::Tool | Qt::FramelessWindowHint),
      Timer1(kFadeDelay, false, timers),
      caches_(caches) {
    // Passing the current flags keeps Qt::Tool and the frameless hint, which the one-argument
    // setParent would reset; focusPanel relies on the parent being the owner.
    setParent(owner, windowFlags());
    fillBackground(Qt::black);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The 3-pixel inset leaves room for the white frame that paintEvent draws along the edges.
    Image1->setGeometry(3, 3, kSampleSide, kSampleSide);
    Image1->setScaledContents(true);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    // Starting at 0 makes the first show fade in from transparent.
    setAlpha(0);
}

void EffectSamplePopup::setAlpha(int alpha) {
    alpha_ = alpha;
    // Maps 0..255 onto Qt's 0..1 opacity; for example, 225 gives about 0.88.
    setWindowOpacity(alpha / 255.0);
}

void EffectSamplePopup::FormShow() { Timer1.setEnabled(true); }

void EffectSamplePopup::Timer1Timer() {
    // From 0 in steps of 5, the alpha reaches 225 after 45 ticks, about 1.35 s after the first
    // delay; at 225 the test fails and the fade stops.
    if (alpha_ < kFullAlpha) {
        Timer1.setInterval(kFadeStep);
        setAlpha(alpha_ + 5);
        return;
    }
    // Restores the long first delay so the next show pauses again before fading.
    Timer1.setInterval(kFadeDelay);
    Timer1.setEnabled(false);
}

void EffectSamplePopup::FormHide() {
    Timer1.setEnabled(false);
    Timer1.setInterval(kFadeDelay);
    // Resetting to 0 makes the next show start transparent again.
    setAlpha(0);
    focusPanel();
}

void EffectSamplePopup::focusPanel() {
    QWidget* panel = parentWidget();
    if (panel && panel->isVisible()) panel->activateWindow();
}

void EffectSamplePopup::FormKeyDown(int key) {
    // Only keys that step through the list are passed on, and only once ListTarget is set; any
    // other key is dropped.
    if (!ListStepOfKey(key) || !ListTarget) return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(ListTarget, &press);
}

void EffectSamplePopup::ShowSample(int row) {
    // Header rows have no sample index, so the picture shown stays as it was.
    const std::optional<int> index = runs::SampleOfRow(row);
    if (!index) return;
    shown_ = sampleOf(*index, row);
    Image1->setPixmap(BitmapPixmap(shown_));
    Image1->repaint();
}

const Bitmap& EffectSamplePopup::sampleOf(int sampleIndex, int row) {
    // A reference to the cache slot, so a newly drawn sample is stored in place.
    std::optional<Bitmap>& sample = samples_[sampleIndex];
    if (sample) return *sample;
    // The photograph is loaded once, on the first sample needed, and reused for all samples.
    if (!photo_) photo_ = SamplePhotograph();
    // .value() throws if the row has no effect, so callers must pass a row that has a sample
    // index.
    sample = DrawEffectSample(runs::EffectOfRow(row).value(), *photo_, caches_);
    return *sample;
}

void EffectSamplePopup::showEvent(QShowEvent* event) {
    FormBase::showEvent(event);
    FormShow();
}

void EffectSamplePopup::hideEvent(QHideEvent* event) {
    FormBase::hideEvent(event);
    FormHide();
}

void EffectSamplePopup::closeEvent(QCloseEvent* event) {
    focusPanel();
    FormBase::closeEvent(event);
}

// Every key goes to FormKeyDown; the base handler is not called.
void EffectSamplePopup::keyPressEvent(QKeyEvent* event) { FormKeyDown(event->key()); }

// Shape1: a white frame three pixels wide around the whole client area.
void EffectSamplePopup::paintEvent(QPaintEvent*) {
    // Four 3-pixel strips along the edges, overlapping at the corners.
    QPainter p(this);
    const QColor white(Qt::white);
    p.fillRect(0, 0, width(), 3, white);
    p.fillRect(0, height() - 3, width(), 3, white);
    p.fillRect(0, 0, 3, height(), white);
    p.fillRect(width() - 3, 0, 3, height(), white);
}

}  // namespace mq
