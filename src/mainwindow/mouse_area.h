// A widget whose mouse events go to handlers set by its window.
#pragma once

#include <functional>

#include <QWidget>

class QMouseEvent;

namespace mq {

class MouseArea : public QWidget {
    Q_OBJECT
public:
    MouseArea(const QString& name, QWidget* parent);

    // The mouse events, in the widget's own coordinates.
    std::function<void(QMouseEvent&)> OnMouseDown, OnMouseMove, OnMouseUp;
    std::function<void()> OnDblClick, OnMouseEnter;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
};

}  // namespace mq
