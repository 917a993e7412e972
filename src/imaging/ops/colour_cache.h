// What a colour mapping makes of each colour met, kept in a small table by a
// hash of the colour: a photograph repeats its colours often, and mappings
// through the 0..240 hue-luminance-saturation model cost far more than a
// look-up. Colours are packed as red + green * 256 + blue * 65536.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace mq {

template <class Mapping>
class ColourCache {
public:
    explicit ColourCache(Mapping mapping) : mapping_(std::move(mapping)), keys_(kSize, kEmpty), values_(kSize) {}

    std::uint32_t operator()(std::uint32_t colour) {
        const std::size_t slot = (colour * 2654435761u) >> (32 - kBits);  // Fibonacci hashing
        if (keys_[slot] != colour) {
            keys_[slot] = colour;
            values_[slot] = mapping_(colour);
        }
        return values_[slot];
    }

private:
    static constexpr int kBits = 14;
    static constexpr std::size_t kSize = std::size_t{1} << kBits;
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;  // no colour has a fourth byte
    Mapping mapping_;
    std::vector<std::uint32_t> keys_, values_;
};

}  // namespace mq
