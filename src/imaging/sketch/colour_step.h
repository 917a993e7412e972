// How strong the colour step between two pixels is, as the engines that ink
// colour steps measure it.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace mq {

// The summed difference of the three channels of two pixels.
inline int ColourDifference(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

}  // namespace mq
