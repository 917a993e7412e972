// The run's progress on the desktop's taskbar entry of the program, where
// the desktop offers it: the launcher-entry signal on the session bus, which
// docks and task bars that show progress listen to. Where nobody listens,
// or there is no session bus, nothing happens.
#pragma once

namespace mq {

class TaskbarProgress {
public:
    virtual ~TaskbarProgress() = default;
    // Shows `percent` (0..100) as normal progress on the entry.
    virtual void show(int percent) = 0;
    // No progress on the entry any more.
    virtual void clear() = 0;
};

// The program's taskbar entry ("marbeloquint.desktop").
TaskbarProgress& DesktopTaskbarProgress();

}  // namespace mq
