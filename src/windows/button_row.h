// A strip of a window holding push buttons side by side, each at least as
// wide as its caption needs in the language of the moment, so that a longer
// translation widens its button instead of losing letters.
#pragma once

#include <initializer_list>

#include <QRect>

class QPushButton;
class QWidget;

namespace mq {

enum class RowRoom {
    Shared,     // the strip's room beyond the captions' needs goes to the buttons
    BeforeThem  // the buttons keep to the strip's end, the room stays before them
};

// Puts `buttons` into a strip at `place` of `window`, at the strip's height.
void PlaceButtonRow(QWidget& window, QRect place, std::initializer_list<QPushButton*> buttons, RowRoom room);

}  // namespace mq
