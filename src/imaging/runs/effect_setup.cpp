/*
 * Keeps the panel's five sliders consistent with the per-effect parameter table. MoveSlider clamps
 * a position, and on a real move it calls SliderChanged, which stores the value and may pull P4
 * down through another MoveSlider. EffectSetUp stores what the sliders show for the effect being
 * left, switches the effect, narrows the P1 and P2 ranges and shows the new effect's values. The
 * resets and the MAX mode go through these same steps.
 */
#include "imaging/runs/effect_setup.h"

#include <algorithm>

namespace mq::runs {
namespace {

// Zero-based slider indices of P4 and P5.
constexpr int kP4 = 3;
constexpr int kP5 = 4;

// A new range; a position outside it is limited and shown, not stored.
void SetRangeShown(PanelParams& state, int k, SliderRange range) {
    SliderState& slider = state.sliders[k];
    slider.range = range;
    const int limited = std::clamp(slider.position, range.min, range.max);
    // Only a position outside the new range moves. SliderChanged is not called, so the stored
    // value stays as it was and only the label changes.
    if (limited == slider.position) return;
    slider.position = limited;
    state.valueTexts[k] = std::to_string(limited);
}

// The slider shows the current effect's stored value k; a value outside
// the slider's range is stored as the slider limits it.
bool ShowStored(PanelParams& state, int k) {
    const bool reported = MoveSlider(state, k, state.params[state.effectIndex][k]);
    // MoveSlider clamps, so a stored value outside the range is written back clamped; for example,
    // 30 stored against a 1..10 range becomes 10.
    state.params[state.effectIndex][k] = state.sliders[k].position;
    return reported;
}

bool ShowAllStored(PanelParams& state) {
    bool reported = false;
    // ShowStored comes first in the expression so that every slider is shown; with `reported ||`
    // first, the calls after the first report would be skipped.
    for (int k = 0; k < kParamCount; ++k) reported = ShowStored(state, k) || reported;
    return reported;
}

// Effects 6 and 7 move one slider to 5 before narrowing its range.
bool MovedToFiveFirst(int effect, int k) { return (effect == 6 && k == 1) || (effect == 7 && k == 0); }

}  // namespace

void SliderChanged(PanelParams& state, int k) {
    const int position = state.sliders[k].position;
    state.params[state.effectIndex][k] = position;
    state.valueTexts[k] = std::to_string(position);
    const bool sizePair = k == kP4 || k == kP5;
    if (sizePair && Effect(state.effectIndex).keepP4BelowP5 &&
        state.sliders[kP5].position < state.sliders[kP4].position) {
        // For example, with P4 at 80 and P5 moved to 50, P4 is pulled to 50. The re-entered
        // SliderChanged stores it and then finds P5 no longer below P4, so the recursion stops
        // there.
        MoveSlider(state, kP4, state.sliders[kP5].position);
    }
}

bool MoveSlider(PanelParams& state, int k, int position) {
    SliderState& slider = state.sliders[k];
    position = std::clamp(position, slider.range.min, slider.range.max);
    // An unchanged position reports nothing and does not rerun the change rule.
    if (position == slider.position) return false;
    slider.position = position;
    SliderChanged(state, k);
    return true;
}

SetUpReport EffectSetUp(PanelParams& state, std::optional<int> row) {
    if (!row) return {};
    SetUpReport report{true, false};
    report.sliderReported = ShowAllStored(state);
    const int effect = SetUpEffectOfRow(*row);
    state.effectIndex = effect;
    for (int k = 0; k < 2; ++k) {
        // effectIndex is already the new effect, so SliderChanged stores the 5 as that effect's
        // value while the old range still applies.
        if (MovedToFiveFirst(effect, k) && MoveSlider(state, k, 5)) report.sliderReported = true;
        SetRangeShown(state, k, SliderRangeOf(effect, k));
    }
    // ShowAllStored is called before the `||` so it still runs when a slider has already reported.
    report.sliderReported = ShowAllStored(state) || report.sliderReported;
    return report;
}

SetUpReport ResetAllParameters(PanelParams& state, std::optional<int> row) {
    ResetAllParams(state.params);
    return EffectSetUp(state, row);
}

SetUpReport ResetParameter(PanelParams& state, int k, std::optional<int> row) {
    ResetParam(state.params, state.effectIndex, k);
    // The reset value is shown while the effect is still current, before the set-up re-shows every
    // slider.
    const bool moved = MoveSlider(state, k, state.params[state.effectIndex][k]);
    SetUpReport report = EffectSetUp(state, row);
    report.sliderReported = report.sliderReported || moved;
    return report;
}

bool SetMaxMode(PanelParams& state) {
    const std::optional<MaxMode> mode = Effect(state.effectIndex).maxMode;
    if (!mode) return false;
    // SliderChanged writes the number into the label; the next line overwrites it with MAX.
    MoveSlider(state, mode->param, mode->value);
    state.valueTexts[mode->param] = kMaxText;
    return true;
}

bool MaxModeOn(const PanelParams& state) {
    const std::optional<MaxMode> mode = Effect(state.effectIndex).maxMode;
    // The MAX mode is read from the label alone, so any later slider change that rewrites the
    // label ends it.
    return mode && state.valueTexts[mode->param] == kMaxText;
}

EffectParameters SliderValues(const PanelParams& state) {
    const auto& s = state.sliders;
    return {s[0].position, s[1].position, s[2].position, s[3].position, s[4].position};
}

}  // namespace mq::runs
