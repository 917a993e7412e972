/*
 * Shows the effect list as a frameless tool window that drops down with every row visible, never
 * scrolls, and takes neither focus nor a selection of its own. RowDrawing paints each row, asking
 * the settings panel for the selected row, the merge row's usability and the style, and asking the
 * list for the text, the font, the shared baseline and the row height. fitRows must run before
 * painting because it measures every row to set those values and the window size, so dropDown
 * calls it first. Mouse moves and left releases reach the panel as row numbers.
 */
#include "panel/effect_list_view.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QtMath>

#include "panel/settings_panel.h"
#include "imaging/runs/effect_catalogue.h"

namespace mq {
namespace {

// The colours of a row: background and text.
struct RowColours {
    QColor back;
    QColor text;
};

RowColours ColoursOf(bool darkStyle, bool selected, bool greyed) {
    RowColours c;
    if (darkStyle) {
        c = selected ? RowColours{QColor(51, 153, 255), Qt::white}
                     : RowColours{QColor(35, 35, 35), QColor(192, 192, 192)};
    } else {
        c = selected ? RowColours{QColor(102, 187, 255), Qt::black} : RowColours{Qt::white, Qt::black};
    }
    // Greying replaces only the text colour, so a selected greyed row keeps the selection
    // background.
    if (greyed) c.text = QColor(128, 128, 128);
    return c;
}

// How far one line of `text` reaches above and below its baseline: the
// line's own ascent and descent (with the fonts that stand in for
// characters `font` lacks) or its glyphs where they stand out further.
struct TextExtent {
    int ascent = 0;  // of the line: the baseline's distance from its top
    int above = 0;
    int below = 0;
};

TextExtent ExtentOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // When no line can be made, all the extents are zero.
    if (!line.isValid()) return {};
    const QRect glyphs = QFontMetrics(font).boundingRect(text);
    const int ascent = qCeil(line.ascent());
    // The bounding rectangle's top is negative above the baseline and its bottom is inclusive,
    // which is why -top and bottom + 1 are used.
    return {ascent, std::max(ascent, -glyphs.top()), std::max(qCeil(line.descent()), glyphs.bottom() + 1)};
}

// `text` without the blanks at its end, which take no room on screen.
QString WithoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace()) --end;
    return text.left(end);
}

class RowDrawing final : public QStyledItemDelegate {
public:
    RowDrawing(SettingsPanel& panel, const EffectListView& list) : QStyledItemDelegate(nullptr), panel_(panel), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        // The panel hears of every row before that row is painted.
        panel_.EffectListBoxDrawItem(row);
        const bool selected = panel_.SelectedRow() == row;
        const bool greyed = row == runs::kMergeRow && !panel_.MergeUsable();
        // Style number 1 counts as the dark style.
        const RowColours colours = ColoursOf(panel_.WindowStyle() == 1, selected, greyed);
        painter->fillRect(option.rect, colours.back);
        const QFont font = list_.rowFont(row);
        painter->setFont(font);
        painter->setPen(colours.text);
        // Every row's baseline lies as far down as the list's highest text needs.
        const QString text = list_.shownText(row);
        // Moving the top down by the baseline less this text's ascent puts this text's baseline on
        // the shared one; for example, baseline 14 and ascent 12 shift the text down 2 pixels.
        const QRect line = option.rect.adjusted(0, list_.baseline() - ExtentOf(text, font).ascent, 0, 0);
        painter->drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {list_.viewport()->width(), list_.rowHeight()};
    }

private:
    SettingsPanel& panel_;
    const EffectListView& list_;
};

}  // namespace

EffectListView::EffectListView(SettingsPanel& panel, QWidget* owner) : QListWidget(nullptr), panel_(panel) {
    // Setting the parent after construction with these flags makes the list a frameless tool
    // window of owner rather than a child widget.
    setParent(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                         Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("ListBox1"));
    auto* drawing = new RowDrawing(panel, *this);
    drawing->setParent(this);
    setItemDelegate(drawing);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The list has no selection of its own; the highlighted row comes from the panel's
    // SelectedRow.
    setSelectionMode(QAbstractItemView::NoSelection);
    setUniformItemSizes(true);
    setFrameShape(QFrame::Box);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Items start with their row numbers as text, one item per catalogue row.
    for (int row = 0; row < runs::kRowCount; ++row) addItem(QString::number(row));
}

QString EffectListView::shownText(int row) const {
    const QString text = item(row)->text();
    // Header rows show their text as it is, and every other row is indented behind a marker.
    return runs::IsHeaderRow(row) ? text : QStringLiteral("     >  ") + text;
}

QFont EffectListView::rowFont(int row) const {
    QFont bold = font();
    bold.setBold(runs::IsHeaderRow(row));
    return bold;
}

void EffectListView::fitRows() {
    // Polishing first lets a style sheet's font apply before the rows are measured.
    ensurePolished();
    int above = 0, below = 0, width = 0;
    for (int row = 0; row < count(); ++row) {
        const QFont font = rowFont(row);
        const QString shown = shownText(row);
        const TextExtent extent = ExtentOf(shown, font);
        above = std::max(above, extent.above);
        below = std::max(below, extent.below);
        width = std::max(width, QFontMetrics(font).horizontalAdvance(WithoutTrailingBlanks(shown)));
    }
    baseline_ = above;
    // Rows are never lower than kRowHeight, but they grow to fit the tallest text above and below
    // the shared baseline.
    rowHeight_ = std::max(kRowHeight, above + below);
    const QMargins chrome = contentsMargins() + viewportMargins();
    constexpr int kClearOfFrame = 4;  // between the longest text and the frame
    // The width is at least kDesignedWidth, and the height holds every row, so the hidden scroll
    // bars are never needed.
    resize(std::max(kDesignedWidth, width + kClearOfFrame + chrome.left() + chrome.right()),
           count() * rowHeight_ + chrome.top() + chrome.bottom());
    // Lays the items out again so that the new sizeHint takes effect.
    doItemsLayout();
}

void EffectListView::dropDown(QPoint topLeft) {
    fitRows();
    if (const QScreen* screen = QGuiApplication::screenAt(topLeft)) {
        const QRect room = screen->availableGeometry();
        // The list's bottom is kept within the available area (bottom + 1 because QRect's bottom
        // is inclusive), but the top wins for a list taller than the screen: with room 0..1079,
        // height 600 and y 700, the list lands at 480.
        topLeft.setY(std::max(room.top(), std::min(topLeft.y(), room.bottom() + 1 - height())));
    }
    move(topLeft);
    show();
    raise();
}

void EffectListView::scrollTo(const QModelIndex&, ScrollHint) {
    // Every row is shown: nothing to bring into view, and the rows stay
    // under the pointer where they were.
}

int EffectListView::rowAt(QPoint point) const {
    const QModelIndex under = indexAt(point);
    // kRowCount, one past the last row, stands for a point under no row.
    return under.isValid() ? under.row() : runs::kRowCount;
}

void EffectListView::mouseMoveEvent(QMouseEvent* event) {
    panel_.EffectListBoxMouseMove(rowAt(event->position().toPoint()));
}

// Accepting the press keeps the base list from acting on it; the click takes effect on release.
void EffectListView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void EffectListView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    panel_.EffectListBoxMouseMove(rowAt(event->position().toPoint()));  // the row clicked, as hovering picks it
    panel_.EffectListBoxClick();
}

void EffectListView::leaveEvent(QEvent*) { panel_.HideList(); }

}  // namespace mq
