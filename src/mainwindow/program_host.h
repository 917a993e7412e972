// The host the engines of a run talk to in the program: the run flags, the
// pump, the main window's progress display, the hourglass and the result
// pane. A retouch stroke's host repaints the pane at the zoom the user has
// set instead of fitting the result to its picture.
#pragma once

#include <cstdint>

#include "imaging/host.h"
#include "mainwindow/framed_paints.h"
#include "runtime/clocked_pump.h"
#include "runtime/interval_gate.h"
#include "runtime/run_state.h"

namespace mq {

class MainWindow;

class ProgramHost : public RenderHost {
public:
    explicit ProgramHost(MainWindow& main) : ProgramHost(main, true) {}
    ~ProgramHost() override;
    ProgramHost(const ProgramHost&) = delete;
    ProgramHost& operator=(const ProgramHost&) = delete;

    bool previewMode() const override;
    bool stopRequested() const override { return run_.CancelRequested; }
    bool busy() const override { return run_.Busy; }
    bool paintingFrame() const override { return run_.PaintingFrame; }
    bool manualBrushMode() const override { return run_.ManualBrushMode; }
    void pump() override { events_.pump(); }
    void showProgress(int step, int steps, int pass, int passes) override;
    Bitmap* previewPicture() override { return nullptr; }
    void previewChanged() override {}
    // The pane repaints at the next frame: an engine refreshing many times a
    // frame costs one repaint. A refresh still waiting when the run ends
    // repaints with the events handled after it.
    void refreshResult() override { refreshPending_ = true; }

    // The window paints at most once a frame during a run: at the first pump
    // that runs the event loop this long after the last frame.
    static constexpr std::int64_t kFrameMs = 40;
    void setBusyCursor(bool on) override;
    void reportOutOfMemory() override;

    // The result component takes its picture's size (the run's view is at
    // 100 %).
    static void FitResultSize(MainWindow& main);

protected:
    // `fitsResult`: a refresh fits the result component to its picture.
    ProgramHost(MainWindow& main, bool fitsResult);

    MainWindow& main_;

private:
    // The events of a pump that runs the event loop: with a frame when one
    // is due, and the repaint of a refresh; otherwise the window's paints
    // wait for the next frame.
    void handleEvents();
    // Asks the result pane for the repaint of a refresh.
    void repaintResult();

    const bool fitsResult_;
    RunState& run_;
    FramedPaints paints_;
    ClockedPump events_;
    int cursors_ = 0;
    bool refreshPending_ = false;
    IntervalGate frames_{kFrameMs};
};

class StrokeHost final : public ProgramHost {
public:
    explicit StrokeHost(MainWindow& main) : ProgramHost(main, false) {}
};

}  // namespace mq
