// Shows a window modally: the rest of the program takes no input until the
// window hides again. The event loop keeps running meanwhile (with idle, as
// in any modal window of the program).
#pragma once

class QWidget;

namespace mq {

void ShowModal(QWidget& window);

}  // namespace mq
