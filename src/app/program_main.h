// The program body: application set-up, the splash, the windows in their
// order, the fade, and the event loop with the main window still hidden.
#pragma once

namespace mq {

int ProgramMain(int argc, char** argv);

}  // namespace mq
