/*
 * A pair of arrow buttons that step a position held by the widget. Each click moves it by one,
 * clamps it to kMin..kMax and reports the result through OnClick. Releasing the mouse on either
 * arrow reports through OnMouseUp afterwards.
 */
#include "panel/up_down_arrows.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace mq {

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent) {
    Left = new QToolButton(this);
    Right = new QToolButton(this);
    Left->setArrowType(Qt::LeftArrow);
    Right->setArrowType(Qt::RightArrow);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* arrow : {Left, Right}) {
        // Two 16 x 18 arrows side by side, with no spacing, fill 32 x 18.
        arrow->setFixedSize(16, 18);
        arrow->setFocusPolicy(Qt::NoFocus);
        // The widget filters its own arrows' events to notice their mouse releases.
        arrow->installEventFilter(this);
        layout->addWidget(arrow);
    }
    connect(Left, &QToolButton::clicked, this, [this] { step(-1); });
    connect(Right, &QToolButton::clicked, this, [this] { step(1); });
}

// At either end, a further click still calls OnClick, with the position unchanged.
void UpDownArrows::setPosition(int position) { position_ = std::clamp(position, kMin, kMax); }

void UpDownArrows::step(int by) {
    setPosition(position_ + by);
    if (OnClick) OnClick(position_);
}

bool UpDownArrows::eventFilter(QObject* watched, QEvent* event) {
    // Reported after the arrow's own click, which comes with the release.
    if (event->type() == QEvent::MouseButtonRelease && OnMouseUp) {
        // Queued, so OnMouseUp runs from the event loop once the release and the click it triggers
        // have been handled.
        QMetaObject::invokeMethod(this, [this] { OnMouseUp(); }, Qt::QueuedConnection);
    }
    // The release is passed on, never consumed, so the arrow still sees it and emits clicked.
    return QWidget::eventFilter(watched, event);
}

}  // namespace mq
