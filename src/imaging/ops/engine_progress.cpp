/*
 * Carries out an EngineProgress's beats on the host. step walks the rhythm in order and skips a
 * beat whose period does not divide the step or whose condition fails. begin, complete and end
 * send the opening report, the closing report and the end marker. The destructor sends the marker
 * only when asked to.
 */
#include "imaging/ops/engine_progress.h"

#include <exception>

#include "imaging/ops/preview.h"

namespace mq {

bool Holds(const RenderHost& host, When condition) {
    switch (condition) {
        case When::Always: return true;
        case When::OutsidePreview: return !host.previewMode();
        case When::InPreview: return host.previewMode();
        case When::WhileBusy: return host.busy();
        case When::OutsidePreviewAndRetouch: return !host.previewMode() && !host.manualBrushMode();
        case When::Never: return false;
    }
    // Reached only for a value outside the named conditions.
    return false;
}

EngineProgress::EngineProgress(RenderHost& host, int pass, int passes, int steps, ProgressRhythm rhythm,
                               PreviewDrawing preview)
    : host_(host),
      pass_(pass),
      passes_(passes),
      steps_(steps),
      rhythm_(rhythm),
      preview_(preview),
      exceptionsAtStart_(std::uncaught_exceptions()) {
    if (preview.divisor < 1) throw std::invalid_argument("a preview line's divisor must be at least 1");
}

EngineProgress::~EngineProgress() {
    // Comparing with the count taken at construction lets an object built while another exception
    // unwinds still end. One abandoned by its own engine's exception does not.
    if (endOnExit_ && !ended_ && std::uncaught_exceptions() == exceptionsAtStart_) end();
}

bool EngineProgress::step(int step, int shown) {
    for (const Beat& beat : rhythm_) {
        // Step 0 is a multiple of every period, so each beat whose condition holds acts at step 0.
        if (step % beat.period() != 0 || !Holds(host_, beat.condition())) continue;
        switch (beat.act()) {
            case Beat::Act::Report: report(shown); break;
            case Beat::Act::Pump: pumpEvents(); break;
            case Beat::Act::LetIn: host_.letEventsIn(); break;
            case Beat::Act::Refresh: refresh(); break;
            case Beat::Act::Stop:
                if (stopped()) return false;
                break;
            case Beat::Act::Show:
            case Beat::Act::Line: drawPreview(beat.act(), step); break;
        }
    }
    return true;
}

void EngineProgress::begin(When condition) {
    if (Holds(host_, condition)) report(0);
}

void EngineProgress::complete(When condition) {
    if (Holds(host_, condition)) host_.showProgress(100, 100, pass_, passes_);
}

void EngineProgress::end(When condition) {
    // ended_ is set before the condition test, so a suppressed end marker still keeps the
    // destructor from sending one.
    ended_ = true;
    if (Holds(host_, condition)) host_.showProgress(101, 100, passes_, passes_);
}

void EngineProgress::report(int shown) { host_.showProgress(shown, steps_, pass_, passes_); }

void EngineProgress::drawPreview(Beat::Act act, int step) {
    if (act == Beat::Act::Show) {
        if (preview_.picture) ShowInPreview(host_, *preview_.picture);
        return;
    }
    // The product is taken in 64 bits. For example, offset 2, scale 100 and divisor 8 at step 5
    // draw 2 + 500 / 8 = 64 pixels.
    DrawPreviewProgress(host_, preview_.offset + static_cast<int>(step * preview_.scale / preview_.divisor));
}

}  // namespace mq
