// The background of a picture pane, in the colours of the current style.
#pragma once

#include <functional>

#include <QWidget>

namespace mq {

class PaneBox final : public QWidget {
    Q_OBJECT
public:
    PaneBox(const QString& name, std::function<int()> styleNumber, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<int()> styleNumber_;
};

}  // namespace mq
