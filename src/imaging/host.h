// What an engine may ask of the program around it.
//
// Engines never see a window. They read the run flags, pump events in their
// long loops, report progress and draw into the settings panel's preview only
// through the host they are given. The program's host forwards to the main
// window and the panel; mq-render and the benchmarks use a headless one; tests
// use a recording host.
#pragma once

#include "imaging/picture.h"

namespace mq {

class RenderHost {
public:
    virtual ~RenderHost() = default;

    // Run state the engines read.
    virtual bool previewMode() const = 0;      // the settings panel is visible
    virtual bool stopRequested() const = 0;    // the program-wide stop flag
    virtual bool busy() const = 0;             // a run or long command owns the pictures
    virtual bool paintingFrame() const = 0;    // a brush-stroke frame is being painted
    virtual bool manualBrushMode() const = 0;  // the retouch brush is active

    // Processes pending events; never runs the idle handler.
    virtual void pump() = 0;
    // Lets the program handle its pending events inside a long stretch of an
    // engine's work that has no pump of its own, so that the window repaints
    // and sees a stop; the program's hosts take it for a pump, the tests'
    // recording hosts count it apart from the engine's own pumps.
    virtual void letEventsIn() { pump(); }

    // Step Step of Steps within pass Pass of Passes; the program's host hands
    // it to ShowProgress (imaging/ops/progress.h) with the main window's
    // progress display.
    virtual void showProgress(int step, int steps, int pass, int passes) = 0;

    // The settings panel's 200 x 200 preview picture, or nullptr when there
    // is none; previewChanged() asks for it to be shown again.
    virtual Bitmap* previewPicture() = 0;
    virtual void previewChanged() = 0;

    // Repaint the result pane with the picture as far as it got.
    virtual void refreshResult() = 0;
    // The hourglass cursor of the long filters.
    virtual void setBusyCursor(bool on) = 0;
    // An operation ran out of memory: the program stops the run and the
    // batch, ends the progress display and tells the user.
    virtual void reportOutOfMemory() = 0;
};

}  // namespace mq
