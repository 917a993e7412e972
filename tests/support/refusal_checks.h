// Checks of refused pictures, and the byte surgery that makes them.
#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imaging/codecs/picture_file.h"

namespace mq::test {

// Runs `read` and expects a PictureError whose message holds every part.
inline void ExpectRefusal(const std::function<void()>& read,
                          const std::vector<std::string>& parts) {
    try {
        read();
        ADD_FAILURE() << "the picture was accepted";
    } catch (const PictureError& e) {
        for (const std::string& part : parts) EXPECT_THAT(e.what(), ::testing::HasSubstr(part));
    }
}

// A table row: a file a reader must refuse, and what the message must hold.
struct RefusalCase {
    const char* name;
    std::vector<std::uint8_t> file;
    std::vector<std::string> reason;
};

// Expects `decode(file, fileName)` to refuse the case's file with a message
// that starts with the file's name and holds the reason.
template <typename Decode>
void ExpectRefused(Decode decode, const RefusalCase& c, const std::string& fileName) {
    std::vector<std::string> parts = c.reason;
    parts.push_back(fileName + ": ");
    ExpectRefusal([&] { decode(c.file, fileName); }, parts);
}

inline std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> file, std::size_t size) {
    file.resize(size);
    return file;
}

inline std::uint32_t ReadLe(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

inline void PutBe(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * (bytes - 1 - i)));
}

}  // namespace mq::test
