/*
 * Draws the panel's effect list and passes its input to the panel. The list holds one placeholder
 * item per row, and RowDrawing paints each row by asking the panel for its text, whether it is
 * selected and whether the merge row is usable. Mouse moves and left-button releases become row
 * numbers for the panel. Qt's own selection is off, so only the panel's SelectedRow decides the
 * highlight.
 */
#include "effects/effect_list_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "effects/U_controls.h"
#include "imaging/runs/effect_catalogue.h"

namespace mq {
namespace {

// The colours of a row: background and text.
struct RowColours {
    QColor back;
    QColor text;
};

// The dark colours belong to window style 1. Greying changes only the text, so a selected merge
// row that is unusable keeps the selected background.
RowColours ColoursOf(bool darkStyle, bool selected, bool greyed) {
    RowColours c;
    if (darkStyle) {
        c = selected ? RowColours{QColor(51, 153, 255), Qt::white}
                     : RowColours{QColor(35, 35, 35), QColor(192, 192, 192)};
    } else {
        c = selected ? RowColours{QColor(102, 187, 255), Qt::black} : RowColours{Qt::white, Qt::black};
    }
    if (greyed) c.text = QColor(128, 128, 128);
    return c;
}

class RowDrawing final : public QStyledItemDelegate {
public:
    explicit RowDrawing(TForm4& panel, QObject* parent) : QStyledItemDelegate(parent), panel_(panel) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        // Each row paint lets the panel move its sample popup beside the list and show the sample
        // for the selected row.
        panel_.ListBox1DrawItem(row);
        const bool selected = panel_.SelectedRow() == row;
        const bool greyed = row == runs::kMergeRow && !panel_.MergeUsable();
        const RowColours colours = ColoursOf(panel_.WindowStyle() == 1, selected, greyed);
        painter->fillRect(option.rect, colours.back);
        QFont font = option.font;
        const bool header = runs::IsHeaderRow(row);
        font.setBold(header);
        painter->setFont(font);
        painter->setPen(colours.text);
        // Header rows are bold and unindented; effect rows get an indent and a marker.
        const QString text = header ? panel_.RowText(row) : QStringLiteral("     >  ") + panel_.RowText(row);
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    // Every row is kRowHeight (13) pixels high, which the uniform item sizes rely on.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {270, EffectListView::kRowHeight};
    }

private:
    TForm4& panel_;
};

}  // namespace

EffectListView::EffectListView(TForm4& panel, QWidget* parent) : QListWidget(parent), panel_(panel) {
    setObjectName(QStringLiteral("ListBox1"));
    setItemDelegate(new RowDrawing(panel, this));
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setUniformItemSizes(true);
    setFrameShape(QFrame::Box);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    // Item texts are only row numbers; what shows on screen comes from the delegate.
    for (int row = 0; row < runs::kRowCount; ++row) addItem(QString::number(row));
}

int EffectListView::rowAt(QPoint point) const {
    const QModelIndex under = indexAt(point);
    // A point outside every row, such as below the last one, gives kRowCount, a row past the end.
    return under.isValid() ? under.row() : runs::kRowCount;
}

void EffectListView::mouseMoveEvent(QMouseEvent* event) {
    panel_.ListBox1MouseMove(rowAt(event->position().toPoint()));
}

// The press is accepted without the base handling, so QListWidget neither selects nor drags; the
// click acts on release.
void EffectListView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void EffectListView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The hover row is set first so that ListBox1Click acts on the row under the pointer.
    panel_.ListBox1MouseMove(rowAt(event->position().toPoint()));  // the row clicked, as hovering picks it
    panel_.ListBox1Click();
}

// Leaving the list closes it through the panel.
void EffectListView::leaveEvent(QEvent*) { panel_.HideList(); }

}  // namespace mq
