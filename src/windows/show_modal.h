// Shows a window of the program modally: the rest of the program takes no
// input until the window is closed, and the call returns then. Hiding the
// window for a while (a nested dialog, a stay-on-top change) does not end
// it. Idle runs inside, as in every modal window of the program.
#pragma once

class QWidget;

namespace mq {

void ShowModal(QWidget& window);

}  // namespace mq
