#include "mainwindow/pane_box.h"

#include <QPainter>

#include "mainwindow/window_styles.h"

namespace mq {

PaneBox::PaneBox(const QString& name, std::function<int()> styleNumber, QWidget* parent)
    : QWidget(parent), styleNumber_(std::move(styleNumber)) {
    setObjectName(name);
}

void PaneBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor back = PaneBackground(styleNumber_());
    p.fillRect(rect(), back);
    // A faint diagonal weave, lighter on dark styles and darker on light ones.
    const QColor weave = back.lightness() < 128 ? back.lighter(112) : back.darker(106);
    p.setPen(weave);
    for (int x = -height(); x < width(); x += 12) p.drawLine(x, height(), x + height(), 0);
}

}  // namespace mq
