/*
 * Connects the frame tools to the program: a render host reading the program's run flags, a scope
 * that marks a frame as being painted and puts the flags back, a stroke painter built on the
 * program's generator and caches, and the frame tools of a run's last step. beginStrokeEdges and
 * endStrokeEdges bracket the brush-stroke edges: the first covers the result, shows the hourglass,
 * opens the scope and makes the painter; the second undoes these steps in reverse order. Picture
 * and coloured frames go through the frames window when it exists, otherwise through the base
 * tools.
 */
#include "tools/frame_strokes.h"

#include <QApplication>
#include <QLabel>

#include "imaging/resources/catalogue.h"
#include "runtime/idle.h"
#include "tools/frames_window.h"
#include "windows/finishing_choices.h"
#include "windows/program_context.h"
#include "windows/two_pictures.h"

namespace mq {

FrameProgramHost::FrameProgramHost(ProgramContext& program) : program_(program), events_(program.clock, Pump) {}

// Preview mode means the finishing panel exists and is currently shown.
bool FrameProgramHost::previewMode() const {
    const FinishingChoices* panel = program_.forms.finishing;
    return panel && panel->PanelShown();
}

bool FrameProgramHost::stopRequested() const { return program_.run.CancelRequested; }
bool FrameProgramHost::busy() const { return program_.run.Busy; }
bool FrameProgramHost::paintingFrame() const { return program_.run.PaintingFrame; }
bool FrameProgramHost::manualBrushMode() const { return program_.run.ManualBrushMode; }

// Running out of memory becomes a cancel request, so the run stops just as it does when the user
// stops it.
void FrameProgramHost::reportOutOfMemory() { program_.run.CancelRequested = true; }

FramePaintingScope::FramePaintingScope(ProgramContext& program, bool keepGenerator)
    : program_(program), busy_(program.run), paintingFrame_(program.run.PaintingFrame),
      keepGenerator_(keepGenerator), seed_(program.random.seed()) {
    program_.run.PaintingFrame = true;
}

FramePaintingScope::~FramePaintingScope() {
    // Restores the flag found at construction, so nested scopes leave an outer one's true value
    // alone; busy_ is destroyed after this body.
    program_.run.PaintingFrame = paintingFrame_;
    // Without keepGenerator the strokes' draws stay in the generator's sequence.
    if (keepGenerator_) program_.random.setSeed(seed_);
}

ProgramStrokePainter::ProgramStrokePainter(ProgramContext& program, Rgb fill) : host_(program) {
    // With no pictures window the painter gets a default-built mean colour.
    const MeanColour mean = program.forms.pictures ? program.forms.pictures->SourceMean() : MeanColour{};
    // workingTip_ and host_ are declared before painter_, so both exist when the painter is built
    // here and outlive it.
    const BrushTipPictures tips{resources::FindPicture("brush.tips"), nullptr, workingTip_};
    painter_ = std::make_unique<FrameStrokePainter>(RunContext{host_, program.random, program.engineCaches}, tips,
                                                    mean, fill);
}

ProgramFrameTools::ProgramFrameTools(ProgramContext& program, const FrameWindowValues& values)
    : PictureFrameTools(values), program_(program), fill_(values.fill) {}

ProgramFrameTools::~ProgramFrameTools() = default;

void ProgramFrameTools::addFrame(Bitmap& result, int number) {
    // The frames window uses its own frame numbers' pictures and offsets; the base tools are the
    // fallback when it is absent.
    if (FramesWindow* frames = program_.forms.frames) frames->AddFrame(result, number);
    else PictureFrameTools::addFrame(result, number);
}

void ProgramFrameTools::addColorFrame(Bitmap& result, int number) {
    if (FramesWindow* frames = program_.forms.frames) frames->AddColorFrame(result, number);
    else PictureFrameTools::addColorFrame(result, number);
}

void ProgramFrameTools::beginStrokeEdges() {
    if (TwoPictures* main = program_.forms.pictures) {
        main->CoverResult(true);
        main->ShowWaitPicture(true);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // keepGenerator is false: the strokes of a run's frame keep drawing from the run's generator.
    painting_ = std::make_unique<FramePaintingScope>(program_, false);
    strokes_ = std::make_unique<ProgramStrokePainter>(program_, fill_);
    // strokes_ stays alive after endStrokeEdges, so the pointer given here stays valid until the
    // next begin or destruction.
    setPainter(&strokes_->painter());
}

void ProgramFrameTools::endStrokeEdges() {
    // Closing the scope first puts back PaintingFrame and Busy before the cursor and pictures are
    // restored.
    painting_.reset();
    QApplication::restoreOverrideCursor();
    if (TwoPictures* main = program_.forms.pictures) {
        main->ShowWaitPicture(false);
        main->CoverResult(false);
    }
}

}  // namespace mq
