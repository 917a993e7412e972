// The program's side of the frame tools: the host the brush-stroke frame's
// strokes are painted through, the flags it sets meanwhile, and the tools
// the last step of a run hands the frame step.
#pragma once

#include <cstdint>
#include <memory>

#include "imaging/finish/frame_tools.h"
#include "runtime/clocked_pump.h"
#include "runtime/run_state.h"

namespace mq {

struct ProgramContext;

// The run flags of the program as a host: preview mode while the settings
// panel shows, the stop flag, pumping; progress stays silent (a frame is
// being painted), the hourglass is the frame step's own, and running out of
// memory stops the run.
class FrameProgramHost final : public RenderHost {
public:
    explicit FrameProgramHost(ProgramContext& program);
    bool previewMode() const override;
    bool stopRequested() const override;
    bool busy() const override;
    bool paintingFrame() const override;
    bool manualBrushMode() const override;
    void pump() override { events_.pump(); }
    void showProgress(int, int, int, int) override {}
    Bitmap* previewPicture() override { return nullptr; }
    void previewChanged() override {}
    void refreshResult() override {}
    void setBusyCursor(bool) override {}
    void reportOutOfMemory() override;

private:
    ProgramContext& program_;
    ClockedPump events_;
};

// Sets `Busy` and `PaintingFrame` for its lifetime and gives back the values
// it found; with `keepGenerator` also the program's generator's state (the
// preview's strokes leave no trace in the runs' draws).
class FramePaintingScope {
public:
    FramePaintingScope(ProgramContext& program, bool keepGenerator);
    ~FramePaintingScope();
    FramePaintingScope(const FramePaintingScope&) = delete;
    FramePaintingScope& operator=(const FramePaintingScope&) = delete;

private:
    ProgramContext& program_;
    BusyGuard busy_;
    bool paintingFrame_, keepGenerator_;
    std::uint32_t seed_;
};

// The strokes of the brush-stroke frame painted by the program: the
// program's generator and caches, the source's mean colour.
class ProgramStrokePainter {
public:
    ProgramStrokePainter(ProgramContext& program, Rgb fill);
    FrameStrokePainter& painter() { return *painter_; }

private:
    FrameProgramHost host_;
    Bitmap workingTip_;
    std::unique_ptr<FrameStrokePainter> painter_;
};

// The frame tools of a run's last step: the frames window's picture frames
// (FramesWindow.AddFrame, FramesWindow.AddColorFrame) and values and, around the
// brush-stroke edges, the wait picture, the hourglass and the flags of a
// frame being painted.
class ProgramFrameTools final : public PictureFrameTools {
public:
    ProgramFrameTools(ProgramContext& program, const FrameWindowValues& values);
    ~ProgramFrameTools() override;
    void addFrame(Bitmap& result, int number) override;
    void addColorFrame(Bitmap& result, int number) override;
    // The painter is made when the brush-stroke edges begin.
    bool canPaintStrokes() const override { return true; }
    void beginStrokeEdges() override;
    void endStrokeEdges() override;

private:
    ProgramContext& program_;
    Rgb fill_;
    std::unique_ptr<ProgramStrokePainter> strokes_;
    std::unique_ptr<FramePaintingScope> painting_;
};

}  // namespace mq
