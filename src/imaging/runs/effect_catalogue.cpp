#include "imaging/runs/effect_catalogue.h"

#include <stdexcept>

namespace mq::runs {
namespace {

constexpr int kSpaces = kEightSpaces;
constexpr int kNone = kNoCaption;

constexpr std::array<bool, kParamCount> kAll{true, true, true, true, true};
constexpr std::array<bool, kParamCount> kFirstFour{true, true, true, true, false};
constexpr std::array<bool, kParamCount> kFirstThree{true, true, true, false, false};
constexpr std::array<bool, kParamCount> kNoneShown{false, false, false, false, false};

const std::array<EffectEntry, kEffectCount> kEffects{{
    /* 0 */ {{25, 100, 80, 160, 25}, {43, 44, 45, 46, 47}, kAll},
    /* 1 */ {{7, 127, 30, 127, 0}, {43, 44, 48, 46, kNone}, kFirstFour},
    /* 2 */ {{10, 200, 20, 50, 50}, {43, 44, 48, 46, 45}, kAll},
    /* 3 */ {{50, 50, 90, 110, 0}, {43, 44, 45, 46, kNone}, {true, true, false, true, false}},
    /* 4 */ {{90, 110, 25, 140, 50}, {49, 44, 50, 46, 55}, kAll},
    /* 5 */ {{135, 80, 25, 135, 135}, {48, 66, 56, 45, 55}, kAll},
    /* 6 */ {{35, 5, 30, 140, 0}, {49, 52, 50, 46, kNone}, kFirstFour},
    /* 7 */ {{5, 30, 60, 140, 0}, {50, 53, 45, 46, kNone}, kFirstFour},
    /* 8 */ {{200, 10, 60, 160, 70}, {50, 54, 45, 46, 55}, kAll},
    /* 9 */ {{200, 10, 60, 140, 50}, {50, 54, 45, 46, 55}, kAll},
    /* 10 */ {{65, 100, 55, 15, 180}, {56, 57, 45, 58, 59}, kAll, {}, true},
    /* 11 */ {{65, 100, 55, 15, 180}, {56, 60, 45, 61, 62}, kAll, {}, true},
    /* 12 */ {{35, 100, 55, 128, 20}, {43, 44, 45, 46, 47}, kAll},
    /* 13 */ {{127, 0, 50, 0, 0}, {63, 228, 46, kSpaces, kSpaces}, kFirstThree},
    /* 14 */ {{200, 10, 60, 160, 70}, {kNone, kNone, kNone, kNone, kNone}, kNoneShown},
    /* 15 */ {{10, 200, 50, 30, 190}, {64, 65, 66, 44, 67}, kAll, MaxMode{2, 100}, false,
              Extras::DoubleBrushAndCustomBrush},
    /* 16 */ {{0, 200, 20, 100, 200}, {68, 69, 70, 44, 71}, kAll},
    /* 17 */ {{225, 70, 55, 220, 127}, {50, 54, 46, 44, 45}, kAll},
    /* 18 */ {{30, 30, 10, 127, 0}, {49, 44, 50, 46, kNone}, kFirstFour},
    /* 19 */ {{255, 127, 50, 220, 140}, {50, 72, 73, 74, 46}, kAll},
    /* 20 */ {{50, 25, 70, 85, 215}, {65, 66, 67, 47, 200}, kAll, {}, false, Extras::CustomBrush},
    /* 21 */ {{40, 160, 40, 0, 0}, {200, 46, 54, kNone, kNone}, kFirstThree},
    /* 22 */ {{100, 80, 30, 25, 130}, {56, 70, 47, 61, 62}, kAll, MaxMode{1, 255}},
    /* 23 */ {{20, 100, 25, 10, 140}, {43, 70, 48, 56, 45}, kAll},
    /* 24 */ {{50, 150, 25, 128, 200}, {43, 44, 63, 46, 45}, kAll},
    /* 25 */ {{130, 100, 10, 15, 180}, {56, 70, 47, 61, 62}, kAll, MaxMode{1, 255}},
    /* 26 */ {{12, 45, 100, 0, 0}, {56, 231, 45, kNone, kNone}, kFirstThree},
    /* 27 */ {{7, 170, 90, 127, 10}, {70, 52, 51, 44, 46}, kAll},
    /* 28 */ {{50, 50, 50, 130, 130}, {64, 70, 56, 50, 161}, kAll, {}, false,
              Extras::DoubleBrushAnd3DBrush},
    /* 29 */ {{150, 15, 55, 127, 127}, {62, 70, 45, 46, 47}, kAll},
}};

// How a row's text comes from the language table.
enum class Derive {
    Line,            // the line as it is
    DropLastThen,    // the line less its last character, then `text`
    ReplaceAll,      // every `from` in the line replaced by `text`
    Append,          // the line, then `text`
};

struct RowEntry {
    int effect;  // -1 for a header
    int line;
    Derive derive = Derive::Line;
    const char* text = "";
    const char* from = "";
};

constexpr int kHeader = -1;

const std::array<RowEntry, kRowCount> kRows{{
    /* 0 */ {kHeader, 81},
    /* 1 */ {0, 82},
    /* 2 */ {1, 83},
    /* 3 */ {2, 84},
    /* 4 */ {16, 85},
    /* 5 */ {23, 82, Derive::DropLastThen, "4"},
    /* 6 */ {24, 82, Derive::DropLastThen, "5"},
    /* 7 */ {kHeader, 86},
    /* 8 */ {3, 87},
    /* 9 */ {21, 87, Derive::DropLastThen, "2"},
    /* 10 */ {kHeader, 88},
    /* 11 */ {4, 89},
    /* 12 */ {5, 90},
    /* 13 */ {6, 91},
    /* 14 */ {7, 92},
    /* 15 */ {8, 93},
    /* 16 */ {9, 94},
    /* 17 */ {15, 95},
    /* 18 */ {20, 199},
    /* 19 */ {27, 89, Derive::ReplaceAll, "9", "1"},
    /* 20 */ {28, 95, Derive::ReplaceAll, "10", "7"},
    /* 21 */ {kHeader, 96},
    /* 22 */ {10, 97},
    /* 23 */ {11, 98},
    /* 24 */ {17, 99},
    /* 25 */ {18, 100},
    /* 26 */ {22, 206},
    /* 27 */ {25, 206, Derive::Append, " 2"},
    /* 28 */ {26, 230},
    /* 29 */ {29, 237},
    /* 30 */ {kHeader, 101},
    /* 31 */ {12, 102},
    /* 32 */ {19, 103},
    /* 33 */ {13, 104},
    /* 34 */ {kHeader, 105},
    /* 35 */ {14, 106, Derive::Append,
              "                                                     "},  // 53 spaces
}};

const RowEntry& Row(int row) {
    if (row < 0 || row >= kRowCount) throw std::out_of_range("no list row " + std::to_string(row));
    return kRows[row];
}

void CheckParam(int k) {
    if (k < 0 || k >= kParamCount) throw std::out_of_range("no parameter " + std::to_string(k));
}

// The text less its last character (a whole UTF-8 sequence).
std::string DropLastCharacter(std::string text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) break;
    }
    return text;
}

std::string ReplaceEvery(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

ParamTable BuildDefaults() {
    ParamTable table{};
    for (int effect = 0; effect < kEffectCount; ++effect) table[effect] = kEffects[effect].defaults;
    return table;
}

}  // namespace

const EffectEntry& Effect(int effect) {
    if (effect < 0 || effect >= kEffectCount)
        throw std::out_of_range("no effect " + std::to_string(effect));
    return kEffects[effect];
}

const ParamTable& DefaultParams() {
    static const ParamTable table = BuildDefaults();
    return table;
}

void ResetAllParams(ParamTable& params) { params = DefaultParams(); }

void ResetParam(ParamTable& params, int effect, int k) {
    CheckParam(k);
    params[effect][k] = Effect(effect).defaults[k];
}

SliderRange SliderRangeOf(int effect, int k) {
    Effect(effect);
    CheckParam(k);
    if (k == 2) return {0, 100, 5};
    if (k > 2) return {0, 255, 5};
    if (effect == 6 && k == 1) return {1, 10, 1};
    if (effect == 7 && k == 0) return {0, 10, 1};
    if (effect == 26 && k == 1) return {0, 360, 7};
    return {0, 255, 5};
}

int PanelClientWidth(int effect) { return Effect(effect).extras == Extras::None ? 525 : 547; }

bool IsHeaderRow(int row) { return Row(row).effect == kHeader; }

std::optional<int> EffectOfRow(int row) {
    const int effect = Row(row).effect;
    if (effect == kHeader) return std::nullopt;
    return effect;
}

int SetUpEffectOfRow(int row) { return EffectOfRow(row).value_or(kFrameOnlyEffect); }

int RowOfEffect(int effect) {
    Effect(effect);
    for (int row = 0; row < kRowCount; ++row) {
        if (kRows[row].effect == effect) return row;
    }
    throw std::logic_error("effect without a row");
}

std::optional<int> SampleOfRow(int row) {
    if (IsHeaderRow(row)) return std::nullopt;
    int headersAbove = 0;
    for (int header : {7, 10, 21, 30, 34}) headersAbove += header < row ? 1 : 0;
    return row - (1 + headersAbove);
}

std::string RowText(int row, const LanguageLine& line) {
    const RowEntry& entry = Row(row);
    const std::string text = line(entry.line);
    switch (entry.derive) {
        case Derive::Line: return text;
        case Derive::DropLastThen: return DropLastCharacter(text) + entry.text;
        case Derive::ReplaceAll: return ReplaceEvery(text, entry.from, entry.text);
        case Derive::Append: return text + entry.text;
    }
    return text;
}

std::string ParamCaption(int effect, int k, const LanguageLine& line) {
    CheckParam(k);
    const int caption = Effect(effect).captionLines[k];
    if (caption == kNoCaption) return {};
    if (caption == kEightSpaces) return std::string(8, ' ');
    return line(caption);
}

}  // namespace mq::runs
