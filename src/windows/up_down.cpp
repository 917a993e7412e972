/*
 * Lays out two auto-repeating arrow buttons in a zero-margin box. Each click calls step, which
 * moves the position through setPosition's clamp and then calls OnClick.
 */
#include "windows/up_down.h"

#include <QBoxLayout>
#include <QToolButton>
#include <algorithm>

namespace mq {
namespace {

QToolButton* Arrow(Qt::ArrowType type, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    // Holding a button down repeats clicked, so each repeat steps once more.
    button->setAutoRepeat(true);
    return button;
}

}  // namespace

UpDown::UpDown(int minimum, int maximum, int position, Qt::Orientation orientation, int topStep,
               QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(position) {
    const bool horizontal = orientation == Qt::Horizontal;
    auto* layout =
        new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton* first = Arrow(horizontal ? Qt::LeftArrow : Qt::UpArrow, this);
    QToolButton* second = Arrow(horizontal ? Qt::RightArrow : Qt::DownArrow, this);
    // Horizontal arrows ignore topStep; with topStep -1 the vertical top arrow steps -1 and the
    // bottom arrow +1.
    const int firstStep = horizontal ? -1 : topStep;
    layout->addWidget(first);
    layout->addWidget(second);
    connect(first, &QToolButton::clicked, this, [this, firstStep] { step(firstStep); });
    connect(second, &QToolButton::clicked, this, [this, firstStep] { step(-firstStep); });
}

// std::clamp requires minimum_ <= maximum_; the constructor's position is stored without this
// clamp.
void UpDown::setPosition(int position) { position_ = std::clamp(position, minimum_, maximum_); }

void UpDown::step(int delta) {
    setPosition(position_ + delta);
    // OnClick runs even when the clamp left the position unchanged at a range end.
    if (OnClick) OnClick();
}

}  // namespace mq
