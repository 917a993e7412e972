// The drivers of the effects that can be drawn, by effect number.
#pragma once

#include <span>
#include <string_view>

#include "imaging/runs/effect_run.h"

namespace mq {

struct EffectDriverEntry {
    int effect = 0;
    std::string_view name;  // the main window's method, "ProcessNoFilter"
    EffectDriver run = nullptr;
};

// The driver of `effect`, or nullptr for an effect that is not available
// yet (its engines are not built) and for a number outside 0..29.
const EffectDriverEntry* FindEffectDriver(int effect);

// Every available driver, by rising effect number.
std::span<const EffectDriverEntry> AvailableEffectDrivers();

}  // namespace mq
