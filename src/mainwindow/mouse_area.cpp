/*
 * Forwards each mouse press, move, release, double click and pointer entry to the handler the
 * window set for it. A handler left empty makes that event do nothing here, and the double click's
 * event object is not passed on.
 */
#include "mainwindow/mouse_area.h"

#include <QMouseEvent>

namespace mq {

MouseArea::MouseArea(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
}

void MouseArea::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) OnMouseDown(*event);
}
void MouseArea::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(*event);
}
void MouseArea::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) OnMouseUp(*event);
}
void MouseArea::mouseDoubleClickEvent(QMouseEvent*) {
    if (OnDblClick) OnDblClick();
}
void MouseArea::enterEvent(QEnterEvent*) {
    if (OnMouseEnter) OnMouseEnter();
}

}  // namespace mq
