#include "windows/splash_window.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "windows/program_version.h"
#include "windows/splash_pictures.h"

namespace mq {
namespace {

constexpr QPoint kPictureAt(3, 8);
constexpr QPoint kEmblemAt(5, 0);  // on the picture

SplashText MakeText(const QString& text, QPoint at, bool bold, QColor colour) {
    SplashText made;
    made.at = at;
    made.colour = colour;
    made.font = QFont(QStringLiteral("Liberation Sans"));
    made.font.setPixelSize(12);
    made.font.setBold(bold);
    made.laid.setText(text);
    made.laid.setTextFormat(Qt::PlainText);
    made.laid.prepare(QTransform(), made.font);
    return made;
}

}  // namespace

SplashWindow::SplashWindow()
    : FormBase(QStringLiteral("SplashForm"), QString(), QSize(410, 138),
               Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Image3(MakeSplashEmblem()),
      Label1(MakeText(QStringLiteral("Version %1 ").arg(ProgramVersion()), QPoint(262, 95), true,
                      QColor(25, 25, 25))),
      Label2(MakeText(QString(), QPoint(155, 95), false, QColor(0xCF, 0xCF, 0xCF))),
      picture_(MakeSplashPicture()) {
    setFixedSize(410, 138);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Label1.shown = false;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

QRect SplashWindow::areaOf(const SplashText& text) const {
    const QSize laid = text.laid.size().toSize();
    return QRect(text.at, laid).adjusted(-2, -2, 2, 2);  // antialiased edges reach a little out
}

void SplashWindow::setPercentText(const QString& text) {
    const QRect before = areaOf(Label2);
    Label2.laid.setText(text);
    Label2.laid.prepare(QTransform(), Label2.font);
    update(before.united(areaOf(Label2)));
}

void SplashWindow::repaintNow() { repaint(areaOf(Label2)); }

void SplashWindow::setAlpha(int alpha) { setWindowOpacity(alpha / 255.0); }

void SplashWindow::hideSplash() { hide(); }

void SplashWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::black);
    p.drawImage(kPictureAt, picture_);
    for (const SplashText* text : {&Label2, &Label1}) {
        if (!text->shown) continue;
        p.setFont(text->font);
        p.setPen(text->colour);
        p.drawStaticText(text->at, text->laid);
    }
}

// Most pumps find the look as the one before left it (the grey moves one
// level every 85 steps, the text one pixel every 250): only a change
// repaints, and only where the text was and is.
void SplashWindow::setVersionLook(int step) {
    const int grey = step / 85 + 25;
    const QPoint at(step / 250 + 255, Label1.at.y());
    if (grey == Label1.colour.red() && at == Label1.at) return;
    const QRect before = areaOf(Label1);
    Label1.colour = QColor(grey, grey, grey);
    Label1.at = at;
    update(before.united(areaOf(Label1)));
}

void SplashWindow::blendEmblem() {
    QPainter p(&picture_);
    p.setOpacity(4 / 255.0);
    p.drawImage(kEmblemAt, Image3);
    p.end();
    update(QRect(kPictureAt + kEmblemAt, Image3.size()));
}

void SplashWindow::PlayCreationAnimation(Clock& clock, const std::function<void()>& pump) {
    Label1.shown = true;
    update(areaOf(Label1));
    pump();
    // Nothing is drawn between pumps, so the text takes its look only where
    // a pump follows, and once more at the last step.
    constexpr int kLastStep = 15750;
    for (int i = 0; i <= kLastStep; ++i) {
        if (i % 35 == 0 || i == kLastStep) setVersionLook(i);
        if (i % 35 == 0) pump();
        if (i % 155 == 0) clock.sleepMs(2);
    }
    for (int layer = 0; layer < 126; ++layer) {
        blendEmblem();
        pump();
        clock.sleepMs(5);
    }
}

}  // namespace mq
