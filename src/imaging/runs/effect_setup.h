// The state of the settings panel's five parameter sliders and the rules
// that change it: a slider's change rule, the row-to-effect set-up, the
// resets and the MAX mode. These are plain functions on a plain state; the
// panel applies the state to its widgets afterwards, and runs the parts that
// touch the program (the stop flag, the preview timer, the captions).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "imaging/effect_parameters.h"
#include "imaging/runs/effect_catalogue.h"

namespace mq::runs {

struct SliderState {
    SliderRange range;
    int position = 0;
    bool operator==(const SliderState&) const = default;
};

inline constexpr const char* kMaxText = "MAX";

struct PanelParams {
    int effectIndex = 0;
    ParamTable params = DefaultParams();
    // P1..P5, one slider each, top to bottom.
    std::array<SliderState, kParamCount> sliders{
        SliderState{{0, 255, 5}, 0}, SliderState{{0, 255, 5}, 0}, SliderState{{0, 100, 5}, 0},
        SliderState{{0, 255, 5}, 0}, SliderState{{0, 255, 5}, 0}};
    // The value labels: the number, or "MAX" while a MAX mode is on.
    std::array<std::string, kParamCount> valueTexts{"0", "0", "0", "0", "0"};
    bool operator==(const PanelParams&) const = default;
};

// The slider change rule, for a change the slider reports at its current
// position (a release reports one too): the position becomes the current
// effect's value and the value label shows it; for effects 10 and 11 a P5
// below P4 pulls P4 down to it (a change of P4 in its turn).
void SliderChanged(PanelParams& state, int k);

// Moves slider k, limited to its range; a move reports a change. Returns
// whether it did.
bool MoveSlider(PanelParams& state, int k, int position);

// What a set-up did that the panel must follow up.
struct SetUpReport {
    bool ran = false;             // a row was selected
    bool sliderReported = false;  // some slider reported a change meanwhile
};

// Makes a row the current effect: the sliders are re-shown with the values
// of the effect being left, the effect comes from the row (a header gives
// effect 14), the P1 and P2 sliders get the effect's ranges (effect 6 first
// moves P2 to 5, effect 7 first moves P1 to 5, and each stores that), and
// the sliders show the effect's stored values, which a slider limits to its
// range. A range narrowed here limits the position shown without storing it
// as the new effect's value. No row: nothing changes.
SetUpReport EffectSetUp(PanelParams& state, std::optional<int> row);

// Every effect back to its defaults, then the set-up of the row.
SetUpReport ResetAllParameters(PanelParams& state, std::optional<int> row);
// Parameter k of the current effect back to its default and its slider moved
// to it, then the set-up of the row.
SetUpReport ResetParameter(PanelParams& state, int k, std::optional<int> row);

// Sets the current effect's MAX mode, if it has one: the slider moves to the
// maximum and its value label reads "MAX". Returns whether it had one.
bool SetMaxMode(PanelParams& state);
// Whether the current effect works in its MAX mode.
bool MaxModeOn(const PanelParams& state);

// The five slider positions, P1..P5, as an engine reads them.
EffectParameters SliderValues(const PanelParams& state);

}  // namespace mq::runs
