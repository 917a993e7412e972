#include "windows/button_row.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace mq {

// The strip is a child of the window and lays the buttons out with 5 px gaps; every button takes
// the strip's height.
void PlaceButtonRow(QWidget& window, QRect place, std::initializer_list<QPushButton*> buttons, RowRoom room) {
    auto* strip = new QWidget(&window);
    strip->setGeometry(place);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    // A leading stretch absorbs the spare width and pushes the buttons to the strip's right end.
    if (room == RowRoom::BeforeThem) row->addStretch(1);
    for (QPushButton* button : buttons) {
        button->setFixedHeight(place.height());
        // With stretch factor 1 the buttons share the spare width; with 0 they keep the width
        // their captions need.
        row->addWidget(button, room == RowRoom::Shared ? 1 : 0);
    }
}

}  // namespace mq
