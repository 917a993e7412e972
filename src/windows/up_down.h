// A pair of arrow buttons holding a position within a range, as the print
// preview's scale and offset arrows are: each click steps the position by
// one, kept within the range, then reports the click.
#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

namespace mq {

class UpDown final : public QWidget {
    Q_OBJECT
public:
    // Horizontal arrows step left -1 and right +1; vertical ones step the
    // top arrow by topStep and the bottom arrow by -topStep.
    UpDown(int minimum, int maximum, int position, Qt::Orientation orientation, int topStep,
           QWidget* parent);

    int position() const { return position_; }
    // Sets the position, kept within the range, without reporting a click.
    void setPosition(int position);
    // Presses one arrow: +1 for right or the top arrow's step.
    void step(int delta);

    std::function<void()> OnClick;

private:
    int minimum_;
    int maximum_;
    int position_;
};

}  // namespace mq
