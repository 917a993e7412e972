// The flags that the windows, the drivers and the engines share during a run.
//
// One object holds them all; the windows own it and the program's render
// host reads it. `Busy` is only ever written through a BusyGuard, so an
// exception leaving a run can never leave the pictures locked.
#pragma once

namespace mq {

// Whether a run or long command owns the two pictures: read as a bool,
// written by BusyGuard alone.
class BusyFlag {
public:
    operator bool() const { return on_; }

private:
    friend class BusyGuard;
    bool on_ = false;
};

struct RunState {
    BusyFlag Busy;                  // a run or long command owns the two pictures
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
// also when the run ends by an exception. A run clears Busy at its last
// step through release(), whoever raised it before (a script's or a batch's
// draw waiting for the launcher); the guard then leaves it clear. A command
// that spans several events holds a std::optional<BusyGuard>.
class BusyGuard {
public:
    explicit BusyGuard(RunState& state) : state_(state), previous_(state.Busy) {
        state_.Busy.on_ = true;
    }
    ~BusyGuard() {
        if (!released_) state_.Busy.on_ = previous_;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    void release() {
        state_.Busy.on_ = false;
        released_ = true;
    }

    // Clears Busy whoever holds it, as a release would: the idle after a run
    // and a run that cannot start.
    static void ReleaseAll(RunState& state) { state.Busy.on_ = false; }

private:
    RunState& state_;
    bool previous_;
    bool released_ = false;
};

}  // namespace mq
