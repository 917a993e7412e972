// One full run of an effect, as a function the program and mq-render share.
//
// A driver is the part of a run that owns the two pictures: it prepares the
// result and its work pictures, calls the effect's engines in their order,
// applies the effect's finish and stops short of the common last step. It
// never sees a window. The program's launcher takes the driver from the
// effect's row of the effect table, sets Busy, puts the view at 100 %, calls
// the driver, then runs the last step when the outcome asks for it and
// applies the rest of the outcome; mq-render calls the same driver with a
// headless host.
//
//   RunOutcome ProcessX(const RunInputs& in, Bitmap& result, RunEnvironment& env);
//
// Rules every driver keeps:
//   - The source is never changed. An engine that writes into its Src gets a
//     copy (a work picture); the others read in.source directly.
//   - `result` is the program's result picture itself, holding the previous
//     result on entry. Engines draw into it (or the driver moves a work
//     picture into it) so the result pane can show the picture as far as it
//     got; on every exit, also by an exception, it is a whole picture.
//   - Parameters, finishing options and the mean colour are read from `in`,
//     which holds what the settings panel showed when the run started.
//   - Everything the run shows on the panes while it draws (re-centring,
//     hiding the result while it is turned) goes through env.view; the
//     engines' own progress, pumping and stop tests go through env.run.host.
//   - What the run does to the program's state (the effect index an engine
//     makes current, a slider it corrects, the panel to show when idle, an
//     error to report) comes back in the outcome; the launcher applies it.
//     Busy is the launcher's: it stays set until the last step clears it.
//   - A stop requested while the engines draw makes them return early; the
//     driver still runs its remaining steps and its finish, and the outcome
//     reports the run as stopped so the last step does only its short form.
//   - Engines get env.run: the host, the generator (the program's one in the
//     program, a seeded one in mq-render and the tests) and the program's
//     caches. Engines that still reach the program-wide generator
//     themselves are handed that one by the program, so both are the same
//     instance there.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/effect_parameters.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// The resource pictures a run reads, by their catalogue names
// ("pencil.grain", "pen.hatching", ...). The program and
// mq-render look them up in the resource catalogue; tests may hand in small
// pictures of their own.
struct RunResources {
    std::function<const Bitmap&(std::string_view name)> picture;
    // The brushes with alpha ("brush.simulated.large", ...).
    std::function<const BrushBitmap&(std::string_view name)> brush;
    // Whether the named picture is in memory already; none: all of them are.
    std::function<bool(std::string_view name)> atHand;

    // The picture or brush for a run: one not in memory yet is fetched while
    // the calling thread lets the host's events in, and a stop raised
    // meanwhile ends the run (resources/fetching.h).
    const Bitmap& pictureFor(std::string_view name, RenderHost& host) const;
    const BrushBitmap& brushFor(std::string_view name, RenderHost& host) const;

    // The catalogue's pictures, each read from the cache folder or
    // synthesised on first use.
    static RunResources Catalogue();
};

// What a run reads when it starts.
struct RunInputs {
    const Bitmap& source;         // S, the source picture
    EffectParameters params;      // P1..P5 as the sliders stood
    FinishingOptions finish;      // "Soften edges", "Texture", strength, tile
    MeanColour mean;              // of the source, for the local filters
    bool maxMode = false;         // the panel's MAX mode (effects 15, 22 and 25)
    const RunResources& resources;
    bool doubleSize = false;              // "X 2" of the effect: the random strokes start twice as large,
                                          // the 3-D strokes are three (preview: two) times as long and wide
    const Bitmap* customBrush = nullptr;  // the user's brush while "custom brush" is ticked
    const BrushBitmap* brush3D = nullptr;  // the current 3-D brush when the user loaded one, else the built-in
};

// What a run shows on the panes while it draws. The program's panes do it;
// mq-render's do nothing; tests record it.
class RunView {
public:
    virtual ~RunView() = default;
    // The result picture changed size: centre both pictures in their panes.
    virtual void recentre() {}
    // Hide the result picture (and repaint the pane's background) while it
    // holds a turned picture, and show it again.
    virtual void hideResult() {}
    virtual void showResult() {}
};

// The program around a run: what its engines get (the program passes its
// own host, its one generator and its caches; mq-render and tests pass their
// own) and the panes.
struct RunEnvironment {
    RunContext run;
    RunView& view;
};

// How a run ended.
enum class RunEnd {
    Completed,  // the engines ran to their end
    Stopped,    // the stop flag was raised while they drew
    Failed,     // a guarded block caught an error; no last step
    Converged,  // the picture stopped improving and the engine ended early:
                // finished as a completed run, frame and text included
};

// One slider the run moved: index 0..4 for P1..P5, and its new position.
struct SliderMove {
    int slider = 0;
    int position = 0;
    bool operator==(const SliderMove&) const = default;
};

// What the run does to the program, applied by the launcher in this order:
// the last step when `end` is not Failed, then the rest.
struct RunOutcome {
    RunEnd end = RunEnd::Completed;
    // The message the program shows when the run failed.
    std::string error;
    // The effect index the settings panel takes (an engine that makes its own
    // effect current); none = unchanged.
    std::optional<int> effectIndex;
    // Sliders moved on the panel (a parameter the driver corrected).
    std::vector<SliderMove> sliderMoves;
    // The next idle shows the settings panel (outside batch processing).
    bool showPanelWhenIdle = false;
    // The live preview's effect number goes back to 0 (none).
    bool clearPreviewEffect = false;

    bool runsLastStep() const { return end != RunEnd::Failed; }
};

// The driver of one effect.
using EffectDriver = RunOutcome (*)(const RunInputs& in, Bitmap& result, RunEnvironment& env);

// The outcome of a driver whose engines have returned: stopped when the
// stop flag is up, completed otherwise.
RunOutcome EndOfRun(const RunEnvironment& env);

// Calls `draw` (a driver or a retouch rendering). A run whose stop flag went
// up while it waited for a resource picture ends there as a stopped run,
// with its result shown as the run left it; the picture is made beside the
// program meanwhile (resources/fetching.h).
RunOutcome EndingAtAStoppedFetch(RunEnvironment& env, const std::function<RunOutcome()>& draw);

}  // namespace mq
