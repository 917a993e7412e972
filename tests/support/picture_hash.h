// FNV-1a hashes for pinning what an engine produced: pictures (their size and
// pixel bytes row by row, not the row padding) and any other sequence of bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "imaging/picture.h"

namespace mq::test {

class Fnv1a {
public:
    void add(std::uint8_t byte) { hash_ = (hash_ ^ byte) * 1099511628211ull; }
    void add(std::string_view text) {
        for (const char c : text) add(static_cast<std::uint8_t>(c));
    }
    void add(const Bitmap& bmp) {
        for (const int v : {bmp.width(), bmp.height()})
            for (int shift = 0; shift < 32; shift += 8) add(static_cast<std::uint8_t>(v >> shift));
        for (int y = 0; y < bmp.height(); ++y)
            for (int i = 0; i < 3 * bmp.width(); ++i) add(bmp.row(y)[i]);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

inline std::uint64_t PictureHash(const Bitmap& bmp) {
    Fnv1a hash;
    hash.add(bmp);
    return hash.value();
}

}  // namespace mq::test
