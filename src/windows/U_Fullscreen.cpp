/*
 * Makes a borderless white window that stays on top at almost zero opacity and sizes it to the
 * primary screen.
 */
#include "windows/U_Fullscreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace mq {

TForm7::TForm7()
    : FormBase(QStringLiteral("Form7"), QString(), QSize(367, 243),
               Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    fillBackground(Qt::white);
    setWindowOpacity(1 / 255.0);
}

void TForm7::PrepareOnce() {
    // Without a primary screen the window keeps its 367 x 243 size.
    if (QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->size());
    show();
    hide();
}

}  // namespace mq
