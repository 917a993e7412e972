/*
 * Answers the settings panel's questions about the effect list and parameters from two sources:
 * each effect's catalogue entry, read through EffectRowOf in the effect table, and this file's
 * fixed list of six group headers. Row lookups check the range, throwing std::out_of_range, and
 * test the header list before scanning effects for their stored row. Sample numbers count only
 * non-header rows. Defaults are copied out of the entries, with the full table built once on first
 * use. Row text and captions come from a caller-supplied language-line function, and some row
 * names are derived from another line.
 */
#include "imaging/runs/effect_catalogue.h"

#include <algorithm>
#include <stdexcept>

#include "imaging/runs/effect_table.h"

namespace mq::runs {
namespace {

// A header's list row and the language line that holds its text.
struct Header {
    int row;
    int line;
};

// The six group headers, in list order.
constexpr std::array<Header, kRowCount - kEffectCount> kHeaders{{
    {0, 81}, {7, 86}, {10, 88}, {21, 96}, {30, 101}, {34, 105},
}};

void CheckRow(int row) {
    if (row < 0 || row >= kRowCount) throw std::out_of_range("no list row " + std::to_string(row));
}

void CheckParam(int k) {
    if (k < 0 || k >= kParamCount) throw std::out_of_range("no parameter " + std::to_string(k));
}

// The text less its last character (a whole UTF-8 sequence).
std::string DropLastCharacter(std::string text) {
    // UTF-8 continuation bytes (10xxxxxx) keep the loop popping, and it stops after the lead or
    // ASCII byte. "ab" becomes "a", a two-byte character loses both bytes, and empty text stays
    // empty.
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) break;
    }
    return text;
}

std::string ReplaceEvery(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a `to` that contains `from` is not matched
    // again. "aa" with "a" replaced by "ba" becomes "baba".
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

ParamTable BuildDefaults() {
    ParamTable table{};
    for (int effect = 0; effect < kEffectCount; ++effect) table[effect] = Effect(effect).defaults;
    return table;
}

const Header* HeaderAt(int row) {
    CheckRow(row);
    const auto it = std::find_if(kHeaders.begin(), kHeaders.end(), [row](const Header& h) { return h.row == row; });
    return it == kHeaders.end() ? nullptr : &*it;
}

}  // namespace

const EffectEntry& Effect(int effect) { return EffectRowOf(effect).catalogue; }

EffectParameters DefaultParameters(int effect) {
    const ParamRow& d = Effect(effect).defaults;
    return {d[0], d[1], d[2], d[3], d[4]};
}

const ParamTable& DefaultParams() {
    // A function-local static, built on the first call and shared by every later one.
    static const ParamTable table = BuildDefaults();
    return table;
}

void ResetAllParams(ParamTable& params) { params = DefaultParams(); }

void ResetParam(ParamTable& params, int effect, int k) {
    CheckParam(k);
    params[effect][k] = Effect(effect).defaults[k];
}

SliderRange SliderRangeOf(int effect, int k) {
    const EffectEntry& entry = Effect(effect);
    CheckParam(k);
    // With k = 3 or 4 the result is kStandardRange, 0..255 in steps of 5.
    if (k < 2) return entry.ranges[k];
    if (k == 2) return {0, 100, 5};
    return kStandardRange;
}

bool IsHeaderRow(int row) { return HeaderAt(row) != nullptr; }

// Takes the first effect whose entry names this row. A header row matches none and yields nothing.
std::optional<int> EffectOfRow(int row) {
    CheckRow(row);
    for (int effect = 0; effect < kEffectCount; ++effect) {
        if (Effect(effect).row == row) return effect;
    }
    return std::nullopt;
}

int SetUpEffectOfRow(int row) { return EffectOfRow(row).value_or(kFrameOnlyEffect); }

int RowOfEffect(int effect) { return Effect(effect).row; }

std::optional<int> SampleOfRow(int row) {
    // Out-of-range rows throw through HeaderAt's row check. For row 8, the headers at rows 0 and 7
    // lie above it, giving sample 6.
    if (IsHeaderRow(row)) return std::nullopt;
    const auto headersAbove =
        std::count_if(kHeaders.begin(), kHeaders.end(), [row](const Header& h) { return h.row < row; });
    return row - static_cast<int>(headersAbove);
}

std::string RowText(int row, const LanguageLine& line) {
    if (const Header* header = HeaderAt(row)) return line(header->line);
    const RowName& name = Effect(EffectOfRow(row).value()).name;
    const std::string text = line(name.line);
    switch (name.derive) {
        case Derive::Line: return text;
        // With the line "Pencil sketch 1" and text "2", this gives "Pencil sketch 2".
        case Derive::DropLastThen: return DropLastCharacter(text) + name.text;
        case Derive::ReplaceAll: return ReplaceEvery(text, name.from, name.text);
        case Derive::Append: return text + name.text;
    }
    // Reached only if `derive` holds a value outside the four cases.
    return text;
}

std::string ParamCaption(int effect, int k, const LanguageLine& line) {
    CheckParam(k);
    const int caption = Effect(effect).captionLines[k];
    // kNoCaption yields an empty caption, and kEightSpaces yields eight spaces rather than a
    // language line.
    if (caption == kNoCaption) return {};
    if (caption == kEightSpaces) return std::string(8, ' ');
    return line(caption);
}

}  // namespace mq::runs
