/*
 * One frameless, always-on-top window serves two uses. ShowFullScreen makes it opaque over the
 * whole primary monitor, shows the picture label, and blocks in a local event loop until a click,
 * a key or a close ends the view. closeEvent quits that loop and runs OnClose. The veil is a
 * separate BusyVeil child of the covered widget, made again whenever the target changes; HideVeil
 * also runs OnClose.
 */
#include "windows/full_screen_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "windows/busy_veil.h"
#include "windows/named_control.h"

namespace mq {

FullScreenWindow::FullScreenWindow()
    : FormBase(QStringLiteral("Form7"), QString(), QSize(367, 243),
               Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    fillBackground(Qt::white);
    // Starts at an opacity of 1/255, almost invisible; ShowFullScreen sets it to 1.0.
    setWindowOpacity(1 / 255.0);
    Image1 = MakeNamed<QLabel>("Image1", this);
    Image1->hide();
}

FullScreenWindow::~FullScreenWindow() = default;

void FullScreenWindow::PrepareOnce() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->size());
    show();
    hide();
}

void FullScreenWindow::ShowFullScreen(const QImage& picture, const QRect& at) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(QRect(QPoint(0, 0), screen->size()));
    unsetCursor();
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->setGeometry(at);
    Image1->show();
    viewing_ = true;
    setWindowOpacity(1.0);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    loop_ = &loop;
    // Blocks here; loop_ lets closeEvent quit this loop, after which the picture is cleared and
    // hidden.
    loop.exec();
    loop_ = nullptr;
    Image1->clear();
    Image1->hide();
}

void FullScreenWindow::mousePressEvent(QMouseEvent*) {
    if (viewing_) close();
}

void FullScreenWindow::keyPressEvent(QKeyEvent*) {
    if (viewing_) close();
}

void FullScreenWindow::closeEvent(QCloseEvent* event) {
    viewing_ = false;
    event->accept();
    if (loop_) loop_->quit();
    if (OnClose) OnClose();
}

void FullScreenWindow::ShowVeil(QWidget& over, int alpha, bool busyPicture) {
    if (!veil_ || veil_->parentWidget() != &over) {
        delete veil_.data();
        veil_ = new BusyVeil(over);
    }
    veil_->cover(alpha, busyPicture);
}

void FullScreenWindow::HideVeil() {
    if (veil_) veil_->hide();
    if (OnClose) OnClose();
}

}  // namespace mq
