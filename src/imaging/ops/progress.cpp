/*
 * Turns a step within a pass into a bar percentage and drives a ProgressDisplay through begin,
 * position, a stop-at-percent report and end.
 */
#include "imaging/ops/progress.h"

#include <algorithm>

namespace mq {

namespace {

bool PassComplete(int step, int steps) { return steps <= 0 || step >= steps; }

}  // namespace

int ProgressPercent(int step, int steps, int pass, int passes) {
    // Example: step 50 of 100 in pass 2 of 2 gives 50 * 101 div 100 = 50, then (50 + 100) div 2 =
    // 75. A full single pass gives 101, which the clamp cuts to 100.
    const long long stepPart = steps <= 0 ? 100 : static_cast<long long>(step) * 101 / steps;
    const long long percent = (stepPart + (static_cast<long long>(pass) - 1) * 100) / passes;
    return static_cast<int>(std::clamp<long long>(percent, 0, 100));
}

void ShowProgress(ProgressDisplay& display, int step, int steps, int pass, int passes) {
    if (!display.busy() || passes == 0 || display.paintingFrame()) return;
    if (step == 0 && pass == 1) display.begin();
    const bool lastPass = pass >= passes;
    // Every call except the completed last pass only moves the bar.
    if (!PassComplete(step, steps) || !lastPass) {
        const int percent = ProgressPercent(step, steps, pass, passes);
        display.position(percent);
        // A completed earlier pass moves the bar but never reports the marker.
        if (!PassComplete(step, steps) && percent >= display.stopAtPercent() &&
            !display.stopRequested())
            display.stopPercentReached(percent);
        return;
    }
    display.end();
}

}  // namespace mq
