// How an engine meets the program while it works: one object per pass that
// holds the engine's rhythm of reporting progress, pumping events,
// repainting the result pane and testing the stop flag.
//
// An engine builds it once before its loop and calls step(i) at every step:
//
//     EngineProgress progress(host, 1, 1, h - 2,
//                             {Beat::Report(), Beat::Pump().outsidePreview(), Beat::Stop()});
//     for (int y = 1; y < h; ++y) {
//         if (!progress.step(y - 1)) return;  // stopped: the picture as far as it got
//         DrawRow(...);
//     }
//
// The rhythm lists the beats in the order they happen at a step. Each beat
// acts on the steps whose number is a multiple of its period (every(n)) and
// only while its condition holds; the condition is read from the host when
// the beat is reached, so a beat after a pump sees what the pump changed.
// A stop beat that finds the stop flag raised ends the step at once and
// step() answers false; the beats after it do not act. A rhythm without a
// stop beat never stops the engine.
//
// Between its loops an engine acts once, outside the rhythm, through the
// same object: report(), pumpEvents(), refresh() and stopped(); complete()
// is the pass's closing report, 100 of 100. An engine that reports nothing
// of its own but pumps or tests the stop flag between its stages builds the
// object on the host alone (pass 1 of 1, no rhythm). Nothing else in the
// picture library calls the host's progress methods (a test keeps it so).
//
// The end marker, a report of step 101 of 100 in the last pass, closes the
// program's progress display; end() sends it, and endOnEveryExit() makes the
// destructor send it for every exit that has not sent it (but not while an
// exception leaves the engine). No engine writes it by hand.
//
// Engines that draw into the settings panel's preview while they work name
// what they draw there: the picture a show beat stretches into the preview
// (ShowInPreview) and the length of the progress line a line beat draws
// across its two bottom rows (DrawPreviewProgress), both at the steps their
// beats act on, interleaved with the other beats in the rhythm's order.
//
// Progress reports reach the host's showProgress, which the program hands
// to ShowProgress (progress.h) with the main window's display.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "imaging/host.h"

namespace mq {

// When a beat acts, read from the host as the beat is reached.
enum class When {
    Always,
    OutsidePreview,             // the settings panel is hidden
    InPreview,                  // the settings panel is shown
    WhileBusy,                  // a run owns the pictures
    OutsidePreviewAndRetouch,   // the panel is hidden and the retouch brush is off
    Never,
};

// One thing an engine does between its steps, on a period and a condition.
class Beat {
public:
    enum class Act { Report, Pump, Refresh, Stop, Show, Line, LetIn };

    constexpr Beat() = default;  // a report at every step

    // showProgress(step, steps, pass, passes).
    static constexpr Beat Report() { return Beat(Act::Report); }
    // host.pump(): the program handles its pending events.
    static constexpr Beat Pump() { return Beat(Act::Pump); }
    // host.refreshResult(): the result pane shows the picture as far as it got.
    static constexpr Beat Refresh() { return Beat(Act::Refresh); }
    // Tests the stop flag; a raised flag ends the step and step() answers false.
    static constexpr Beat Stop() { return Beat(Act::Stop); }
    // ShowInPreview of the engine's picture (PreviewDrawing::picture).
    static constexpr Beat Show() { return Beat(Act::Show); }
    // DrawPreviewProgress with the line's length at this step (PreviewDrawing).
    static constexpr Beat Line() { return Beat(Act::Line); }
    // host.letEventsIn(): the program's events in a long stretch that has no
    // pump of its own.
    static constexpr Beat LetIn() { return Beat(Act::LetIn); }

    // Acts on steps that are multiples of `period` (1, the default, is every step).
    constexpr Beat every(int period) const { return with(period, when_); }
    constexpr Beat when(When condition) const { return with(period_, condition); }
    constexpr Beat outsidePreview() const { return when(When::OutsidePreview); }
    constexpr Beat inPreview() const { return when(When::InPreview); }
    constexpr Beat whileBusy() const { return when(When::WhileBusy); }
    // The beat is part of the rhythm only when `wanted` holds (a setting of
    // the engine that decides it once at its start).
    constexpr Beat onlyIf(bool wanted) const { return wanted ? *this : when(When::Never); }

    constexpr Act act() const { return act_; }
    constexpr int period() const { return period_; }
    constexpr When condition() const { return when_; }

private:
    constexpr explicit Beat(Act act) : act_(act) {}
    constexpr Beat with(int period, When condition) const {
        Beat b = *this;
        b.period_ = period;
        b.when_ = condition;
        return b;
    }

    Act act_ = Act::Report;
    int period_ = 1;
    When when_ = When::Always;
};

// The beats of one step in the order they happen; at most kMaxBeats.
class ProgressRhythm {
public:
    static constexpr int kMaxBeats = 6;

    constexpr ProgressRhythm() = default;  // no beats: nothing happens between steps
    // Throws std::length_error for more than kMaxBeats beats and
    // std::invalid_argument for a period below 1.
    constexpr ProgressRhythm(std::initializer_list<Beat> beats) {
        if (beats.size() > kMaxBeats) throw std::length_error("a progress rhythm holds at most 6 beats");
        for (const Beat& beat : beats) {
            if (beat.period() < 1) throw std::invalid_argument("a beat's period must be at least 1");
            beats_[count_++] = beat;
        }
    }

    constexpr const Beat* begin() const { return beats_.data(); }
    constexpr const Beat* end() const { return beats_.data() + count_; }

private:
    std::array<Beat, kMaxBeats> beats_{};
    int count_ = 0;
};

// True when `condition` holds on the host now.
bool Holds(const RenderHost& host, When condition);

// What the preview beats draw: `picture` for a show beat (none: it shows
// nothing), and for a line beat at step i a line of offset + i x scale div
// divisor pixels (64-bit, so i x scale may pass 32 bits).
struct PreviewDrawing {
    const Bitmap* picture = nullptr;
    int offset = 0;
    std::int64_t scale = 0;
    std::int64_t divisor = 1;
};

class EngineProgress {
public:
    // Step `step` of `steps` in pass `pass` of `passes`, on `rhythm`, with
    // `preview` for its preview beats. Throws std::invalid_argument for a
    // line divisor below 1.
    EngineProgress(RenderHost& host, int pass, int passes, int steps, ProgressRhythm rhythm,
                   PreviewDrawing preview = {});
    // Pass 1 of 1 without steps or beats, for the one-off acts and the end
    // marker of a one-pass display.
    explicit EngineProgress(RenderHost& host) : EngineProgress(host, 1, 1, 0, {}) {}
    ~EngineProgress();
    EngineProgress(const EngineProgress&) = delete;
    EngineProgress& operator=(const EngineProgress&) = delete;

    // Runs the beats due at step `step`; a report shows `step`. False when
    // a stop beat found the stop flag raised.
    bool step(int step) { return this->step(step, step); }
    // The same, counting the beats on `step` but reporting `shown`: for an
    // engine whose reported step is not its loop counter (a scaled row, a
    // row of a later round).
    bool step(int step, int shown);

    // The opening report, step 0, when `condition` holds; it opens the
    // program's display in pass 1.
    void begin(When condition = When::Always);
    // The pass's closing report, step 100 of 100 whatever its steps, when
    // `condition` holds; in the last pass it ends the program's display.
    void complete(When condition = When::Always);

    // One act now, outside the rhythm and whatever the step: a report of
    // `shown`, a pump, a repaint of the result pane, the stop test (true
    // when the stop flag is raised).
    void report(int shown);
    void pumpEvents() { host_.pump(); }
    // The events let in between two stages of a long stretch, outside the
    // preview (whose crops take little time). False when a stop was asked
    // (tested only where the events were let in), for an engine that may end
    // there.
    bool admitEvents() {
        if (host_.previewMode()) return true;
        host_.letEventsIn();
        return !stopped();
    }
    void refresh() { host_.refreshResult(); }
    bool stopped() const { return host_.stopRequested(); }

    // The end marker, step 101 of 100 in pass `passes` of `passes`, when
    // `condition` holds; the pass has ended either way.
    void end(When condition = When::Always);
    // The destructor sends the end marker unless end() has run or an
    // exception is leaving the engine.
    void endOnEveryExit() { endOnExit_ = true; }

private:
    void drawPreview(Beat::Act act, int step);

    RenderHost& host_;
    int pass_, passes_, steps_;
    ProgressRhythm rhythm_;
    PreviewDrawing preview_;
    bool endOnExit_ = false;
    bool ended_ = false;
    int exceptionsAtStart_;
};

// The events a whole-picture loop lets in every `period` of its rows (or
// columns) outside the preview, for an operation that may be handed a host:
// without one it lets nothing in. at() is false when a stop was asked as the
// events were let in, for a loop that may end there.
class LoopEvents {
public:
    LoopEvents(RenderHost* host, int period) {
        if (host)
            events_.emplace(*host, 1, 1, 0,
                            ProgressRhythm{Beat::LetIn().every(period).outsidePreview(),
                                           Beat::Stop().every(period).outsidePreview()});
    }
    bool at(int row) { return !events_ || events_->step(row); }

private:
    std::optional<EngineProgress> events_;
};

}  // namespace mq
