// SIGTERM and SIGINT (a desktop session ending, Ctrl+C in a terminal) end
// the program the way closing its main window does, so its settings are
// kept; the handler runs in the event loop, not inside the signal.
#pragma once

#include <functional>

namespace mq {

// Call once, with the event loop's thread; later calls replace the handler.
void OnQuitSignal(std::function<void()> handler);

}  // namespace mq
