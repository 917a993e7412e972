// The settings panel's effect list: 36 rows drawn by the panel's rules (bold
// headers, a grey merge row while it is unusable, the style's colours), with
// hovering, clicking and leaving handed to the panel. It drops down as a
// window of its own over the panel, sized to show every row whole in the
// font and language of the moment, and it never scrolls, so the row under
// the pointer is always the row a click chooses.
#pragma once

#include <QListWidget>

namespace mq {

class SettingsPanel;

class EffectListView final : public QListWidget {
    Q_OBJECT
public:
    // `owner`: the panel the list drops down over.
    EffectListView(SettingsPanel& panel, QWidget* owner);

    // The designed row height and width, the least a row and the list get.
    static constexpr int kRowHeight = 13;
    static constexpr int kDesignedWidth = 270;

    // Shows the list with its top-left corner at `topLeft` (screen
    // coordinates), moved up as far as needed to end on the screen.
    void dropDown(QPoint topLeft);
    int rowHeight() const { return rowHeight_; }
    // The distance of each row's baseline from the row's top.
    int baseline() const { return baseline_; }
    // The text a row shows (an effect row indented behind an arrow) and its
    // font (bold for a header).
    QString shownText(int row) const;
    QFont rowFont(int row) const;

    void scrollTo(const QModelIndex& index, ScrollHint hint) override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int rowAt(QPoint point) const;  // kRowCount below the last row
    // Sizes the rows and the list to the texts in the current font.
    void fitRows();

    SettingsPanel& panel_;
    int rowHeight_ = kRowHeight;
    int baseline_ = 0;
};

}  // namespace mq
