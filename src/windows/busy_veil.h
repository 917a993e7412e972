// The busy veil: a translucent white layer laid over a window while long
// work runs, with a small animated bar in its middle. It is a child of the
// window it covers, so it follows that window, and it takes the mouse so
// that nothing under it reacts meanwhile.
#pragma once

#include <QTimer>
#include <QWidget>

namespace mq {

class BusyVeil final : public QWidget {
    Q_OBJECT
public:
    explicit BusyVeil(QWidget& over);

    // Covers the whole window with the given opacity (0 .. 255), with or
    // without the animated bar, and shows the veil.
    void cover(int alpha, bool busyPicture);

    // The bar's place: centred in the veil, 220 x 15.
    QRect busyPictureRect() const;
    int alpha() const { return alpha_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QTimer animation_;
    int frame_ = 0;
    int alpha_ = 128;
    bool busyPicture_ = false;
};

}  // namespace mq
