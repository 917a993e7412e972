// A host for engine tests: its flags are set by the test, it counts pumps,
// collects progress calls and raises the stop flag at a chosen pump. The
// events it lets in inside long stretches are counted apart and change
// nothing but the stop flag, when a test has it raised there.
#pragma once

#include <vector>

#include "imaging/host.h"

namespace mq::test {

struct ProgressCall {
    int step, steps, pass, passes;
    bool operator==(const ProgressCall&) const = default;
};

class RecordingHost : public RenderHost {
public:
    // Flags the engine reads; set them before the run.
    bool preview = false;
    bool isBusy = false;
    bool frame = false;
    bool manualBrush = false;
    bool stop = false;
    // When > 0, the stop flag rises during that pump (1 = the first pump).
    int stopAtPump = 0;
    // When > 0, the stop flag rises as the events are let in that time.
    int stopAtLetIn = 0;

    // What the engine did.
    int pumps = 0;
    int eventsLetIn = 0;
    std::vector<ProgressCall> progress;
    int previewChanges = 0;
    int resultRefreshes = 0;
    int busyCursorChanges = 0;
    bool busyCursor = false;
    int outOfMemoryReports = 0;
    Bitmap previewBitmap{200, 200};

    bool previewMode() const override { return preview; }
    bool stopRequested() const override { return stop; }
    bool busy() const override { return isBusy; }
    bool paintingFrame() const override { return frame; }
    bool manualBrushMode() const override { return manualBrush; }
    void pump() override {
        ++pumps;
        if (stopAtPump > 0 && pumps == stopAtPump) stop = true;
    }
    void letEventsIn() override {
        ++eventsLetIn;
        if (stopAtLetIn > 0 && eventsLetIn == stopAtLetIn) stop = true;
    }
    void showProgress(int step, int steps, int pass, int passes) override {
        progress.push_back({step, steps, pass, passes});
    }
    Bitmap* previewPicture() override { return &previewBitmap; }
    void previewChanged() override { ++previewChanges; }
    void refreshResult() override { ++resultRefreshes; }
    void setBusyCursor(bool on) override {
        ++busyCursorChanges;
        busyCursor = on;
    }
    void reportOutOfMemory() override {
        ++outOfMemoryReports;
        stop = true;
    }
};

}  // namespace mq::test
