// The host of a preview rendered without the settings panel (mq-render's
// preview:N, the benchmarks): the run's own host with preview mode on and a
// 200 x 200 preview picture of its own, into which the engines draw their
// intermediate pictures and progress line as they would into the panel's.
#pragma once

#include "imaging/host.h"
#include "imaging/previews/live_preview.h"

namespace mq {

class PreviewHost final : public RenderHost {
public:
    explicit PreviewHost(RenderHost& run) : run_(run) { picture_.fill(255); }

    bool previewMode() const override { return true; }
    bool stopRequested() const override { return run_.stopRequested(); }
    bool busy() const override { return run_.busy(); }
    bool paintingFrame() const override { return run_.paintingFrame(); }
    bool manualBrushMode() const override { return run_.manualBrushMode(); }
    void pump() override { run_.pump(); }
    void letEventsIn() override { run_.letEventsIn(); }
    void showProgress(int step, int steps, int pass, int passes) override {
        run_.showProgress(step, steps, pass, passes);
    }
    Bitmap* previewPicture() override { return &picture_; }
    void previewChanged() override { ++changes_; }
    void refreshResult() override { run_.refreshResult(); }
    void setBusyCursor(bool on) override { run_.setBusyCursor(on); }
    void reportOutOfMemory() override { run_.reportOutOfMemory(); }

    Bitmap& picture() { return picture_; }
    int changes() const { return changes_; }

private:
    RenderHost& run_;
    Bitmap picture_{kPreviewSide, kPreviewSide};
    int changes_ = 0;
};

}  // namespace mq
