// The main window's progress report, computed here and shown by a display
// the program supplies (bar, percentage, taskbar, menu swap, marker).
#pragma once

namespace mq {

class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;

    virtual bool busy() const = 0;
    virtual bool paintingFrame() const = 0;
    virtual bool stopRequested() const = 0;

    virtual void begin() = 0;               // status line, marker and menu out; bar in
    virtual void position(int percent) = 0;  // bar, label and taskbar at 0..100
    virtual void end() = 0;                 // bar out; status line, marker and menu back
    virtual int stopAtPercent() const = 0;
    // The run reached the stop-at-percent marker; the program asks (outside
    // batch processing) and raises the stop flag.
    virtual void stopPercentReached(int percent) = 0;
};

// The percentage the bar shows for step Step of Steps within pass Pass of
// Passes: (Step * 101 div Steps + (Pass - 1) * 100) div Passes, kept within
// 0..100 as the bar keeps it. A pass with no steps (Steps <= 0) counts as
// complete. Passes must not be 0.
int ProgressPercent(int step, int steps, int pass, int passes);

// Acts only while busy, with Passes not 0 and no frame being painted. Step 0
// of pass 1 starts the display; the last step of the last pass ends it; in
// between a percentage at or above the marker reports the marker reached.
void ShowProgress(ProgressDisplay& display, int step, int steps, int pass, int passes);

}  // namespace mq
