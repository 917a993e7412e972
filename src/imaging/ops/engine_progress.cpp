#include "imaging/ops/engine_progress.h"

#include <exception>
#include <stdexcept>

namespace mq {

ProgressRhythm::ProgressRhythm(std::initializer_list<Beat> beats) {
    if (beats.size() > kMaxBeats) throw std::length_error("a progress rhythm holds at most 6 beats");
    for (const Beat& beat : beats) {
        if (beat.period() < 1) throw std::invalid_argument("a beat's period must be at least 1");
        beats_[count_++] = beat;
    }
}

bool Holds(const RenderHost& host, When condition) {
    switch (condition) {
        case When::Always: return true;
        case When::OutsidePreview: return !host.previewMode();
        case When::WhileBusy: return host.busy();
        case When::OutsidePreviewAndRetouch: return !host.previewMode() && !host.manualBrushMode();
        case When::Never: return false;
    }
    return false;
}

EngineProgress::EngineProgress(RenderHost& host, int pass, int passes, int steps, ProgressRhythm rhythm)
    : host_(host),
      pass_(pass),
      passes_(passes),
      steps_(steps),
      rhythm_(rhythm),
      exceptionsAtStart_(std::uncaught_exceptions()) {}

EngineProgress::~EngineProgress() {
    if (endOnExit_ && !ended_ && std::uncaught_exceptions() == exceptionsAtStart_) end();
}

bool EngineProgress::step(int step, int shown) {
    for (const Beat& beat : rhythm_) {
        if (step % beat.period() != 0 || !Holds(host_, beat.condition())) continue;
        switch (beat.act()) {
            case Beat::Act::Report: report(shown); break;
            case Beat::Act::Pump: host_.pump(); break;
            case Beat::Act::Refresh: host_.refreshResult(); break;
            case Beat::Act::Stop:
                if (host_.stopRequested()) return false;
                break;
        }
    }
    return true;
}

void EngineProgress::begin(When condition) {
    if (Holds(host_, condition)) report(0);
}

void EngineProgress::end() {
    ended_ = true;
    host_.showProgress(101, 100, passes_, passes_);
}

void EngineProgress::report(int shown) { host_.showProgress(shown, steps_, pass_, passes_); }

}  // namespace mq
