// The flags that the windows, the drivers and the engines share during a run.
//
// One object holds them all; the windows own it and the program's render
// host reads it. `Busy` is only ever set through a BusyGuard, so an exception
// leaving a run can never leave the pictures locked.
#pragma once

namespace mq {

struct RunState {
    bool Busy = false;              // a run or long command owns the two pictures
    bool CancelRequested = false;   // the program-wide stop flag
    bool BatchCancelled = false;    // the batch window's Cancel, or memory ran out
    int PreviewEffect = 0;          // effect the live preview or a retouch stroke renders, 0 = none
    bool PreviewRunning = false;    // a live preview renders, also one of effect 0
    bool PaintingFrame = false;     // a brush-stroke frame is being painted
    bool ManualBrushMode = false;   // the retouch brush is active
    bool StrokeRendering = false;   // a retouch stroke renders, also one of effect 0
    bool ShowPanelWhenIdle = false; // the next idle shows the settings panel again
    bool FreshSource = false;       // a new source arrived and no run has finished since
};

// Sets Busy for its lifetime and restores the earlier value when it ends,
// also when the run ends by an exception. A run may clear Busy early through
// release(); the guard then leaves it clear.
class BusyGuard {
public:
    explicit BusyGuard(RunState& state) : state_(state), previous_(state.Busy) {
        state_.Busy = true;
    }
    ~BusyGuard() {
        if (!released_) state_.Busy = previous_;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // The run's last step clears Busy before the text tool runs.
    void release() {
        state_.Busy = false;
        released_ = true;
    }

private:
    RunState& state_;
    bool previous_;
    bool released_ = false;
};

}  // namespace mq
