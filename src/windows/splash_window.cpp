#include "windows/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "windows/named_control.h"
#include "windows/program_version.h"
#include "windows/splash_pictures.h"

namespace mq {
namespace {

// The window styles' sheets colour every label; the splash keeps its own.
void SetLabelColour(QLabel& label, QColor colour) {
    label.setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at, bool bold,
                  QColor colour) {
    auto* label = MakeNamed<QLabel>(name, text, parent);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    font.setBold(bold);
    label->setFont(font);
    SetLabelColour(*label, colour);
    label->move(at);
    label->adjustSize();
    return label;
}

}  // namespace

SplashWindow::SplashWindow()
    : FormBase(QStringLiteral("SplashForm"), QString(), QSize(410, 138),
               Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(410, 138);
    setStyleSheet(QStringLiteral("#SplashForm { background-color: black; }"));
    setAttribute(Qt::WA_StyledBackground);

    picture_ = MakeSplashPicture();
    Image3 = MakeSplashEmblem();
    Image2 = MakeNamed<QLabel>("Image2", this);
    Image2->setGeometry(3, 8, picture_.width(), picture_.height());
    Image2->setPixmap(QPixmap::fromImage(picture_));

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Version %1 ").arg(ProgramVersion()),
                       QPoint(262, 95), true, QColor(25, 25, 25));
    Label1->hide();
    Label2 = MakeLabel(this, "Label2", QString(), QPoint(155, 95), false,
                       QColor(0xCF, 0xCF, 0xCF));

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

void SplashWindow::setPercentText(const QString& text) {
    Label2->setText(text);
    Label2->adjustSize();
}

void SplashWindow::repaintNow() { Label2->repaint(); }

void SplashWindow::setAlpha(int alpha) { setWindowOpacity(alpha / 255.0); }

void SplashWindow::hideSplash() { hide(); }

// Most pumps find the look as the one before left it (the grey moves one
// level every 85 steps, the text one pixel every 250): only a change is
// given to the label, so that those pumps have nothing to repaint.
void SplashWindow::setVersionLook(int step) {
    const int grey = step / 85 + 25;
    if (grey != shownGrey_) {
        SetLabelColour(*Label1, QColor(grey, grey, grey));
        shownGrey_ = grey;
    }
    Label1->move(step / 250 + 255, Label1->y());
}

void SplashWindow::blendEmblem() {
    QPainter p(&picture_);
    p.setOpacity(4 / 255.0);
    p.drawImage(5, 0, Image3);
    p.end();
    Image2->setPixmap(QPixmap::fromImage(picture_));
}

void SplashWindow::PlayCreationAnimation(Clock& clock, const std::function<void()>& pump) {
    Label1->show();
    pump();
    // Nothing is drawn between pumps, so the label takes its look only
    // where a pump follows, and once more at the last step.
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
