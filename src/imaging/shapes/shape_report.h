// What a shape engine asks of the program once it has returned. Engines never
// write the program's state themselves: the driver, the live preview or the
// retouch brush applies what must outlive the run.
#pragma once

#include <optional>

namespace mq {

struct ShapeEngineReport {
    std::optional<int> effectIndex;  // the effect number the engine claims
    std::optional<int> p4Slider;     // the position the P4 slider moves to
    std::optional<int> p5Slider;     // the position the P5 slider moves to
    // The picture stopped improving before its last step and the engine
    // ended there: the run is finished, not stopped.
    bool converged = false;

    bool operator==(const ShapeEngineReport&) const = default;
};

}  // namespace mq
