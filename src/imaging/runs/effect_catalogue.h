// The effect catalogue: the 36 rows of the settings panel's effect list (six
// group headers, thirty effects), and for each effect its row and name in
// that list, its five parameters with their defaults, caption lines and
// slider ranges, which of them the panel shows, and the extras some effects
// have (a MAX mode, a size pair, brush buttons). Each effect's entry is the
// catalogue part of its row in the effect table (effect_table.h), beside its
// routines; the group headers are the catalogue's own.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "imaging/effect_parameters.h"

namespace mq::runs {

inline constexpr int kEffectCount = 30;
inline constexpr int kRowCount = 36;
inline constexpr int kParamCount = 5;  // P1..P5

// Rows and effects the panel treats specially.
inline constexpr int kMergeRow = 33;          // "Merge source and result images"
inline constexpr int kFrameOnlyRow = 35;      // "Frame, texture and text only"
inline constexpr int kMergeEffect = 13;
inline constexpr int kFrameOnlyEffect = 14;   // also the effect of a header row
inline constexpr int kFirstEffectRow = 1;     // "Pencil sketch 1", chosen at start

// The numbers of the effects that code names.
namespace effect {
inline constexpr int kPencilSketch1 = 0, kPencilSketch2 = 1, kPencilSketch3 = 2, kPenAndInk1 = 3,
                     kRandomStrokes = 15, kPencilStrokes = 16, kCartoon2 = 18, kExpressivePainting = 20,
                     kPenAndInk2 = 21, kStrokeCachePencil = 23, kHatchedPencil = 24, kLinearHalftoning = 26;
inline constexpr int kWatercolour = 4, kSimulatedBrushes = 5, kMedianBilateral = 6, kBrush3D = 28;
inline constexpr int kPixelation = 10, kColouredDots = 11, kEmergence = 22, kEmergence2 = 25, kColourBlobs = 27,
                     kAbstract = 29;
}  // namespace effect

// The five values of every effect, [effect][k] with k = 0..4 for P1..P5.
using ParamRow = std::array<int, kParamCount>;
using ParamTable = std::array<ParamRow, kEffectCount>;

// A slider's range and tick spacing.
struct SliderRange {
    int min = 0;
    int max = 255;
    int frequency = 5;
    bool operator==(const SliderRange&) const = default;
};

// The range every slider has unless its effect says otherwise; P3 is always
// 0..100.
inline constexpr SliderRange kStandardRange{0, 255, 5};

// The effect's MAX mode: while the value label of parameter k reads "MAX"
// the engine works at its maximum; setting it moves the slider to value.
struct MaxMode {
    int param;  // k, 0-based
    int value;
    bool operator==(const MaxMode&) const = default;
};

// Which extra controls the panel shows for an effect.
enum class Extras {
    None,
    DoubleBrushAndCustomBrush,  // the "X 2" box and the custom brush buttons (effect 15)
    CustomBrush,                // the custom brush buttons (effect 20)
    DoubleBrushAnd3DBrush,      // the "X 2" box and the 3-D brush buttons (effect 28)
};

// A caption of a parameter: a line of the language table, none (stays
// empty), or eight spaces.
inline constexpr int kNoCaption = -1;
inline constexpr int kEightSpaces = -2;

// How a list row's text comes from the language table.
enum class Derive {
    Line,          // the line as it is
    DropLastThen,  // the line less its last character, then `text`
    ReplaceAll,    // every `from` in the line replaced by `text`
    Append,        // the line, then `text`
};

struct RowName {
    int line;
    Derive derive = Derive::Line;
    const char* text = "";
    const char* from = "";
};

struct EffectEntry {
    int row;       // its row in the effect list
    RowName name;  // the text of that row
    ParamRow defaults;
    std::array<int, kParamCount> captionLines;  // a line, kNoCaption or kEightSpaces
    std::array<bool, kParamCount> shown;        // slider, value label and caption visible
    // The P1 and P2 sliders; P3 is 0..100, P4 and P5 standard, for every effect.
    std::array<SliderRange, 2> ranges{kStandardRange, kStandardRange};
    std::optional<MaxMode> maxMode{};
    bool keepP4BelowP5 = false;  // P4 is pulled down to P5 whenever P5 falls below it
    Extras extras = Extras::None;
};

// The effect of number 0..29; std::out_of_range for another number.
const EffectEntry& Effect(int effect);

// The defaults of effect 0..29 as the engines take them; std::out_of_range
// for another number.
EffectParameters DefaultParameters(int effect);

// The built-in defaults of every effect.
const ParamTable& DefaultParams();
// Every effect's values back to its defaults.
void ResetAllParams(ParamTable& params);
// One value of one effect back to its default.
void ResetParam(ParamTable& params, int effect, int k);

// The slider range of parameter k for an effect: P1 and P2 depend on the
// effect, P3 is 0..100, P4 and P5 0..255.
SliderRange SliderRangeOf(int effect, int k);

// --- The effect list ---

// True for the six group headers (rows 0, 7, 10, 21, 30, 34).
bool IsHeaderRow(int row);
// The effect of a row, or nothing for a header; std::out_of_range for a row
// outside 0..35.
std::optional<int> EffectOfRow(int row);
// The effect a row sets up: a header falls back to effect 14.
int SetUpEffectOfRow(int row);
// The row that shows an effect; std::out_of_range for another number.
int RowOfEffect(int effect);
// The sample picture of an effect row (0..29 in list order); nothing for a
// header.
std::optional<int> SampleOfRow(int row);

// A line of the current language table, as UTF-8 (empty when missing).
using LanguageLine = std::function<std::string(int line)>;

// The text of a row in the current language, built from its language line
// (some rows derive theirs from another row's line).
std::string RowText(int row, const LanguageLine& line);
// The caption of parameter k of an effect in the current language.
std::string ParamCaption(int effect, int k, const LanguageLine& line);

}  // namespace mq::runs
