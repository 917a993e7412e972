/*
 * Builds a table of each effect's catalogue defaults in EffectParameters form, once, on first use.
 * It hands out an entry by effect number and throws std::out_of_range for any number outside
 * 0..kEffectCount-1.
 */
#include "cli/effect_defaults.h"

#include <array>
#include <stdexcept>
#include <string>

#include "imaging/runs/effect_catalogue.h"

namespace mq::cli {

namespace {

// This check keeps the loop below from missing a catalogue row or reading past the last one.
static_assert(kEffectCount == runs::kEffectCount);

// The catalogue's defaults in the engines' parameter form.
std::array<EffectParameters, kEffectCount> FromCatalogue() {
    std::array<EffectParameters, kEffectCount> defaults{};
    for (int effect = 0; effect < kEffectCount; ++effect) {
        const runs::ParamRow& p = runs::DefaultParams()[effect];
        defaults[effect] = {p[0], p[1], p[2], p[3], p[4]};
    }
    return defaults;
}

}  // namespace

const EffectParameters& DefaultParameters(int effect) {
    // This is a function-local static, so FromCatalogue runs once, on the first call.
    static const std::array<EffectParameters, kEffectCount> defaults = FromCatalogue();
    if (effect < 0 || effect >= kEffectCount)
        throw std::out_of_range("no effect " + std::to_string(effect));
    return defaults[effect];
}

}  // namespace mq::cli
