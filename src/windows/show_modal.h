// Shows a window of the program modally: the rest of the program takes no
// input until the window is hidden again, and the call returns then. Idle
// runs inside, as in every modal window of the program.
#pragma once

class QWidget;

namespace mq {

void ShowModal(QWidget& window);

}  // namespace mq
