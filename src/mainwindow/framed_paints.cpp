#include "mainwindow/framed_paints.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "runtime/raised_flag.h"

namespace mq {

FramedPaints::FramedPaints(QWidget& window) : window_(window) { window_.installEventFilter(this); }

FramedPaints::~FramedPaints() {
    window_.removeEventFilter(this);
    letThrough();
}

void FramedPaints::holdWhile(const std::function<void()>& events) {
    const RaisedFlag holding(holding_);
    events();
}

// The window posts one update request and no other until it has handled
// it, so the one held back is posted again as it was.
void FramedPaints::letThrough() {
    if (!waiting_) return;
    waiting_ = false;
    QCoreApplication::postEvent(&window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

// A question asked during the run is answered over a window that paints
// as it needs to.
bool FramedPaints::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::UpdateRequest) return false;
    if (!holding_ || QApplication::activeModalWidget()) return false;
    waiting_ = true;
    return true;
}

}  // namespace mq
