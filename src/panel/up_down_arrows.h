// The texture number's pair of horizontal arrows (0..9): a click on an arrow
// steps the position and reports it; releasing the mouse on the arrows is
// reported apart, as the panel treats the two differently.
#pragma once

#include <functional>

#include <QWidget>

class QToolButton;

namespace mq {

class UpDownArrows final : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent);

    int position() const { return position_; }
    void setPosition(int position);
    static constexpr int kMin = 0;
    static constexpr int kMax = 9;

    std::function<void(int position)> OnClick;
    std::function<void()> OnMouseUp;

    QToolButton* Left;
    QToolButton* Right;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int by);

    int position_ = 0;
};

}  // namespace mq
