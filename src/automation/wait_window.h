// WaitWindow: the invisible wait window shown while the script runner waits
// for an effect's run to end: off screen, fully transparent and modal, so
// the script and the pictures cannot be changed under the run; Escape in it
// goes to the main window's key handler, which asks whether to stop.
#pragma once

#include <functional>

#include "windows/form_base.h"

class QKeyEvent;

namespace mq {

class WaitWindow final : public FormBase {
    Q_OBJECT
public:
    WaitWindow();

    // Shown without a loop of its own; the run goes on in the program's loop.
    void ShowWait();
    void EndWait();

    // The main window's key handler.
    std::function<void(QKeyEvent&)> ForwardKey;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace mq
