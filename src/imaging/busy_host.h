// A host that tells its engines a run owns the pictures, as the program's
// does while a driver runs, and otherwise passes everything to the host it
// wraps. mq-render and the benchmarks run whole effects through it, so that
// engines which behave differently while Busy is set draw as in a full run.
#pragma once

#include "imaging/host.h"

namespace mq {

class BusyHost : public RenderHost {
public:
    explicit BusyHost(RenderHost& inner) : inner_(inner) {}

    bool previewMode() const override { return inner_.previewMode(); }
    bool stopRequested() const override { return inner_.stopRequested(); }
    bool busy() const override { return true; }
    bool paintingFrame() const override { return inner_.paintingFrame(); }
    bool manualBrushMode() const override { return inner_.manualBrushMode(); }
    void pump() override { inner_.pump(); }
    void letEventsIn() override { inner_.letEventsIn(); }
    void showProgress(int step, int steps, int pass, int passes) override {
        inner_.showProgress(step, steps, pass, passes);
    }
    Bitmap* previewPicture() override { return inner_.previewPicture(); }
    void previewChanged() override { inner_.previewChanged(); }
    void refreshResult() override { inner_.refreshResult(); }
    void setBusyCursor(bool on) override { inner_.setBusyCursor(on); }
    void reportOutOfMemory() override { inner_.reportOutOfMemory(); }

private:
    RenderHost& inner_;
};

}  // namespace mq
