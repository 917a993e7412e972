/*
 * Reports a left click as clicked only when the release lands inside the label, so dragging off
 * before letting go cancels it.
 */
#include "windows/link_label.h"

#include <QMouseEvent>

namespace mq {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace mq
