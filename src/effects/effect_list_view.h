// The settings panel's effect list: 36 rows of 13 pixels drawn by the panel's
// rules (bold headers, a grey merge row while it is unusable, the style's
// colours), with hovering, clicking and leaving handed to the panel.
#pragma once

#include <QListWidget>

namespace mq {

class TForm4;

class EffectListView final : public QListWidget {
    Q_OBJECT
public:
    EffectListView(TForm4& panel, QWidget* parent);

    static constexpr int kRowHeight = 13;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int rowAt(QPoint point) const;  // kRowCount below the last row

    TForm4& panel_;
};

}  // namespace mq
