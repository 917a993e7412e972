// Checks of refused pictures, the byte surgery that makes them, and a table
// of files no reader takes.
#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imaging/codecs/picture_file.h"
#include "support/codec_fixtures.h"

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

// A file no reader takes, as a user might try to open one, and what the
// refusal says after the file's name.
struct UnreadableFile {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};

// The first half of a picture of `format`.
inline std::vector<std::uint8_t> HalfOf(PictureFormat format) {
    const std::vector<std::uint8_t> whole = EncodePicture(PatternPicture(40, 40), format);
    return Cut(whole, whole.size() / 2);
}

// A BMP declaring 40000 columns; the file itself is small.
inline std::vector<std::uint8_t> OversizedBmp() {
    std::vector<std::uint8_t> bytes = EncodePicture(PatternPicture(2, 2), PictureFormat::Bmp);
    PutLe(bytes, 18, 40000, 4);
    return bytes;
}

// Every kind of unreadable file: not a picture, a GIF, a broken or cut-off
// file of each format, and one declaring a picture beyond the limits.
inline std::vector<UnreadableFile> UnreadableFiles() {
    return {{"empty", {}, "Unrecognized file format!"},
            {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "Unrecognized file format!"},
            {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "GIF pictures cannot be opened"},
            {"brokenpng", {0x89, 'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0}, "broken PNG"},
            {"halfjpeg", HalfOf(PictureFormat::Jpeg), "broken JPEG: Premature end"},
            {"halfpng", HalfOf(PictureFormat::Png), "broken PNG"},
            {"halfbmp", HalfOf(PictureFormat::Bmp), "truncated BMP"},
            {"oversizedbmp", OversizedBmp(), "picture too large: 40000 x 2, at most 32768 x 15001"}};
}

}  // namespace mq::test
