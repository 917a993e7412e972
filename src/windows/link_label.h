// A label that works as a link or a picture button: a hand cursor, and a
// click (press and release on it with the left button) reported as clicked.
#pragma once

#include <QLabel>

namespace mq {

class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace mq
