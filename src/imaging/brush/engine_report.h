// What a brush engine asks of the program once it has returned. Engines never
// write the program's state themselves; the driver, the live preview or the
// retouch brush applies what must outlive the run.
#pragma once

#include <optional>

namespace mq {

struct BrushEngineReport {
    std::optional<int> effectIndex;  // the effect number the engine claims
    std::optional<bool> busy;        // the value the engine gives the busy flag
    std::optional<int> p1Slider;     // the position the engine moves the P1 slider to

    bool operator==(const BrushEngineReport&) const = default;
};

}  // namespace mq
