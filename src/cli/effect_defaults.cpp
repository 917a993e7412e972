#include "cli/effect_defaults.h"

#include <array>
#include <stdexcept>
#include <string>

namespace mq::cli {

namespace {

constexpr std::array<EffectParameters, kEffectCount> kDefaults{{
    {25, 100, 80, 160, 25},   // 0 pencil sketch 1
    {7, 127, 30, 127, 0},     // 1 pencil sketch 2
    {10, 200, 20, 50, 50},    // 2 pencil sketch 3
    {50, 50, 90, 110, 0},     // 3 pen & ink sketch 1
    {90, 110, 25, 140, 50},   // 4
    {135, 80, 25, 135, 135},  // 5
    {35, 5, 30, 140, 0},      // 6
    {5, 30, 60, 140, 0},      // 7
    {200, 10, 60, 160, 70},   // 8
    {200, 10, 60, 140, 50},   // 9
    {65, 100, 55, 15, 180},   // 10
    {65, 100, 55, 15, 180},   // 11
    {35, 100, 55, 128, 20},   // 12
    {127, 0, 50, 0, 0},       // 13
    {200, 10, 60, 160, 70},   // 14
    {10, 200, 50, 30, 190},   // 15
    {0, 200, 20, 100, 200},   // 16
    {225, 70, 55, 220, 127},  // 17
    {30, 30, 10, 127, 0},     // 18 cartoon 2
    {255, 127, 50, 220, 140}, // 19
    {50, 25, 70, 85, 215},    // 20
    {40, 160, 40, 0, 0},      // 21
    {100, 80, 30, 25, 130},   // 22
    {20, 100, 25, 10, 140},   // 23
    {50, 150, 25, 128, 200},  // 24
    {130, 100, 10, 15, 180},  // 25
    {12, 45, 100, 0, 0},      // 26
    {7, 170, 90, 127, 10},    // 27
    {50, 50, 50, 130, 130},   // 28
    {150, 15, 55, 127, 127},  // 29
}};

}  // namespace

const EffectParameters& DefaultParameters(int effect) {
    if (effect < 0 || effect >= kEffectCount)
        throw std::out_of_range("no effect " + std::to_string(effect));
    return kDefaults[effect];
}

}  // namespace mq::cli
