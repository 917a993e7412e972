/*
 * Checks how the effect panel is set up and edited. ResetAllParameters and EffectSetUp copy one
 * effect's stored row of five parameters into the sliders and their value labels. Each value is
 * limited to that effect's slider range, and the limited value is written back. MoveSlider stores
 * a new position for the current effect only, and SetMaxMode with MaxModeOn link a "MAX" label to
 * some parameters. Every test starts from Created(), so a set-up always runs before any move or
 * reset.
 */
#include "imaging/runs/effect_setup.h"

#include <gtest/gtest.h>

#include <string>

namespace mq::runs {
namespace {

// Zero-based indices of P1..P5 into sliders, valueTexts and each params row, so kP2 is slider 1.
constexpr int kP1 = 0, kP2 = 1, kP3 = 2, kP4 = 3, kP5 = 4;

// Lets a test name an effect and get the panel row that selects it.
int RowOf(int effect) { return RowOfEffect(effect); }

// The panel as it is after its creation: the defaults, effect 0 set up.
PanelParams Created() {
    PanelParams state;
    ResetAllParameters(state, kFirstEffectRow);
    return state;
}

// Gathers the five positions in panel order so that a single EXPECT_EQ can compare them with a
// literal array.
std::array<int, 5> Positions(const PanelParams& s) {
    return {s.sliders[0].position, s.sliders[1].position, s.sliders[2].position,
            s.sliders[3].position, s.sliders[4].position};
}

TEST(EffectSetUp, CreationShowsEffectZeroWithItsDefaults) {
    PanelParams state;
    // On creation a change is reported; running the same row again on an unchanged panel reports
    // none (see TheSameRowAgainReportsNoChange).
    const SetUpReport report = ResetAllParameters(state, kFirstEffectRow);
    EXPECT_TRUE(report.ran);
    EXPECT_TRUE(report.sliderReported);
    EXPECT_EQ(state.effectIndex, 0);
    EXPECT_EQ(Positions(state), (std::array<int, 5>{25, 100, 80, 160, 25}));
    EXPECT_EQ(state.valueTexts, (std::array<std::string, 5>{"25", "100", "80", "160", "25"}));
    EXPECT_EQ(state.params, DefaultParams());
}

class EveryRow : public testing::TestWithParam<int> {};

// Checks each row through the effect that SetUpEffectOfRow maps it to, not through the row number.
TEST_P(EveryRow, ShowsTheStoredValuesInTheEffectsRanges) {
    const int row = GetParam();
    PanelParams state = Created();
    ASSERT_TRUE(EffectSetUp(state, row).ran);
    const int effect = SetUpEffectOfRow(row);
    EXPECT_EQ(state.effectIndex, effect);
    for (int k = 0; k < kParamCount; ++k) {
        EXPECT_EQ(state.sliders[k].range, SliderRangeOf(effect, k)) << "P" << k + 1;
        EXPECT_EQ(state.sliders[k].position, DefaultParams()[effect][k]) << "P" << k + 1;
        EXPECT_EQ(state.valueTexts[k], std::to_string(DefaultParams()[effect][k])) << "P" << k + 1;
    }
    // A set-up showing only defaults needs no limiting, so the stored table keeps DefaultParams
    // exactly.
    EXPECT_EQ(state.params, DefaultParams());  // nothing else stored
}

INSTANTIATE_TEST_SUITE_P(AllRows, EveryRow, testing::Range(0, kRowCount));

// With no row selected nothing runs, so even the altered params[3][0] is still there when the
// whole state is compared.
TEST(EffectSetUp, WithoutARowChangesNothing) {
    PanelParams state = Created();
    state.params[3][0] = 99;
    const PanelParams before = state;
    EXPECT_FALSE(EffectSetUp(state, std::nullopt).ran);
    EXPECT_EQ(state, before);
}

TEST(EffectSetUp, TheSameRowAgainReportsNoChange) {
    PanelParams state = Created();
    EXPECT_FALSE(EffectSetUp(state, kFirstEffectRow).sliderReported);
}

// For effect 6's P2 and effect 7's P1, the stored value is shown and stored as 5 unless the slider
// already stood at 5. For example, stored 8 with the slider at 100 gives 5, while the slider at 5
// gives 8.
struct MoveToFiveCase {
    std::string name;
    int effect;
    int k;
    int stored;
    int sliderBefore;  // the slider's position just before the set-up
    int shown;         // shown and stored afterwards
};

class MoveToFive : public testing::TestWithParam<MoveToFiveCase> {};

TEST_P(MoveToFive, StoresFiveUnlessTheSliderStoodThere) {
    const MoveToFiveCase& c = GetParam();
    PanelParams state = Created();
    // Effect 0's stored value decides where its own set-up leaves the slider, and the ASSERT below
    // confirms that starting point.
    state.params[0][c.k] = c.sliderBefore;  // effect 0 leaves its slider there
    EffectSetUp(state, kFirstEffectRow);
    ASSERT_EQ(state.sliders[c.k].position, c.sliderBefore);
    state.params[c.effect][c.k] = c.stored;  // as a parameter file may leave it
    EffectSetUp(state, RowOf(c.effect));
    EXPECT_EQ(state.sliders[c.k].position, c.shown);
    EXPECT_EQ(state.params[c.effect][c.k], c.shown);
    EXPECT_EQ(state.valueTexts[c.k], std::to_string(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Effects6And7, MoveToFive,
    testing::Values(MoveToFiveCase{"effect6_p2_from_100", 6, kP2, 8, 100, 5},
                    MoveToFiveCase{"effect6_p2_from_5", 6, kP2, 8, 5, 8},
                    MoveToFiveCase{"effect7_p1_from_25", 7, kP1, 3, 25, 5},
                    MoveToFiveCase{"effect7_p1_from_5", 7, kP1, 3, 5, 3}),
    [](const auto& info) { return info.param.name; });

// Effect 26's P2 ranges 0..360 and effect 0's ranges 0..255. The 300 stored for effect 26 is not
// limited while another effect is shown, so it reappears on return.
TEST(EffectSetUp, TheAngleAbove255SurvivesAnotherEffect) {
    PanelParams state = Created();
    EffectSetUp(state, RowOf(26));
    MoveSlider(state, kP2, 300);
    ASSERT_EQ(state.params[26][kP2], 300);
    EffectSetUp(state, kFirstEffectRow);
    EXPECT_EQ(state.sliders[kP2].range, (SliderRange{0, 255, 5}));
    EXPECT_EQ(state.sliders[kP2].position, 100);
    EXPECT_EQ(state.valueTexts[kP2], "100");
    EXPECT_EQ(state.params[0][kP2], 100);
    EXPECT_EQ(state.params[26][kP2], 300);
    EffectSetUp(state, RowOf(26));
    EXPECT_EQ(state.sliders[kP2].position, 300);
}

TEST(EffectSetUp, NarrowingToAStoredLimitStillShowsTheNumber) {
    // The new effect's stored value equals the narrowed position: no
    // change is reported, and the label still shows the number.
    PanelParams state = Created();
    // Effect 0's stored P2 equals the limit the slider is narrowed to. The position therefore
    // stays at 255, yet the label must still be written.
    state.params[0][kP2] = 255;
    EffectSetUp(state, RowOf(26));
    MoveSlider(state, kP2, 300);
    EffectSetUp(state, kFirstEffectRow);
    EXPECT_EQ(state.sliders[kP2].position, 255);
    EXPECT_EQ(state.valueTexts[kP2], "255");
}

// Effect 7 narrows P1 to 0..10. Effect 26's set-up restores 0..255 and shows 12, effect 26's
// default P1.
TEST(EffectSetUp, EffectAfterSevenGetsTheWideRangeBack) {
    PanelParams state = Created();
    EffectSetUp(state, RowOf(7));
    ASSERT_EQ(state.sliders[kP1].range, (SliderRange{0, 10, 1}));
    EffectSetUp(state, RowOf(26));
    EXPECT_EQ(state.sliders[kP1].range, (SliderRange{0, 255, 5}));
    EXPECT_EQ(state.sliders[kP1].position, 12);
    EXPECT_EQ(state.sliders[kP2].range, (SliderRange{0, 360, 7}));
}

struct LimitCase {
    std::string name;
    int effect;
    int k;
    int stored;
    int shown;
};

class StoredOutsideRange : public testing::TestWithParam<LimitCase> {};

// A stored value outside the range moves to the nearest end and is stored that way. For example,
// -4 becomes 0, and 400 under 0..360 becomes 360.
TEST_P(StoredOutsideRange, IsLimitedByTheSliderAndStoredSo) {
    const LimitCase& c = GetParam();
    PanelParams state = Created();
    state.params[c.effect][c.k] = c.stored;
    EffectSetUp(state, RowOf(c.effect));
    EXPECT_EQ(state.sliders[c.k].position, c.shown);
    EXPECT_EQ(state.params[c.effect][c.k], c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredOutsideRange,
    testing::Values(LimitCase{"effect3_p2_300", 3, kP2, 300, 255},
                    LimitCase{"effect2_p3_120", 2, kP3, 120, 100},
                    LimitCase{"effect2_p1_neg", 2, kP1, -4, 0},
                    LimitCase{"effect2_p5_256", 2, kP5, 256, 255},
                    LimitCase{"effect26_p2_400", 26, kP2, 400, 360}),
    [](const auto& info) { return info.param.name; });

TEST(EffectSetUp, TheCurrentEffectsNewValuesAreShownToo) {
    // A parameter file rewrote the current effect's values.
    PanelParams state = Created();
    state.params[0] = {1, 2, 3, 4, 5};
    // The row is unchanged, but its values are new, so positions move and a change is reported.
    EXPECT_TRUE(EffectSetUp(state, kFirstEffectRow).sliderReported);
    EXPECT_EQ(Positions(state), (std::array<int, 5>{1, 2, 3, 4, 5}));
}

struct PairCase {
    std::string name;
    int effect;
    int k;
    int position;
    int p4, p5;
};

class SizePair : public testing::TestWithParam<PairCase> {};

// For effects 10 and 11, moving P5 below P4 pulls P4 down (10 gives 10, 10), and P4 cannot pass P5
// (200 gives 180). Moving P5 upward leaves P4 at 15. Effect 12's P4 stays at 128.
TEST_P(SizePair, KeepsP4AtMostP5) {
    const PairCase& c = GetParam();
    PanelParams state = Created();
    EffectSetUp(state, RowOf(c.effect));
    EXPECT_TRUE(MoveSlider(state, c.k, c.position));
    EXPECT_EQ(state.sliders[kP4].position, c.p4);
    EXPECT_EQ(state.sliders[kP5].position, c.p5);
    EXPECT_EQ(state.params[c.effect][kP4], c.p4);
    EXPECT_EQ(state.valueTexts[kP4], std::to_string(c.p4));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SizePair,
    testing::Values(PairCase{"effect10_p5_below", 10, kP5, 10, 10, 10},
                    PairCase{"effect11_p5_below", 11, kP5, 7, 7, 7},
                    PairCase{"effect10_p4_above", 10, kP4, 200, 180, 180},
                    PairCase{"effect10_p5_above", 10, kP5, 200, 15, 200},
                    PairCase{"effect12_not_paired", 12, kP5, 10, 128, 10}),
    [](const auto& info) { return info.param.name; });

// MoveSlider returns true only when the position changes. A move to 142 is limited to 100 and
// counts, but a later move to 150 also lands on 100 and does not.
TEST(SliderChange, StoresTheValueOfTheCurrentEffect) {
    PanelParams state = Created();
    EXPECT_TRUE(MoveSlider(state, kP3, 42));
    EXPECT_EQ(state.params[0][kP3], 42);
    EXPECT_EQ(state.valueTexts[kP3], "42");
    EXPECT_FALSE(MoveSlider(state, kP3, 42));
    EXPECT_TRUE(MoveSlider(state, kP3, 142));  // limited to the range 0..100
    EXPECT_EQ(state.sliders[kP3].position, 100);
    EXPECT_FALSE(MoveSlider(state, kP3, 150));
    EXPECT_EQ(state.params[0][kP3], 100);
}

// For effect 15, max mode sets P3 to its top value of 100 and the label to "MAX". A set-up that
// moves no slider keeps it, and the next MoveSlider replaces it with the number.
TEST(MaxModeState, IsTheLabelTextAndEndsWithTheNextMove) {
    PanelParams state = Created();
    EffectSetUp(state, RowOf(15));
    EXPECT_FALSE(MaxModeOn(state));
    EXPECT_TRUE(SetMaxMode(state));
    EXPECT_TRUE(MaxModeOn(state));
    EXPECT_EQ(state.sliders[kP3].position, 100);
    EXPECT_EQ(state.params[15][kP3], 100);
    EXPECT_EQ(state.valueTexts[kP3], "MAX");
    EffectSetUp(state, RowOf(15));  // no slider moves: MAX stays
    EXPECT_TRUE(MaxModeOn(state));
    MoveSlider(state, kP3, 99);
    EXPECT_FALSE(MaxModeOn(state));
    EXPECT_EQ(state.valueTexts[kP3], "99");
}

TEST(MaxModeState, P2OfEffects22And25) {
    for (int effect : {22, 25}) {
        PanelParams state = Created();
        EffectSetUp(state, RowOf(effect));
        EXPECT_TRUE(SetMaxMode(state));
        EXPECT_EQ(state.sliders[kP2].position, 255);
        EXPECT_EQ(state.valueTexts[kP2], "MAX");
        EXPECT_TRUE(MaxModeOn(state));
    }
    PanelParams state = Created();
    // Effect 0 has no max mode, so SetMaxMode returns false and leaves the state as created.
    EXPECT_FALSE(SetMaxMode(state));
    EXPECT_EQ(state, Created());
}

TEST(Resets, AllParametersAndOne) {
    PanelParams state = Created();
    EffectSetUp(state, RowOf(10));
    MoveSlider(state, kP1, 3);
    MoveSlider(state, kP2, 4);
    state.params[29][kP5] = 1;
    // Resets only P1 to effect 10's default of 65, leaving the moved P2 and effect 29's stored
    // value alone.
    ResetParameter(state, kP1, RowOf(10));
    EXPECT_EQ(state.sliders[kP1].position, 65);
    EXPECT_EQ(state.sliders[kP2].position, 4);
    EXPECT_EQ(state.params[29][kP5], 1);
    // Restores the whole table, effect 29 included, and shows effect 10's defaults.
    ResetAllParameters(state, RowOf(10));
    EXPECT_EQ(state.params, DefaultParams());
    EXPECT_EQ(Positions(state), (std::array<int, 5>{65, 100, 55, 15, 180}));
}

TEST(SliderValuesOf, AreThePositionsInPanelOrder) {
    PanelParams state = Created();
    // Reads the current slider positions, here effect 0's defaults, into the P1..P5 fields.
    const EffectParameters p = SliderValues(state);
    EXPECT_EQ((std::array<int, 5>{p.P1, p.P2, p.P3, p.P4, p.P5}),
              (std::array<int, 5>{25, 100, 80, 160, 25}));
}

}  // namespace
}  // namespace mq::runs
