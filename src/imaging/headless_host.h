// The host of runs without a window (mq-render, benchmarks): no panel, no
// progress display, nothing to pump, never asked to stop. A run that runs
// out of memory is remembered so the caller can report it.
#pragma once

#include "imaging/host.h"

namespace mq {

class HeadlessHost : public RenderHost {
public:
    bool previewMode() const override { return false; }
    bool stopRequested() const override { return stopped_; }
    bool busy() const override { return false; }
    bool paintingFrame() const override { return false; }
    bool manualBrushMode() const override { return false; }
    void pump() override {}
    void showProgress(int, int, int, int) override {}
    Bitmap* previewPicture() override { return nullptr; }
    void previewChanged() override {}
    void refreshResult() override {}
    void setBusyCursor(bool) override {}
    void reportOutOfMemory() override {
        outOfMemory_ = true;
        stopped_ = true;
    }

    bool outOfMemory() const { return outOfMemory_; }

private:
    bool stopped_ = false;
    bool outOfMemory_ = false;
};

}  // namespace mq
