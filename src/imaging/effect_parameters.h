// The five parameters of an effect: the settings panel's sliders in display
// order, read once when an engine starts.
#pragma once

namespace mq {

struct EffectParameters {
    int P1 = 0;
    int P2 = 0;
    int P3 = 0;
    int P4 = 0;
    int P5 = 0;
    bool operator==(const EffectParameters&) const = default;
};

}  // namespace mq
