// AppIdle: the application's idle handler. Its first run completes the
// start-up (settings file, language, style, seed, window placement) and
// shows the main window; every run, the first included, does the main
// window's housekeeping.
#pragma once

#include "windows/program_context.h"

namespace mq {

class AppIdle {
public:
    explicit AppIdle(ProgramContext& program) : program_(program) {}

    void operator()();

private:
    void FirstIdle();
    void ShowMainWindow();

    ProgramContext& program_;
    // The first idle runs once, also when one of its steps fails.
    bool firstIdleDone_ = false;
};

}  // namespace mq
