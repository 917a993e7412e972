/*
 * Picks the smaller per-axis percentage. For example, a 400x300 box and an 800x900 picture give
 * min(50, 33) = 33.
 */
#include "mainwindow/open_fit.h"

namespace mq {

int OpenFitZoom(QSize box, QSize picture) {
    if (picture.width() <= 0 || picture.height() <= 0) return 100;
    const int b = box.width() * 100 / picture.width();
    const int a = box.height() * 100 / picture.height();
    const int fit = b < a ? b : a;
    return fit > 99 ? 100 : fit;
}

}  // namespace mq
