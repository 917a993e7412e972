// The program's host as the pencil stroke cache's rotations see it:
// everything is passed on except the stop flag, which they never see raised,
// so that every stroke is turned whole; the flag itself stays as it is for
// the sketch to honour. A report of memory running out is passed on and
// noted.
#pragma once

#include "imaging/host.h"

namespace mq {

class StopShield : public RenderHost {
public:
    explicit StopShield(RenderHost& host) : host_(host) {}

    bool outOfMemory() const { return outOfMemory_; }

    bool previewMode() const override { return host_.previewMode(); }
    bool stopRequested() const override { return false; }
    bool busy() const override { return host_.busy(); }
    bool paintingFrame() const override { return host_.paintingFrame(); }
    bool manualBrushMode() const override { return host_.manualBrushMode(); }
    void pump() override { host_.pump(); }
    void letEventsIn() override { host_.letEventsIn(); }
    void showProgress(int step, int steps, int pass, int passes) override {
        host_.showProgress(step, steps, pass, passes);
    }
    Bitmap* previewPicture() override { return host_.previewPicture(); }
    void previewChanged() override { host_.previewChanged(); }
    void refreshResult() override { host_.refreshResult(); }
    void setBusyCursor(bool on) override { host_.setBusyCursor(on); }
    void reportOutOfMemory() override {
        outOfMemory_ = true;
        host_.reportOutOfMemory();
    }

private:
    RenderHost& host_;
    bool outOfMemory_ = false;
};

}  // namespace mq
